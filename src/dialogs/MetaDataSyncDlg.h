#pragma once
// MetaDataSyncDlg: "Writing Metadata", the small modal dialog that finishes the queued metadata
// writes of some items at once, showing the file in hand and a bar; "Stop" lets the item in hand
// finish and leaves the rest queued. The write-back service runs it through the runner the
// program installs (InstallFlushRunner).
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Guid.h"
#include "resources/ResourceIds.h"
#include "src/base/NotifyWnd.h"

#include <memory>

class MetaDataSync;
class MetaDataSyncDlg;
class MetaDataSyncDlgThread;

// The dialog's timer source.
class MetaDataSyncDlgNotify : public NotifyWnd {
public:
    explicit MetaDataSyncDlgNotify(MetaDataSyncDlg* owner) : m_owner(owner) {}
    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

private:
    MetaDataSyncDlg* m_owner;
};

class MetaDataSyncDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_METADATA_SYNC;
    static constexpr UINT TimerKey = 386;
    static constexpr UINT TimerPeriod = 200;

    // force: held items are written too.
    MetaDataSyncDlg(MetaDataSync& service, const CArray<GUID>& ids, const CStringArray& paths, BOOL force,
                    CWnd* parent = nullptr);
    ~MetaDataSyncDlg() override;
    MetaDataSyncDlg(const MetaDataSyncDlg&) = delete;
    MetaDataSyncDlg& operator=(const MetaDataSyncDlg&) = delete;

    // Makes the service finish its pending writes behind this dialog, over the main window.
    static void InstallFlushRunner();

    void OnTick(UINT key);

protected:
    BOOL OnInitDialog() override;
    void OnStop();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFile(const CString& path);
    LRESULT Progress(UINT message, WPARAM wParam, LPARAM lParam);

    MetaDataSync& m_service;
    CArray<GUID> m_ids;
    CStringArray m_paths;
    BOOL m_force;
    std::unique_ptr<MetaDataSyncDlgNotify> m_notify;
    std::unique_ptr<MetaDataSyncDlgThread> m_worker;
};
