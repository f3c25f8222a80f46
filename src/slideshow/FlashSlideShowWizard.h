#pragma once
// FlashSlideShowWizard: the resizable two-page wizard that makes a Flash slideshow item of
// chosen photos, or edits one. Page one orders, removes and adds the slides; page two holds the
// style, the name and what Finish does, with a preview that plays the slides as they stand.
// The slides' pictures are made in the background and copied into the wizard's own temporary
// folder; a slide not ready yet shows the "preparing" picture. "&View Slideshow" shows the show
// full screen at any time; Finish creates or updates the item as one undo step. The caller runs
// it on the stack with DoModal. While it is open the candidates are read-locked.
#include "outside/kernel/RefCount.h"
#include "src/slideshow/CreateFlashSlideShowFilesAction.h"
#include "src/slideshow/FlashSlideShowSetupPage.h"
#include "src/slideshow/SlideShowWizardSheet.h"

#include <map>
#include <memory>
#include <vector>

class FlashSlideShow;
class FlashSlideShowItem;

class FlashSlideShowWizard : public SlideShowWizardSheet {
    DECLARE_DYNAMIC(FlashSlideShowWizard)
public:
    using SetupPage = FlashSlideShowSetupPage;
    // The buttons the wizard adds to the sheet's row.
    static constexpr UINT ViewSlideShowId = 426;
    static constexpr UINT AddPhotosId = 422;
    static constexpr UINT HelpId = 423;
    // The line above the button row.
    static constexpr UINT SeparatorId = ID_WIZLINE;
    static constexpr int MinimumWidth = 680;
    static constexpr int MinimumHeight = 510;
    // The preview files of the slides and the full-screen show.
    static constexpr int PreviewActionId = 47;
    static constexpr int DisplayActionId = 48;
    // The side of the "preparing" picture a slide shows until its own is ready.
    static constexpr int PlaceholderSide = 800;
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/Flash_slideshows.htm>ContextWindow";

    // A new slideshow of the slides; every list is copied with a reference on each item.
    FlashSlideShowWizard(const CString& title, const ItemArray& slides, const ItemArray& displayedEligible,
                         const ItemArray& allEligible);
    // The Flash slideshow item edited; its members are the slides.
    FlashSlideShowWizard(const CString& title, FlashSlideShowItem* item, const ItemArray& displayedEligible,
                         const ItemArray& allEligible);
    ~FlashSlideShowWizard() override;

    // The pages made and run; after Finish (ID_WIZFINISH) what the page says is carried out.
    INT_PTR DoModal() override;
    // For a sheet run without DoModal (tests): the pages made and added, and after the sheet
    // ended with Finish, the finish carried out.
    void AddWizardPages();
    void CarryOutFinish();

    BOOL OnInitDialog() override;

    // The preview action's result: each item's picture and thumbnail, copied into the wizard
    // folder; the preview then shows them.
    virtual void OnPreviewFilesReady(const FlashSlideFileMap& files);

    FlashSlideShowItem* GetEditedItem() const { return m_editedItem; }
    SetupPage* GetSetupPage() const { return m_setupPage.get(); }
    // The wizard's temporary folder with its trailing separator; empty before the window exists.
    const CString& GetWizardFolder() const { return m_folder; }
    const CString& GetPlaceholderPicture() const { return m_placeholderPicture; }
    const CString& GetPlaceholderThumbnail() const { return m_placeholderThumbnail; }
    // The copied files of each prepared slide.
    std::map<const AlbumItem*, FlashSlideFiles> GetPreparedFiles() const;
    BOOL IsRequested(const AlbumItem* item) const { return m_requested.count(item) != 0; }

    // The quality argument of a JPEG save from the user's quality percent: 100 gives 2, 0 255.
    static int PlaceholderQualityFactor(int percent) { return (100 - percent) * 253 / 100 + 2; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnViewSlideShow();
    void OnAddPhotos();
    void OnHelp();
    void OnWizardNext();
    void OnWizardBack();
    DECLARE_MESSAGE_MAP()

private:
    struct PreparedSlide {
        Kernel::CPtr<AlbumItem> item;
        FlashSlideFiles files;
    };

    void PreparePlaceholderImages();
    void LayoutControls();
    void RestorePlacement();
    // Requests the files of the slides that have none, and hands the preview the slides' files
    // in their order when they or the order changed.
    void RefreshSlides();
    void HandSlidesToPreview(const ItemArray& slides);
    // Deletes the copied files of the slides no longer on page one.
    void PrunePreviewFiles();
    // Leaves out the write-locked items and lets the user find the unavailable ones; FALSE when
    // none is left. linkPaths: the command (already run) for the found files, or null.
    BOOL ValidateItems(int actionId, ItemArray& items, Kernel::CPtr<Cmd>& linkPaths);
    // A definition of the page's style, values and name.
    Kernel::CPtr<FlashSlideShow> NewFlashSlideShow() const;
    void UpdateFlashSlideShowItem(const FlashSlideShow& show);
    void CreateFlashSlideShowItem(const FlashSlideShow& show);
    BOOL EqualsEditedItem(const FlashSlideShow& show) const;
    static void ReportNoSlides();
    CString DestInWizardFolder(const CString& path) const;

    FlashSlideShowItem* m_editedItem = nullptr;
    std::map<const AlbumItem*, PreparedSlide> m_prepared;
    std::map<const AlbumItem*, Kernel::CPtr<AlbumItem>> m_requested;
    std::vector<GUID> m_previewedOrder;
    CString m_folder;
    CString m_placeholderPicture;
    CString m_placeholderThumbnail;
    CRect m_gripRect;
    CSize m_minTrackSize;
    std::unique_ptr<SetupPage> m_setupPage;
    // Cleared when the wizard goes, so that a preview result arriving later finds no wizard.
    std::shared_ptr<FlashSlideShowWizard*> m_alive;
};
