/*
 * Runs the slideshow wizard from choosing photos to carrying out Finish. Next copies the photos
 * shown on the thumbnail page into m_slides, and the setup page holds the other choices. Finish
 * only closes the dialog with ID_WIZFINISH once the pages' fields are valid; DoModal then saves
 * the user's choices, creates or updates the item as an undoable command session, and queues the
 * show for display. A preview can also be queued while the wizard is open, and moving between
 * pages or closing takes back one that is still waiting.
 */
#include "src/slideshow/SlideShowWizard.h"

#include "outside/ui/Monitors.h"
#include "outside/ui/MouseWheel.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/base/NewGuid.h"
#include "src/commands/CmdProjectItemUpdate.h"
#include "src/commands/ProjectItemTags.h"
#include "src/controls/ProgramIcon.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/import/CmdItemAdd.h"
#include "src/items/ASyncExecute.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowDisplay.h"
#include "src/slideshow/SlideShowItemsDlg.h"
#include "src/slideshow/WizardThumbnailPage.h"
#include "src/views/LumivaultView.h"
#include "src/views/swatch/PhotowellSwatch.h"

IMPLEMENT_DYNAMIC(SlideShowWizard, SlideShowWizardSheet)

namespace {

void WarnNoSlides() { AfxMessageBox(IDS_SLIDESHOW_NEEDS_A_SLIDE, MB_OK | MB_ICONWARNING); }

} // namespace

BEGIN_MESSAGE_MAP(SlideShowWizard, SlideShowWizardSheet)
ON_COMMAND(ViewSlideShowId, OnViewSlideShow)
ON_COMMAND(AddPhotosId, OnAddPhotos)
ON_COMMAND(HelpId, OnHelp)
ON_COMMAND(ID_WIZNEXT, OnWizardNext)
ON_COMMAND(ID_WIZBACK, OnWizardBack)
END_MESSAGE_MAP()

SlideShowWizard::SlideShowWizard(const CString& title, const ItemArray& slides, const ItemArray& displayedEligible,
                                 const ItemArray& allEligible)
    : SlideShowWizardSheet(title, slides, displayedEligible, allEligible)
{
}

SlideShowWizard::SlideShowWizard(const CString& title, SlideShowItem* item, const ItemArray& displayedEligible,
                                 const ItemArray& allEligible)
    : SlideShowWizardSheet(title, item, displayedEligible, allEligible), m_editedItem(item)
{
}

SlideShowWizard::~SlideShowWizard() { m_setupPage.reset(); }

// The order matters: the user's settings fill every field first, then an edited slideshow replaces
// its own fields, which leaves the finish choices from the settings. A new slideshow, or an item
// without a SlideShow, keeps the settings throughout.
SlideShowSetupValues SlideShowWizard::InitialValues() const
{
    SlideShowSetupValues values;
    if (const CurrentUser* user = User())
        values.ReadDefaults(*user);
    const auto* show = m_editedItem != nullptr ? dynamic_cast<const SlideShow*>(m_editedItem->GetSlideShow()) : nullptr;
    if (show != nullptr)
        values.ReadSlideShow(*show);
    return values;
}

void SlideShowWizard::AddWizardPages()
{
    MakeThumbnailPage(0);
    m_setupPage = std::make_unique<SlideShowSetupPage>(m_editedItem, InitialValues());
    AddPage(m_setupPage.get());
}

// Finish is carried out after the dialog has closed but before the setup page is released, because
// CarryOutFinish reads its values from that page.
INT_PTR SlideShowWizard::DoModal()
{
    AddWizardPages();
    const INT_PTR result = CPropertySheet::DoModal();
    if (result == ID_WIZFINISH)
        CarryOutFinish();
    // The sheet holds a plain pointer to the page, so the page is taken out of the sheet before it
    // is destroyed.
    RemovePage(m_setupPage.get());
    m_setupPage.reset();
    ReleaseThumbnailPage();
    return result;
}

BOOL SlideShowWizard::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    SetProgramIcon(*this);
    CreateButtons({ViewSlideShowId, IDS_VIEW_SLIDESHOW_BUTTON}, {AddPhotosId, IDS_WIZARD_ADD_PHOTOS}, {HelpId, IDS_WIZARD_HELP});
    TakePreviewRect();
    return result;
}

// Needs a live window, so the rectangle is kept in m_previewRect: when Finish queues a show, the
// dialog is already gone and its monitor could no longer be asked for.
void SlideShowWizard::TakePreviewRect()
{
    m_previewRect = CRect(OUIGetMonitorRect(OUIMonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), FALSE));
}

