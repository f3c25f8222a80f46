/*
 * Gives wizard pages null-tolerant access to their sheet and its burn manager, and sends a Help
 * click to the sheet before the base page can handle it.
 */
#include "outside/burn/PropPageWriteDiscBase.h"

#include "outside/burn/PropSheetWriteToDisc.h"

namespace OrvelBurnAS {

CPropSheetWriteToDisc* CPropPageWriteDiscBase::GetWriteSheet() const
{
    // The cast yields null for a page without a parent as well as for one inside another kind of
    // sheet.
    return dynamic_cast<CPropSheetWriteToDisc*>(GetParentSheet());
}

CBuildManagerBase* CPropPageWriteDiscBase::GetManager() const
{
    CPropSheetWriteToDisc* sheet = GetWriteSheet();
    return sheet != nullptr ? sheet->GetManager() : nullptr;
}

CString CPropPageWriteDiscBase::GetWriteCaption() const
{
    return CPropSheetWriteToDisc::Caption;
}

BOOL CPropPageWriteDiscBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDHELP) {
        if (CPropSheetWriteToDisc* sheet = GetWriteSheet())
            sheet->ShowHelp();
        return TRUE;
    }
    return CWizard97PropPage::OnCommand(wParam, lParam);
}

} // namespace OrvelBurnAS
