/*
 * Runs a batch of metadata writes on a worker thread behind a modal dialog. OnInitDialog starts a
 * polling timer and then the worker; ticks read the worker's position into the bar and the file
 * name, and the first tick that finds the thread ended closes with IDOK. The stop path waits for
 * the worker and closes with IDCANCEL.
 */
#include "src/dialogs/MetaDataSyncDlg.h"

#include "platform/core/PathNames.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/ListControls.h"
#include "src/archive/MetaDataSync.h"
#include "src/controls/ProgramIcon.h"
#include "src/dialogs/MetaDataSyncDlgThread.h"

namespace {

constexpr UINT StopButton = 7;

} // namespace

void MetaDataSyncDlgNotify::OnNotify(UINT key)
{
    m_owner->OnTick(key);
}

BEGIN_MESSAGE_MAP(MetaDataSyncDlg, OUIDialog)
ON_BN_CLICKED(StopButton, OnStop)
ON_BN_CLICKED(IDCANCEL, OnStop)
ON_WM_DESTROY()
END_MESSAGE_MAP()

MetaDataSyncDlg::MetaDataSyncDlg(MetaDataSync& service, const CArray<GUID>& ids, const CStringArray& paths,
                                 BOOL force, CWnd* parent)
    : OUIDialog(IDD, parent), m_service(service), m_force(force)
{
    m_ids.Copy(ids);
    m_paths.Copy(paths);
}

MetaDataSyncDlg::~MetaDataSyncDlg()
{
    // Destroying the worker joins its thread, so no write through m_service is still running once
    // the dialog is gone.
    m_worker.reset();
    m_notify.reset();
}

void MetaDataSyncDlg::InstallFlushRunner()
{
    MetaDataSync::SetFlushRunner(
        [](MetaDataSync& service, const CArray<GUID>& ids, const CStringArray& paths, BOOL force) {
            MetaDataSyncDlg dialog(service, ids, paths, force, AfxGetMainWnd());
            return dialog.DoModal();
        });
}

BOOL MetaDataSyncDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    Progress(PBM_SETRANGE32, 0, static_cast<LPARAM>(m_ids.GetSize()));
    Progress(PBM_SETPOS, 0, 0);
    // Shown here because OnTick renames only when the index differs from the bar, and both begin
    // at 0.
    if (!m_paths.IsEmpty())
        ShowFile(m_paths[0]);
    m_notify = std::make_unique<MetaDataSyncDlgNotify>(this);
    m_notify->StartTimer(TimerPeriod, TimerKey);
    m_worker = std::make_unique<MetaDataSyncDlgThread>(m_service);
    m_worker->Start(m_ids, m_paths, m_force);
    return TRUE;
}

LRESULT MetaDataSyncDlg::Progress(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendDlgItemMessage(m_hWnd, IDC_METADATA_SYNC_PROGRESS, message, wParam, lParam);
}

void MetaDataSyncDlg::ShowFile(const CString& path)
{
    SetDlgItemText(IDC_METADATA_SYNC_FILE, PathFileName(path));
}

void MetaDataSyncDlg::OnTick(UINT key)
{
    if (key != TimerKey || m_worker == nullptr)
        return;
    if (m_worker->IsRunning()) {
        CString path;
        int index = 0;
        m_worker->GetCurrent(path, index);
        // The bar doubles as the record of the last index shown. With 3 items it goes through 0 to
        // 2 while the worker runs and reaches 3 only at the end.
        if (index != static_cast<int>(Progress(PBM_GETPOS, 0, 0))) {
            Progress(PBM_SETPOS, static_cast<WPARAM>(index), 0);
            ShowFile(path);
        }
        return;
    }
    // Stopped before closing, so that no further tick ends the dialog a second time.
    m_notify->StopTimer(TimerKey);
    Progress(PBM_SETPOS, static_cast<WPARAM>(m_ids.GetSize()), 0);
    EndDialog(IDOK);
}

void MetaDataSyncDlg::OnStop()
{
    // Blocks until the write in hand returns; the dialog stays up until then.
    if (m_worker)
        m_worker->Stop();
    if (m_notify)
        m_notify->StopTimer(TimerKey);
    EndDialog(IDCANCEL);
}

void MetaDataSyncDlg::OnDestroy()
{
    if (m_notify)
        m_notify->StopTimer(TimerKey);
    OUIDialog::OnDestroy();
}