// Takes back displays by their action id and leaves other work in the queue alone.
void SlideShowWizard::CancelPendingDisplays()
{
    ASyncExecute* queue = MainFrame::GetAppSeam().GetAsyncQueue();
    if (queue == nullptr)
        return;
    CArray<int> ids;
    ids.Add(DisplayActionId);
    queue->CancelActions(ids);
}

// The end of a move may leave the wizard on another monitor, so the preview rectangle is taken
// again. Closing cancels a waiting preview; a show wanted by Finish is queued later, after DoModal
// has returned, and is not caught by this. Wheel messages end here, while the others go on to the
// base class.
LRESULT SlideShowWizard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_EXITSIZEMOVE:
        TakePreviewRect();
        break;
    case WM_DESTROY:
        CancelPendingDisplays();
        break;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(wParam, lParam);
    default:
        break;
    }
    return SlideShowWizardSheet::WindowProc(message, wParam, lParam);
}

// Without a swatch there is nothing to read, and m_slides keeps the photos it had.
void SlideShowWizard::ReadSlidesFromSwatch()
{
    if (m_thumbnailPage == nullptr || m_thumbnailPage->GetSwatch() == nullptr)
        return;
    ItemArray shown;
    m_thumbnailPage->GetShownItems(shown);
    m_slides.Assign(shown);
}

// A page that was never opened has no window and no controls to read, so it is passed over. The
// first page that refuses its input stops the loop.
BOOL SlideShowWizard::ReadPages()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        if (page != nullptr && page->m_hWnd != nullptr && !page->UpdateData(TRUE))
            return FALSE;
    }
    return TRUE;
}

void SlideShowWizard::OnWizardNext()
{
    CancelPendingDisplays();
    // On the last page Next means Finish: with two pages that is index 1. If a field is refused,
    // the dialog stays open.
    if (GetActiveIndex() == GetPageCount() - 1) {
        if (ReadPages())
            EndDialog(ID_WIZFINISH);
        return;
    }
    // Has to come before the page changes, since Finish works from m_slides and does not ask the
    // thumbnail page again.
    ReadSlidesFromSwatch();
    PressButton(PSBTN_NEXT);
}

void SlideShowWizard::OnWizardBack()
{
    CancelPendingDisplays();
    PressButton(PSBTN_BACK);
}

// Previews the photos now on the thumbnail page and leaves m_slides alone, so looking at a show
// does not alter what Finish will store.
void SlideShowWizard::OnViewSlideShow()
{
    CancelPendingDisplays();
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropertyPage* page = GetPage(i); page != nullptr && page->m_hWnd != nullptr)
            page->UpdateData(TRUE);
    ItemArray shown;
    if (m_thumbnailPage != nullptr)
        m_thumbnailPage->GetShownItems(shown);
    if (m_setupPage != nullptr)
        ViewSlideShow(shown, m_setupPage->GetValues());
}

void SlideShowWizard::OnAddPhotos()
{
    CancelPendingDisplays();
    SlideShowItemsDlg picker;
    AddPickedPhotos(picker);
}

void SlideShowWizard::OnHelp() { ShowHelp(HelpTopic); }

// Cancelling first keeps repeated presses from lining up several shows. The settings object is
// made for this display only and is not tied to the edited item.
void SlideShowWizard::ViewSlideShow(const ItemArray& slides, const SlideShowSetupValues& values)
{
    CancelPendingDisplays();
    Kernel::CPtr<SlideShow> settings(NewSlideShow(values, nullptr));
    SlideShowDisplayRequest request;
    request.items.Copy(slides);
    request.monitor = m_previewRect;
    request.settings = settings.GetPtr();
    QueueSlideShowDisplay(request);
}

void SlideShowWizard::CarryOutFinish()
{
    if (m_setupPage == nullptr)
        return;
    const SlideShowSetupValues& values = m_setupPage->GetValues();
    if (CurrentUser* user = User()) {
        // An edit saves just its two finish choices, so the edited show's name, times and sound do
        // not become the defaults for the next new slideshow. A new slideshow saves its values as
        // those defaults.
        if (m_editedItem != nullptr) {
            user->SetSlideshowUpdateItemOnFinish(values.updateProject);
            user->SetSlideshowViewOnFinish(values.viewSlideShow);
        } else {
            values.StoreDefaults(*user);
        }
    }
    if (m_editedItem != nullptr && values.updateProject)
        UpdateSlideShowItem(values);
    else if (m_editedItem == nullptr && values.createProject)
        CreateSlideShowItem(values);
    if (values.viewSlideShow) {
        ItemArray slides;
        for (INT_PTR i = 0; i < m_slides.GetSize(); ++i)
            slides.Add(m_slides[i]);
        ViewSlideShow(slides, values);
    }
}

