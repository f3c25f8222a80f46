#pragma once
// SlideShowWizardSheet: what the slideshow wizards share. The slides (a new show's chosen photos,
// or the edited item's members), the photos Add Photos may offer, read-locked while the wizard
// is open, page one with the slides' swatch, the three buttons the wizards add to the sheet's
// row, the keys that stay with the swatch, the mouse wheel and the help topic.
#include "platform/core/Collections.h"
#include "platform/uihost/dialogs/PropertySheet.h"
#include "src/base/CountedList.h"

#include <memory>

class AlbumItem;
class Cmd;
class CmdItemLock;
class Collection;
class CurrentUser;
class SelectItemDlg;
class WizardThumbnailPage;

class SlideShowWizardSheet : public CPropertySheet {
    DECLARE_DYNAMIC(SlideShowWizardSheet)
public:
    using ItemArray = CTypedPtrArray<CPtrArray, AlbumItem*>;

    // The slides in their order as the wizard last read them.
    const CountedList<AlbumItem>& GetSlides() const { return m_slides; }
    WizardThumbnailPage* GetThumbnailPage() const { return m_thumbnailPage.get(); }
    CWnd* GetViewSlideShowButton() { return &m_viewButton; }
    CWnd* GetAddPhotosButton() { return &m_addPhotosButton; }
    CWnd* GetHelpButton() { return &m_helpButton; }

    // What Add Photos runs the picker with; tests answer it. Without one the picker opens.
    using PickerRunner = INT_PTR (*)(SelectItemDlg& picker);
    static void SetPickerRunner(PickerRunner runner);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Every list is copied with a reference on each item; a project's members are its slides.
    SlideShowWizardSheet(const CString& title, const ItemArray& slides, const ItemArray& displayedEligible,
                         const ItemArray& allEligible);
    SlideShowWizardSheet(const CString& title, Collection* project, const ItemArray& displayedEligible,
                         const ItemArray& allEligible);
    ~SlideShowWizardSheet() override;

    // Page one over the slides, its caption naming the kind of show (0: a slideshow).
    void MakeThumbnailPage(UINT captionId);
    void ReleaseThumbnailPage();
    // The slides page one's swatch shows, in its order; the wizard's own before it has a window.
    void GetCurrentSlides(ItemArray& slides);
    // View Slideshow at the left edge as Cancel stands at the right, a little wider; Add Photos
    // beside it with Cancel's size; Help left of Back with Back's size. All take Next's font.
    // An added button's command and the string of its text, each wizard naming its own.
    struct AddedButton {
        UINT id;
        UINT textId;
    };
    void CreateButtons(AddedButton view, AddedButton add, AddedButton help);
    // The picker offered the photos not yet slides; after OK the picked ones are shown at the end
    // of page one. FALSE when nothing was picked.
    BOOL AddPickedPhotos(SelectItemDlg& picker);
    void ShowHelp(const char16_t* topic) const;
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    ItemArray DisplayedEligible() const;
    ItemArray AllEligible() const;

    static CurrentUser* User();
    // Through the album's undo stack, the redo stack emptied.
    static void RunUndoable(Cmd* command);

    CountedList<AlbumItem> m_slides;
    CWnd m_viewButton;
    CWnd m_addPhotosButton;
    CWnd m_helpButton;
    std::unique_ptr<WizardThumbnailPage> m_thumbnailPage;

private:
    void TakeLocks();

    Collection* m_project = nullptr;
    CountedList<AlbumItem> m_displayedEligible;
    CountedList<AlbumItem> m_allEligible;
    CmdItemLock* m_locks[3] = {nullptr, nullptr, nullptr};
};
