/*
 * Drives one DiscWriteRun from a window timer. Activating the page creates the run, each tick
 * takes one step and copies its text and percentage to the controls, and a step that returns FALSE
 * stops the timer and hands the outcome to the sheet. The sheet is passed to the run as its host
 * and forwards AskForNextDisc back to this page.
 */
#include "outside/burn/PropPageWriteProgress.h"

#include "outside/burn/PropSheetWriteToDisc.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/dialogs/Dialog.h"

namespace OrvelBurnAS {

namespace {

constexpr UINT_PTR StepTimer = 1;
constexpr UINT StepInterval = 100;

const char WritingTemplate[] = "DIALOG 0 0 260 120 \"Writing\"\n"
                               "STYLE WS_CHILD\n"
                               "CONTROL 3010 Static \"Preparing the write...\" 7 7 246 10\n"
                               "CONTROL 3011 msctls_progress32 \"\" 7 24 246 10\n"
                               "CONTROL 3012 Static \"\" 7 42 246 40\n"
                               "END\n";

} // namespace

BEGIN_MESSAGE_MAP(CPropPageWriteProgress, CPropPageWriteDiscBase)
ON_WM_TIMER()
END_MESSAGE_MAP()

CPropPageWriteProgress::CPropPageWriteProgress() : CPropPageWriteDiscBase(WritingTemplate) {}

CPropPageWriteProgress::~CPropPageWriteProgress() = default;

BOOL CPropPageWriteProgress::OnSetActive()
{
    const BOOL active = CPropPageWriteDiscBase::OnSetActive();
    CPropSheetWriteToDisc* sheet = GetWriteSheet();
    CBuildManagerBase* manager = sheet != nullptr ? sheet->GetManager() : nullptr;
    // With neither a data store nor a raw image to write, the page opens without starting a run or
    // changing the buttons.
    if (manager == nullptr || (manager->GetWritingDataStore() == nullptr && manager->GetWritingCueImage().IsEmpty()))
        return active;
    sheet->SetWizardButtons(PSWIZB_DISABLEDFINISH);
    // The run is created once: activating the page again neither restarts the write nor sets a
    // second timer.
    if (!m_run) {
        if (manager->GetWritingDataStore() != nullptr)
            m_run = std::make_unique<DiscWriteRun>(*manager, *sheet, *manager->GetWritingDataStore(),
                                                   sheet->GetChosenDiscName());
        else
            m_run = std::make_unique<DiscWriteRun>(*manager, *sheet, manager->GetWritingCueImage());
        ::SendDlgItemMessage(m_hWnd, IDC_BURN_PROGRESS, PBM_SETRANGE32, 0, 100);
        SetTimer(StepTimer, StepInterval, nullptr);
    }
    return active;
}

void CPropPageWriteProgress::OnTimer(UINT_PTR id)
{
    if (id != StepTimer || !m_run) {
        CPropPageWriteDiscBase::OnTimer(id);
        return;
    }
    // The next disc's prompt runs a loop of its own, in which this timer must not step again.
    if (m_stepping || m_ended)
        return;
    m_stepping = true;
    const BOOL going = m_run->Step();
    m_stepping = false;
    Show();
    if (!going) {
        // The timer stops before Ended, whose message box runs a message loop that would go on
        // delivering ticks.
        KillTimer(StepTimer);
        Ended();
    }
}

void CPropPageWriteProgress::Show()
{
    SetDlgItemText(IDC_BURN_STATUS, m_run->GetText());
    ::SendDlgItemMessage(m_hWnd, IDC_BURN_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(m_run->GetPercent()), 0);
    CString detail;
    // The detail stays blank while the disc count is 0; at 40 percent of three discs it reads "40%
    // of 3 disc(s)".
    if (m_run->GetDiscCount() > 0)
        detail.Format(u"%d%% of %d disc(s)", m_run->GetPercent(), m_run->GetDiscCount());
    SetDlgItemText(IDC_BURN_DETAIL, detail);
}

void CPropPageWriteProgress::Ended()
{
    // Set before the message box opens, so that OnQueryCancel already lets the wizard close.
    m_ended = true;
    CPropSheetWriteToDisc* sheet = GetWriteSheet();
    if (sheet != nullptr) {
        sheet->SetWriteStatus(m_run->GetStatus());
        sheet->SetWizardButtons(PSWIZB_FINISH);
    }
    if (m_run->GetStatus() == WriteStatusFailed)
        ::MessageBox(nullptr, m_run->GetText(), GetWriteCaption(), MB_OK | MB_ICONEXCLAMATION);
}

BOOL CPropPageWriteProgress::OnQueryCancel()
{
    if (!m_run || m_ended)
        return TRUE;
    // A disc half written is ended by the recorder; the wizard closes once it has.
    m_run->Cancel();
    return FALSE;
}

// The number is that of the disc to insert: 2 of 3 reports disc 1 as written and asks for disc 2.
BOOL CPropPageWriteProgress::AskForNextDisc(int number, int count)
{
    CString text;
    text.Format(u"Disc %d of %d is written. Put a blank disc for disc %d of %d into the recorder and click OK.",
                number - 1, count, number, count);
    return ::MessageBox(nullptr, text, GetWriteCaption(), MB_OKCANCEL | MB_ICONINFORMATION) == IDOK ? TRUE : FALSE;
}

} // namespace OrvelBurnAS