// The file list is left empty, because the photos are passed on separately by each caller. With a
// previous show, its poster frame position and chapter progress are carried over, as the wizard
// has no controls for them; without one they start at their defaults. Callers hold the new object
// in a Kernel::CPtr.
SlideShow* SlideShowWizard::NewSlideShow(const SlideShowSetupValues& values, const SlideShow* previous)
{
    auto* show = new SlideShow;
    show->Set(values.name, CStringArray(), values.stretchToFit, values.slideDuration, values.transitionType,
              values.transitionDuration, values.playSlideAudio, values.backgroundAudio, values.backgroundAudioFile,
              values.pauseOnStart, values.repeat,
              previous != nullptr ? previous->GetPosterFramePosition() : OrvelAV::CTPos(),
              previous != nullptr ? previous->GetChapterProgress() : 0);
    return show;
}

// Requires an edited item; UpdateSlideShowItem tests for null before it calls this. The finish
// choices are not compared, as they are no part of the item.
BOOL SlideShowWizard::EqualsEditedItem(const SlideShowSetupValues& values) const
{
    const auto* show = dynamic_cast<const SlideShow*>(m_editedItem->GetSlideShow());
    // Equal counts are established first, so the loop below stays within both lists. Photos are
    // compared place by place: the same two in the other order count as a change.
    if (show == nullptr || m_editedItem->GetMemberCount(FALSE) != m_slides.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < m_slides.GetSize(); ++i)
        if (m_editedItem->GetMemberItem(static_cast<int>(i)) != m_slides[i])
            return FALSE;
    return show->GetTitle() == values.name && show->GetStretchToFit() == values.stretchToFit &&
                   show->GetSlideDuration() == values.slideDuration &&
                   show->GetTransitionType() == values.transitionType &&
                   show->GetTransitionDuration() == values.transitionDuration &&
                   show->GetPlaySlideAudio() == values.playSlideAudio &&
                   show->GetBackgroundAudio() == values.backgroundAudio &&
                   show->GetBackgroundAudioFile() == values.backgroundAudioFile &&
                   show->GetPauseOnStart() == values.pauseOnStart && show->GetRepeat() == values.repeat
               ? TRUE
               : FALSE;
}

void SlideShowWizard::UpdateSlideShowItem(const SlideShowSetupValues& values)
{
    // An unchanged item ends here, so Finish leaves no empty step to undo.
    if (m_editedItem == nullptr || EqualsEditedItem(values))
        return;
    if (m_slides.GetSize() == 0) {
        WarnNoSlides();
        return;
    }
    // May be null if the item holds another kind of show; NewSlideShow then uses its defaults.
    const auto* old = dynamic_cast<const SlideShow*>(m_editedItem->GetSlideShow());
    Kernel::CPtr<SlideShow> show(NewSlideShow(values, old));
    // The update and the tags taken over from the photos share one session, so they are run and
    // undone together.
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_SLIDESHOW_ITEM_PROPERTIES));
    Kernel::CPtr<Cmd> update(
        new CmdSlideShowItemUpdate(IDS_SLIDESHOW_ITEM_PROPERTIES, TRUE, m_editedItem, m_slides.Items(), show.GetPtr()));
    session->Add(update, TRUE);
    AddMemberTagsToUpdatedProject(*session, m_editedItem, m_editedItem->GetTakenOverTags(), m_slides.Items());
    RunUndoable(session);
}

void SlideShowWizard::CreateSlideShowItem(const SlideShowSetupValues& values)
{
    if (m_slides.GetSize() == 0) {
        WarnNoSlides();
        return;
    }
    // The document supplies the new item's position, so without one nothing can be created.
    if (g_pAlbumDoc == nullptr)
        return;
    Kernel::CPtr<SlideShow> show(NewSlideShow(values, nullptr));
    Kernel::CPtr<SlideShowItem> item(new SlideShowItem);
    item->SetID(NewGuid());
    item->SetTitle(values.name);
    item->SetAlbumPosition(g_pAlbumDoc->NextItemId());
    // The contents are set before the tags are gathered, since the call below asks the item for
    // its taken-over tags. On failure no command has been run yet.
    if (!item->SetContents(show.GetPtr(), m_slides.Items()))
        return;
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_ALBUM_ITEMS));
    AddMemberTagsToNewProject(*session, item.GetPtr(), item->GetTakenOverTags(), m_slides.Items());
    CPtrArray list;
    list.Add(item.GetPtr());
    Kernel::CPtr<Cmd> add(new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, list, TRUE));
    session->Add(add, TRUE);
    RunUndoable(session);
}
