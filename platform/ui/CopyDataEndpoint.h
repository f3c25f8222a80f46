#pragma once
// WM_COPYDATA between the programs of one user. A window that takes blocks listens on a
// Unix-domain socket named for it in a folder of the user's own (mode 0700) in the runtime
// folder; a sender connects, writes its block, and waits for the one-byte answer that comes once
// the window has handled it. Blocks are taken only from processes of the same user.
#include "platform/core/CString.h"
#include "platform/ui/Messages.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace CopyDataLink {

// "lumivault" in the user's private runtime folder, made 0700; empty when there is no such
// folder or it cannot be made, or is a link or someone else's.
CString EndpointFolder();
// The socket of the endpoint's name; empty for a name that is no single path component.
CString EndpointPath(const CString& name);
// TRUE when a program listens on the endpoint.
BOOL IsListening(const CString& name);
// Connects to the endpoint, writes the block and waits up to timeoutMs for the answer, which
// goes to *answer. FALSE when nothing listens there, the block could not be written, or no
// answer came in time (then ERROR_TIMEOUT).
BOOL Send(const CString& name, const void* data, DWORD size, DWORD timeoutMs, BYTE* answer = nullptr);

} // namespace CopyDataLink

class CopyDataEndpoint {
public:
    CopyDataEndpoint();
    ~CopyDataEndpoint();
    CopyDataEndpoint(const CopyDataEndpoint&) = delete;
    CopyDataEndpoint& operator=(const CopyDataEndpoint&) = delete;

    // The message posted to the window when a block arrived; the window hands the message's
    // wParam to Deliver.
    static UINT GetArrivalMessage();

    // Listens under the name for blocks of up to maxSize bytes for the window; a socket left by
    // an ended program is replaced, a live one kept. FALSE when the socket cannot be made.
    BOOL Open(const CString& name, HWND window, DWORD maxSize);
    // Stops listening and removes the socket; senders still waiting get no answer.
    void Close();
    BOOL IsOpen() const { return m_listener >= 0; }
    const CString& GetName() const { return m_name; }

    // On the window's thread: WM_COPYDATA with the arrived block is sent to the window, and its
    // answer (0 or 1) goes back to the sender.
    void Deliver(WPARAM arrival);
    // The user whose processes may send (the program's own user by default).
    void SetAcceptedUser(DWORD user) { m_acceptedUser = user; }

private:
    struct Arrival {
        std::vector<BYTE> block;
        BOOL answered = FALSE;
        BYTE answer = 0;
    };

    void Listen();
    void Serve(int connection);

    CString m_name;
    CString m_path;
    HWND m_window = nullptr;
    DWORD m_maxSize = 0;
    DWORD m_acceptedUser;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_answered;
    BOOL m_closing = FALSE;
    WPARAM m_nextArrival = 1;
    std::map<WPARAM, std::shared_ptr<Arrival>> m_arrivals;
};
