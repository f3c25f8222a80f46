/*
 * Runs an export from a modal dialog and follows it to its end. OnInitDialog starts the file with
 * this window as the receiver of its notifications, and a timer then polls the file's position for
 * the bar and the elapsed time. m_state links the handlers: notifications, errors and cancel
 * requests change it, and Finish reads it to tell success, cancellation and failure apart.
 * Cancelling a running export is a request, and the clean-up waits for the finished notification.
 * Progress is repeated to the owning progress thread when there is one.
 */
#include "src/slideshow/ExportProgressDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Shell.h"
#include "src/base/PathParts.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/ProgressThread.h"
#include "src/slideshow/FormatTime.h"

#include <cstdio>

using namespace OrvelAV;
using namespace OrvelAV::UI;

// The close text has a default from the resources. SetCloseText can replace it until Finish puts
// it on the Cancel button.
CExportProgressDlg::CExportProgressDlg(UINT templateId, CExportFile* file, CWnd* parent)
    : OUIDialog(templateId, parent), m_file(file), m_closeText(LoadResString(IDS_EXPORT_CLOSE))
{
}

BEGIN_MESSAGE_MAP(CSimpleExportProgressDlg, CExportProgressDlg)
ON_WM_TIMER()
ON_WM_CLOSE()
ON_MESSAGE(WM_EXPORT_NOTIFY, OnExportNotify)
ON_BN_CLICKED(IDC_EXPORT_CANCEL, OnCancelButton)
ON_BN_CLICKED(IDC_EXPORT_OPEN, OnOpen)
ON_BN_CLICKED(IDC_EXPORT_OPEN_FOLDER, OnOpenFolder)
END_MESSAGE_MAP()

CSimpleExportProgressDlg::CSimpleExportProgressDlg(UINT templateId, ProgressThread* owner, CExportFile* file,
                                                   CWnd* parent)
    : CExportProgressDlg(templateId, file, parent), m_owner(owner)
{
}

BOOL CSimpleExportProgressDlg::OnInitDialog()
{
    {
        // The braces end the resource scope right after the base class has set up the dialog.
        ResourceHandleScope scope;
        CExportProgressDlg::OnInitDialog();
    }
    SetProgramIcon(*this);
    // ShowPercent sends the bare percentage as the position to both the owner and the bar, so
    // m_range has to stay 100 or the scaling has to change with it.
    if (m_owner)
        m_owner->SetRange(0, m_range);
    ::SendDlgItemMessage(GetSafeHwnd(), IDC_EXPORT_PROGRESS, PBM_SETRANGE32, 0, m_range);
    // A missing file or a failed start ends the dialog before the timer is set, with m_state still
    // StateCreated.
    if (!m_file || !m_file->Start(GetSafeHwnd())) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    for (UINT id : {IDC_EXPORT_OPEN, IDC_EXPORT_OPEN_FOLDER})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(FALSE);
    // The range may begin later than zero, so the duration is end minus start: 2000 to 14500 ms
    // shows as 12.5 seconds.
    CTPos start, end;
    m_file->GetRange(start, end);
    SetDlgItemText(IDC_EXPORT_DURATION, FormatTime((end.GetMilliseconds() - start.GetMilliseconds()) / 1000.0, 2));
    SetTimer(kTimerId, kTimerMilliseconds, nullptr);
    // The focus starts on Cancel, the one button that works while the movie is written.
    if (CWnd* cancel = GetDlgItem(IDC_EXPORT_CANCEL))
        cancel->SetFocus();
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // first control.
    return FALSE;
}

void CSimpleExportProgressDlg::ShowElapsed(LONGLONG milliseconds)
{
    const CString text = FormatTime(static_cast<double>(milliseconds) / 1000.0, 2);
    SetDlgItemText(IDC_EXPORT_ELAPSED, text);
    if (m_owner)
        m_owner->SetText(LoadResString(IDS_EXPORTING_MOVIE) + u" " + text);
}

