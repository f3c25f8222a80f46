#pragma once
// CPropPageWriteDiscBase: a page of the write-to-disc wizard, which reaches the wizard and its
// burn manager.
#include "outside/burn/Wizard97PropPage.h"

namespace OrvelBurnAS {

class CBuildManagerBase;
class CPropSheetWriteToDisc;

class CPropPageWriteDiscBase : public CWizard97PropPage {
public:
    using CWizard97PropPage::CWizard97PropPage;

protected:
    // Null while the page is outside a write-to-disc wizard.
    CPropSheetWriteToDisc* GetWriteSheet() const;
    CBuildManagerBase* GetManager() const;
    // The wizard's caption, which its message boxes take.
    CString GetWriteCaption() const;
    // The Help button (IDHELP) shows the wizard's help.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

} // namespace OrvelBurnAS
