#pragma once
// QPXRequestServer: the album's side of the exchange with the outside panorama program, a hidden
// window made once at start-up. It sends the photo list of a request and waits for the peer's
// acknowledgement, takes the peer's reply naming the finished panorama, and adds that file to the
// album once the interface is free, as one undo step.
#include "outside/2d/O2DLt.h"
#include "platform/ui/CopyDataEndpoint.h"
#include "src/actions/QPXExchange.h"
#include "src/base/NotifyWnd.h"

class LocalMachine;

class QPXRequestServer : public NotifyWnd {
    DECLARE_DYNAMIC(QPXRequestServer)

public:
    static constexpr UINT ResultTimerKey = 1854;
    static constexpr int DefaultPollInterval = 1000;
    // Times the peer is looked for after it was started, a second apart.
    static constexpr int StartAttempts = 10;

    // The peer's endpoint, program and whether it is installed come from the machine's settings.
    explicit QPXRequestServer(const LocalMachine& machine);
    ~QPXRequestServer() override;

    // The application's server; null while none exists.
    static QPXRequestServer* GetInstance();

    // Sends the photos with their display transforms; FALSE when the peer could not be found or
    // started, the exchange file not made, or the peer did not acknowledge in time.
    BOOL SendRequest(const CStringArray& paths, const std::vector<O2DLtGeneral>& transforms);
    // A reply: FALSE unless it is a single-file block naming a readable exchange file whose
    // panorama is an existing regular file, which then becomes the pending result.
    BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
    void ClearPending();
    // Adds the pending result unless the interface is busy, a watched folder or another add
    // takes care of it, or the album holds it already; TRUE when nothing is left to do.
    BOOL AddResult();
    void OnNotify(UINT key) override;

    const CString& GetResultPath() const { return m_resultPath; }
    BOOL IsPanoramaInstalled() const { return m_installed; }
    // The number in our blocks, which names our endpoint.
    DWORD GetSenderNumber() const { return m_sender; }
    CopyDataEndpoint& GetEndpoint() { return m_endpoint; }

protected:
    LRESULT OnArrival(WPARAM arrival, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // TRUE once the peer listens, after starting it when it did not.
    BOOL FindPeer();

    int m_pollInterval = DefaultPollInterval;
    CString m_resultPath;
    CString m_peer;
    CString m_peerProgram;
    BOOL m_installed = FALSE;
    DWORD m_sendTimeout;
    DWORD m_sender;
    CopyDataEndpoint m_endpoint;
};
