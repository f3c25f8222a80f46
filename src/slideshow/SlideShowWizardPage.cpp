/*
 * Gives the wizard's pages their icon on creation and sets the sheet's buttons again whenever a
 * page becomes active.
 */
#include "src/slideshow/SlideShowWizardPage.h"

#include "outside/common/ResString.h"
#include "resources/ResourceIds.h"
#include "src/controls/ProgramIcon.h"

BOOL SlideShowWizardPage::OnInitDialog()
{
    const BOOL result = CPropertyPage::OnInitDialog();
    SetProgramIcon(*this);
    return result;
}

BOOL SlideShowWizardPage::OnSetActive()
{
    const BOOL result = CPropertyPage::OnSetActive();
    CPropertySheet* sheet = GetParentSheet();
    if (sheet == nullptr)
        return result;
    const int index = sheet->GetPageIndex(this);
    // In a sheet of two pages, index 0 shows Next alone; index 1 shows Back and the same
    // ID_WIZNEXT button, relabelled.
    sheet->SetWizardButtons(index > 0 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_NEXT);
    const bool last = index == sheet->GetPageCount() - 1;
    if (CWnd* next = sheet->GetDlgItem(ID_WIZNEXT))
        next->SetWindowText(LoadResString(last ? IDS_WIZARD_FINISH : IDS_WIZARD_NEXT));
    return result;
}
