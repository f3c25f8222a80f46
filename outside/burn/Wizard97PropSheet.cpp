/*
 * Puts a property sheet in wizard mode and fills in its pages once, on the first DoModal.
 */
#include "outside/burn/Wizard97PropSheet.h"

CWizard97PropSheet::CWizard97PropSheet(LPCTSTR caption, CWnd* parent) : CPropertySheet(caption, parent)
{
    SetWizardMode();
}

INT_PTR CWizard97PropSheet::DoModal()
{
    if (!m_pagesAdded) {
        m_pagesAdded = true;
        AddPages();
    }
    return CPropertySheet::DoModal();
}
