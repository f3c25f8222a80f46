/*
 * Holds what the two pages share: the settings page stores the disc name here, and the writing
 * page reads it and reports the final status back. DoModal initialises the burn manager before any
 * page is shown.
 */
#include "outside/burn/PropSheetWriteToDisc.h"

#include "outside/burn/BurnProject.h"

namespace OrvelBurnAS {

CPropSheetWriteToDisc::CPropSheetWriteToDisc(CBuildManagerBase* manager, int, LPCTSTR discName, int, CWnd* parent)
    : CWizard97PropSheet(Caption, parent), m_manager(manager)
{
    if (discName != nullptr) {
        m_settingsPage.SetDiscName(discName);
        m_chosenDiscName = discName;
    }
}

void CPropSheetWriteToDisc::AddPages()
{
    // Help has to be set before the pages are added, since its flags are applied only here.
    if (m_help) {
        m_psh.dwFlags |= PSH_HASHELP;
        m_settingsPage.m_psp.dwFlags |= PSP_HASHELP;
        m_writePage.m_psp.dwFlags |= PSP_HASHELP;
    }
    AddPage(&m_settingsPage);
    AddPage(&m_writePage);
}

void CPropSheetWriteToDisc::ShowHelp() const
{
    if (m_help)
        m_help();
}

INT_PTR CPropSheetWriteToDisc::DoModal()
{
    // Reset first, so a failed start cannot leave an earlier run's status.
    m_status = WriteStatusNotWritten;
    if (m_manager == nullptr || !m_manager->Initialise(BurnProject::GetAppName(), m_logFolder, 0))
        return IDCANCEL;
    return CWizard97PropSheet::DoModal();
}

BOOL CPropSheetWriteToDisc::AddAdditonalFiles(CDataStore&, BOOL)
{
    return TRUE;
}

BOOL CPropSheetWriteToDisc::AskForNextDisc(int number, int count)
{
    return m_writePage.AskForNextDisc(number, count);
}

} // namespace OrvelBurnAS
