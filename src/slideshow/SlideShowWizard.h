#pragma once
// SlideShowWizard: the two-page wizard that makes a slideshow item of chosen photos, or edits a
// slideshow item. Page one orders, removes and adds the slides; page two holds the slideshow's
// settings and what Finish does. "&View Slideshow" plays the show as it stands at any time; Finish
// creates or updates the item as one undo step and keeps a new slideshow's choices as the next
// wizard's defaults. The caller runs it on the stack with DoModal. While it is open the slides and
// the candidates are read-locked.
#include "src/slideshow/SlideShowSetupPage.h"
#include "src/slideshow/SlideShowWizardSheet.h"

#include <memory>

class SlideShow;
class SlideShowItem;

class SlideShowWizard : public SlideShowWizardSheet {
    DECLARE_DYNAMIC(SlideShowWizard)
public:
    // The buttons the wizard adds to the sheet's row.
    static constexpr UINT ViewSlideShowId = 207;
    static constexpr UINT AddPhotosId = 225;
    static constexpr UINT HelpId = 258;
    // The slideshow display action, whose queued requests the wizard withdraws.
    static constexpr int DisplayActionId = 40;
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/Making_your_Slideshow.htm>ContextWindow";

    // A new slideshow of the slides; every list is copied with a reference on each item.
    SlideShowWizard(const CString& title, const ItemArray& slides, const ItemArray& displayedEligible,
                    const ItemArray& allEligible);
    // The slideshow item edited; its members are the slides.
    SlideShowWizard(const CString& title, SlideShowItem* item, const ItemArray& displayedEligible,
                    const ItemArray& allEligible);
    ~SlideShowWizard() override;

    // The pages made and run; after Finish (ID_WIZFINISH) what the page says is carried out.
    INT_PTR DoModal() override;
    // For a sheet run without DoModal (tests): the pages made and added, and after the sheet
    // ended with Finish, the finish carried out.
    void AddWizardPages();
    void CarryOutFinish();

    BOOL OnInitDialog() override;

    SlideShowItem* GetEditedItem() const { return m_editedItem; }
    SlideShowSetupPage* GetSetupPage() const { return m_setupPage.get(); }
    const CRect& GetPreviewRect() const { return m_previewRect; }

    // The item made or changed by the last finish: the compound commands run through the undo
    // stack, or nothing when the finish changed nothing.
    void UpdateSlideShowItem(const SlideShowSetupValues& values);
    void CreateSlideShowItem(const SlideShowSetupValues& values);
    // The slides handed to the display with the values; the queued displays withdrawn first.
    void ViewSlideShow(const ItemArray& slides, const SlideShowSetupValues& values);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnViewSlideShow();
    void OnAddPhotos();
    void OnHelp();
    void OnWizardNext();
    void OnWizardBack();
    DECLARE_MESSAGE_MAP()

private:
    void TakePreviewRect();
    // Withdraws the display requests still waiting in the album's queue.
    void CancelPendingDisplays();
    // Reads the slides back from page one's swatch, in its order.
    void ReadSlidesFromSwatch();
    // Every page with a window moves its controls to its values; FALSE when one refused.
    BOOL ReadPages();
    SlideShowSetupValues InitialValues() const;
    BOOL EqualsEditedItem(const SlideShowSetupValues& values) const;
    // A slideshow of the values with the kept poster position and chapter progress.
    static SlideShow* NewSlideShow(const SlideShowSetupValues& values, const SlideShow* previous);

    SlideShowItem* m_editedItem = nullptr;
    CRect m_previewRect;
    std::unique_ptr<SlideShowSetupPage> m_setupPage;
};