void CSimpleExportProgressDlg::ShowPercent(int percent)
{
    ::SendDlgItemMessage(GetSafeHwnd(), IDC_EXPORT_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    if (m_owner)
        m_owner->SetPos(percent);
}

// Polls the file while the state is running. With a range of 2000 to 12000 ms and a position of
// 4500, the elapsed time is 2.5 seconds and the bar stands at 2500 * 100 / 10000 = 25. A position
// past the end gives 100, one before the start gives 0, and the length test keeps an empty range
// from dividing by zero.
void CSimpleExportProgressDlg::OnTimer(UINT_PTR id)
{
    if (id != kTimerId || m_state != StateRunning || !m_file)
        return;
    CTPos start, end;
    m_file->GetRange(start, end);
    const LONGLONG from = start.GetMilliseconds();
    const LONGLONG length = end.GetMilliseconds() - from;
    const LONGLONG position = m_file->GetPosition().GetMilliseconds();
    ShowElapsed(position - from);
    int percent = 0;
    if (position > end.GetMilliseconds())
        percent = 100;
    else if (position >= from && length > 0)
        percent = static_cast<int>((position - from) * 100 / length);
    ShowPercent(percent);
    // The owner's cancel flag is polled here, so it is noticed at the next tick. Sending IDCANCEL
    // takes it along the same path as the dialog's own button.
    if (m_owner && m_owner->IsCancelled())
        SendMessage(WM_COMMAND, IDCANCEL, 0);
}

LRESULT CSimpleExportProgressDlg::OnExportNotify(WPARAM notification, LPARAM value)
{
    switch (notification) {
    case CExportFile::NotifyStarted:
        // A start reported in another state is ignored, so it cannot turn a cancelling or failed
        // export back into a running one.
        if (m_state == StateCreated)
            m_state = StateRunning;
        break;
    case CExportFile::NotifyFinished:
        if (m_state != StateCreated)
            Finish();
        break;
    case CExportFile::NotifyEvent:
        // Another pass restarts the file and leaves the switch before the Stop below. m_pass
        // begins at 1, so the first such event shows pass 2; while cancelling the count still
        // rises but the text is left alone.
        if (value == CExportFile::kEventNextPass) {
            if (m_file)
                m_file->Restart();
            ++m_pass;
            if (m_state != StateCancelling) {
                CString text;
                text.Format(LoadResString(IDS_PASS), m_pass);
                SetDlgItemText(IDC_EXPORT_PASS, text);
            }
            break;
        }
        // The state changes before the message box opens, because the box's own message loop still
        // delivers timer ticks and OnTimer drops them unless the state is running. After a cancel
        // the error is not shown.
        if (static_cast<int>(value) < 0 && m_state != StateCancelling) {
            m_state = StateFailed;
            AfxMessageBox(ExportErrorMsg(static_cast<int>(value)), MB_OK | MB_ICONEXCLAMATION);
        }
        // An event other than the next pass stops the file. If its value was not negative the
        // state stays running, and Finish then counts the export as complete.
        if (m_file)
            m_file->Stop();
        break;
    default:
        break;
    }
    return 0;
}

// Still being in StateRunning means that neither a cancel nor an error came in between, which is
// what success means here.
void CSimpleExportProgressDlg::Finish()
{
    KillTimer(kTimerId);
    CTPos start, end;
    if (m_file)
        m_file->GetRange(start, end);
    CString status;
    int result = IDCANCEL;
    if (m_state == StateRunning) {
        m_state = StateComplete;
        status = LoadResString(IDS_EXPORT_COMPLETE);
        // The last tick may have come before the end of the movie, so the bar and the time are set
        // to their full values by hand.
        ShowPercent(100);
        ShowElapsed(end.GetMilliseconds() - start.GetMilliseconds());
        result = IDOK;
    } else {
        // A cancelled export has its partly written file deleted; a failed one shows the file's
        // error code instead.
        if (m_state == StateCancelling) {
            status = LoadResString(IDS_EXPORT_CANCELLED);
            if (m_file)
                m_file->DeleteExported();
        } else {
            status.Format(LoadResString(IDS_EXPORT_FAILED), static_cast<unsigned>(m_file ? m_file->GetError() : 0));
        }
        ShowPercent(0);
        ShowElapsed(0);
    }
    SetWindowText(status);
    SetDlgItemText(IDC_EXPORT_STATUS, status);
    SetDlgItemText(IDC_EXPORT_PASS, u"");
    SetDlgItemText(IDC_EXPORT_CANCEL, m_closeText);
    // OnCancelButton disabled this button when the cancel was asked for; it now carries the close
    // text and must work again.
    if (CWnd* button = GetDlgItem(IDC_EXPORT_CANCEL))
        button->EnableWindow(TRUE);
    for (UINT id : {IDC_EXPORT_OPEN, IDC_EXPORT_OPEN_FOLDER})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(m_state == StateComplete ? TRUE : FALSE);
    End(result);
}

void CSimpleExportProgressDlg::End(int result) { EndDialog(result); }

// The first request while running disables the button and cuts the file short, but leaves the
// dialog open until the file reports that it has finished. A further request while cancelling,
// which can still come from Escape or the close box, ends the dialog at once. Before the start
// notification requests are ignored.
void CSimpleExportProgressDlg::OnCancelButton()
{
    switch (m_state) {
    case StateRunning:
        if (CWnd* button = GetDlgItem(IDC_EXPORT_CANCEL))
            button->EnableWindow(FALSE);
        if (m_file)
            m_file->CutShort();
        m_state = StateCancelling;
        break;
    case StateCancelling:
    case StateFailed:
        End(IDCANCEL);
        break;
    case StateComplete:
        End(IDOK);
        break;
    default:
        break;
    }
}

// The base handlers are not called, so Enter, Escape and the close box cannot end the dialog
// without regard to m_state.
void CSimpleExportProgressDlg::OnOK() { OnCancelButton(); }
void CSimpleExportProgressDlg::OnCancel() { OnCancelButton(); }
void CSimpleExportProgressDlg::OnClose() { OnCancelButton(); }

void CSimpleExportProgressDlg::OnOpen()
{
    if (m_file)
        ::ShellExecute(GetSafeHwnd(), u"open", m_file->GetPath(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CSimpleExportProgressDlg::OnOpenFolder()
{
    if (m_file)
        ::ShellExecute(GetSafeHwnd(), u"open", PathParts(m_file->GetPath()).folder, nullptr, nullptr, SW_SHOWNORMAL);
}

SlideShowExportProgressDlg::SlideShowExportProgressDlg(ProgressThread* owner, CExportFile* file, CWnd* parent)
    : CSimpleExportProgressDlg(IDD, owner, file, parent)
{
}
