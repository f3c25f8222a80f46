#pragma once
// XmlDesignWizardCT: the design wizard's command target. It observes the wizard's command group,
// so the button bar, the canvas's editing keys and the page list's and flyouts' choices reach it,
// and keeps the page list, the page buttons and the canvas in step with the design's hints. The
// wizard makes it through the maker the program installs (Make) and deletes it; it reaches the
// open design through XmlDesignWizard::GetInstance.
#include <memory>
#include <vector>

#include "outside/burn/XmlObject.h"
#include "src/commandtargets/BaseCT.h"

class AlbumItem;
class XmlDesignSwatchFlyout;
class XmlDesignWizard;
class XmlDesignSwatch;
class XmlDesignWndTool;
class XmlObject;

class XmlDesignWizardCT : public BaseCT {
    DECLARE_DYNAMIC(XmlDesignWizardCT)
public:
    explicit XmlDesignWizardCT(XmlDesignWizard* wizard);
    ~XmlDesignWizardCT() override;
    // The maker the wizard uses, installed at start-up.
    static std::unique_ptr<OUICmdTarget> Make(XmlDesignWizard* wizard);

    int OnHint(Hint* hint) override;

    // A choice in a gallery: a layout or background applied to the active page; a theme, after
    // the question while the user's setting asks it, flowed over the pages.
    void ApplyGalleryChoice(XmlObject* object);
    // The question before a theme is applied; tests answer it. IDOK goes on.
    using ThemeQuestion = INT_PTR (*)(XmlDesignWizard& wizard, BOOL& show);
    static void SetThemeQuestion(ThemeQuestion question);
    // Of the chosen items, those the strip does not hold yet, in their order, each once.
    static std::vector<AlbumItem*> NewItemsOnly(const std::vector<AlbumItem*>& held,
                                                const std::vector<AlbumItem*>& chosen);
    // Add page enabled exactly while the design may change, Delete page also while it has more
    // than one page.
    void UpdatePageButtons();
    // The gallery flyout while one of the three gallery buttons tracks it, else null.
    XmlDesignSwatchFlyout* GetFlyout() const { return m_flyout; }
    // The kind of design a gallery button's flyout offers (themes, page designs, backgrounds).
    static int FlyoutKind(UINT commandId);
    // The page list's part of a design hint: its cells follow the pages, the active page's cell
    // selected or drawn again.
    void FollowPagesInList(int hintId);

protected:
    void OnEditCommand(UINT nID);
    void OnCycleHover();
    void OnAddPage();
    void OnDeletePage();
    void OnFlyout(UINT nID);
    void OnSaveAndClose();
    void OnPrint();
    void OnAddPhotos();
    void OnGalleryChoice(NMHDR* header, LRESULT* result);
    void OnPageChosen(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    static XmlDesignWizard* Wizard();
    static XmlDesignWndTool* CanvasTool();
    static XmlDesignSwatch* PageGallery();
    static void SelectActivePageCell();
    void RenderCanvas(int flag);
    // The screen point below the button's left edge, (0, 0) when the bar lacks the button.
    static CPoint FlyoutPosition(XmlDesignWizard& wizard, UINT commandId);
    void OnCategorySelected();

    XmlDesignSwatchFlyout* m_flyout = nullptr;
    // What was picked in the flyout, applied once the flyout has closed.
    Kernel::CPtr<XmlObject> m_choice;
};
