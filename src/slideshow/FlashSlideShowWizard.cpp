/*
 * Runs the wizard that builds or edits a Flash slideshow, from the choice of slides to the stored
 * item. Slides without files are requested through the queue and shown as placeholders; when
 * OnPreviewFilesReady gets their files, it moves them from m_requested to m_prepared and copies
 * the files into the wizard's temporary folder, where the setup page plays them. Next stores the
 * slide order in m_slides. After Finish has closed the window, DoModal creates or updates the item
 * from m_slides and the setup page's values. The folder must exist before slides are refreshed,
 * and it is deleted with the wizard.
 */
#include "src/slideshow/FlashSlideShowWizard.h"

#include "outside/ui/Monitors.h"
#include "outside/ui/MouseWheel.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/base/FileHelpers.h"
#include "src/base/NewGuid.h"
#include "src/commands/CmdProjectItemUpdate.h"
#include "src/commands/ProjectItemTags.h"
#include "src/controls/ChildRect.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/ResizableSheet.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/import/CmdItemAdd.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/items/ItemSaves.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowFolder.h"
#include "src/slideshow/FlashSlideShowItemsDlg.h"
#include "src/slideshow/FlashSlideShowQueue.h"
#include "src/slideshow/WizardThumbnailPage.h"
#include "src/views/LumivaultView.h"
#include "src/views/swatch/PhotowellSwatch.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(FlashSlideShowWizard, SlideShowWizardSheet)

namespace {

constexpr int kJpegFormat = 98;
constexpr int kPlaceholderDpi = 150;
// The placement a wizard of this program stores: a WINDOWPLACEMENT.
constexpr int kMargin = 10;
constexpr int kRowGap = 5;

// Copies the pointers only, for the calls that take an untyped list.
CPtrArray Untyped(const FlashSlideShowWizard::ItemArray& items)
{
    CPtrArray list;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        list.Add(items[i]);
    return list;
}

// Places a button by its bottom edge and keeps its size: with bottom 395 and a height of 23 its
// top goes to 372. A button the sheet does not have is skipped.
void MoveButton(CWnd& sheet, UINT id, int left, int bottom)
{
    CWnd* button = sheet.GetDlgItem(static_cast<int>(id));
    if (button == nullptr)
        return;
    const CRect rect = ChildRect(sheet, button);
    ::SetWindowPos(button->m_hWnd, nullptr, left, bottom - rect.Height(), 0, 0,
                   SWP_NOCOPYBITS | SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
}

int ButtonWidth(CWnd& sheet, UINT id) { return ChildRect(sheet, sheet.GetDlgItem(static_cast<int>(id))).Width(); }

} // namespace

BEGIN_MESSAGE_MAP(FlashSlideShowWizard, SlideShowWizardSheet)
ON_COMMAND(ViewSlideShowId, OnViewSlideShow)
ON_COMMAND(AddPhotosId, OnAddPhotos)
ON_COMMAND(HelpId, OnHelp)
ON_COMMAND(ID_WIZNEXT, OnWizardNext)
ON_COMMAND(ID_WIZBACK, OnWizardBack)
END_MESSAGE_MAP()

FlashSlideShowWizard::FlashSlideShowWizard(const CString& title, const ItemArray& slides,
                                           const ItemArray& displayedEligible, const ItemArray& allEligible)
    : SlideShowWizardSheet(title, slides, displayedEligible, allEligible), m_minTrackSize(MinimumWidth, MinimumHeight),
      m_alive(std::make_shared<FlashSlideShowWizard*>(this))
{
}

// A set m_editedItem is what marks editing: it makes Finish update this item instead of creating
// one, and the setup page start from its stored show.
FlashSlideShowWizard::FlashSlideShowWizard(const CString& title, FlashSlideShowItem* item,
                                           const ItemArray& displayedEligible, const ItemArray& allEligible)
    : SlideShowWizardSheet(title, item, displayedEligible, allEligible), m_editedItem(item),
      m_minTrackSize(MinimumWidth, MinimumHeight), m_alive(std::make_shared<FlashSlideShowWizard*>(this))
{
}

// m_alive is cleared first, so a preview receiver that still holds the shared pointer finds null
// and does not call into a wizard being destroyed.
FlashSlideShowWizard::~FlashSlideShowWizard()
{
    *m_alive = nullptr;
    if (!m_folder.IsEmpty())
        TempFolder::DeleteFolder(m_folder);
    m_prepared.clear();
    m_requested.clear();
    m_setupPage.reset();
}

void FlashSlideShowWizard::AddWizardPages()
{
    MakeThumbnailPage(IDS_FLASH_SLIDESHOW_THUMBNAIL_PAGE);
    m_setupPage = std::make_unique<SetupPage>(m_editedItem);
    AddPage(m_setupPage.get());
    MakeSheetResizable(*this);
}

// Finish is carried out before the setup page is released, because the name, the flags and the
// preset are read from the page object. Its window is gone by then, but OnWizardNext has already
// exchanged its data. The page is taken out of the sheet before it is destroyed, so the sheet
// keeps no pointer to it.
INT_PTR FlashSlideShowWizard::DoModal()
{
    AddWizardPages();
    const INT_PTR result = CPropertySheet::DoModal();
    if (result == ID_WIZFINISH)
        CarryOutFinish();
    RemovePage(m_setupPage.get());
    m_setupPage.reset();
    ReleaseThumbnailPage();
    return result;
}

// The order matters: the folder is needed for the placeholder files, the placeholders for
// RefreshSlides, which hands them out for slides without files, and the buttons for
// LayoutControls, which returns while the view button has no window.
BOOL FlashSlideShowWizard::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    SetProgramIcon(*this);
    m_folder = TempFolder::Instance().CreateSubFolder(TRUE);
    // The setup page writes its preview where the slides' files are.
    if (m_setupPage != nullptr)
        m_setupPage->SetWizardFolder(m_folder);
    PreparePlaceholderImages();
    CreateButtons({ViewSlideShowId, IDS_FLASH_WIZARD_VIEW_SLIDESHOW}, {AddPhotosId, IDS_FLASH_WIZARD_ADD_PHOTOS},
                  {HelpId, IDS_FLASH_WIZARD_HELP});
    RefreshSlides();
    RestorePlacement();
    LayoutControls();
    return result;
}

void FlashSlideShowWizard::PreparePlaceholderImages()
{
    if (m_folder.IsEmpty())
        return;
    Kernel::CPtr<LtUserMemBitmap> picture(new LtUserMemBitmap);
    if (picture->LoadResourceImage(GetLocResourceHandle(), IDB_PLACEHOLDER_PREPARING, u"PNG", 32) != 1)
        return;
    // Made before the picture is resized in place below, so the thumbnail comes from the full-size
    // image.
    Kernel::CPtr<LtUserMemBitmap> thumbnail = MakeFlashThumbnail(picture);
    const CRect fitted = FitRectInRect(CRect(0, 0, picture->GetWidth(), picture->GetHeight()),
                                       CRect(0, 0, PlaceholderSide, PlaceholderSide), TRUE);
    if (!fitted.IsRectEmpty())
        picture->Resize(fitted.Width(), fitted.Height(), CRF_QUALITY);
    const CurrentUser* user = User();
    const int quality = PlaceholderQualityFactor(user != nullptr ? user->GetJPGSaveQuality() : 90);
    ImageMetaData::MetaDataCollection noMetadata;
    // Sets the path only when the file was really written; after a failure the placeholder path
    // stays empty.
    auto save = [&](LtUserMemBitmap* bitmap, CString& path) {
        CString target;
        TempFolder::Instance().GetTempFileName(target, TempFileInfo(u".jpg", CString(), m_folder));
        if (bitmap != nullptr && !target.IsEmpty() &&
            SaveBitmapWithMetaData(target, bitmap, &noMetadata, 24, kJpegFormat, quality, kPlaceholderDpi,
                                   kPlaceholderDpi, 0))
            path = target;
    };
    save(picture.GetPtr(), m_placeholderPicture);
    save(thumbnail.GetPtr(), m_placeholderThumbnail);
}

void FlashSlideShowWizard::RestorePlacement()
{
    RestoreSheetPlacement(*this, LoadResString(IDS_FLASH_WIZARD_POS), m_minTrackSize);
}

// Works from the right edge to the left, each place depending on the one before. With a client
// width of 600 and buttons 75 wide, Cancel goes to 515, Next to 430, Back to 350 and Help to 265,
// while the view button stands at 10 and the add button at 95.
void FlashSlideShowWizard::LayoutControls()
{
    if (m_viewButton.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int bottom = client.bottom - kRowGap;
    MoveButton(*this, ViewSlideShowId, kMargin, bottom);
    MoveButton(*this, AddPhotosId, kMargin + ButtonWidth(*this, ViewSlideShowId) + kMargin, bottom);
    const int cancelLeft = client.right - kMargin - ButtonWidth(*this, IDCANCEL);
    MoveButton(*this, IDCANCEL, cancelLeft, bottom);
    const int nextLeft = cancelLeft - kMargin - ButtonWidth(*this, ID_WIZNEXT);
    MoveButton(*this, ID_WIZNEXT, nextLeft, bottom);
    // Finish takes the same place as Next, so the two are meant to be seen one at a time.
    MoveButton(*this, ID_WIZFINISH, nextLeft, bottom);
    const int backLeft = nextLeft - kRowGap - ButtonWidth(*this, ID_WIZBACK);
    MoveButton(*this, ID_WIZBACK, backLeft, bottom);
    MoveButton(*this, HelpId, backLeft - kMargin - ButtonWidth(*this, HelpId), bottom);
    const CRect cancel = ChildRect(*this, GetDlgItem(IDCANCEL));
    const int separatorY = cancel.top - kMargin;
    // The pages keep their place and take the rest of the window; the line goes between them and
    // the buttons.
    RECT pages = GetPageFrame();
    // A very small window would turn the page frame inside out; the limits keep it at least one
    // pixel wide and high.
    pages.right = std::max(pages.left + 1, client.right - kMargin);
    pages.bottom = std::max(pages.top + 1, static_cast<LONG>(separatorY - kMargin));
    SetPageFrame(pages);
    if (CWnd* separator = GetDlgItem(SeparatorId))
        ::SetWindowPos(separator->m_hWnd, nullptr, kMargin, separatorY, std::max(1, static_cast<int>(client.right) - 2 * kMargin),
                       2, SWP_NOCOPYBITS | SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
}

// Requests files for slides that are neither waiting nor prepared, then hands the whole list to
// the preview. Calls that find no such slide and the same order end early, so the preview is not
// rewritten for nothing.
void FlashSlideShowWizard::RefreshSlides()
{
    ItemArray current;
    GetCurrentSlides(current);
    ItemArray toPrepare;
    for (INT_PTR i = 0; i < current.GetSize(); ++i)
        if (m_requested.count(current[i]) == 0 && m_prepared.count(current[i]) == 0)
            toPrepare.Add(current[i]);
    // The order is compared by item id. A removed slide changes it too, since the lists then
    // differ in length, so the preview is also renewed when there is nothing to request.
    std::vector<GUID> order;
    for (INT_PTR i = 0; i < current.GetSize(); ++i)
        order.push_back(current[i]->GetID());
    const bool orderChanged = order != m_previewedOrder;
    if (orderChanged)
        m_previewedOrder = order;
    if (toPrepare.GetSize() == 0 && !orderChanged)
        return;
    if (toPrepare.GetSize() > 0) {
        ItemArray valid;
        // The check shortens the list it is given, so it works on a copy; toPrepare stays whole
        // for the marking below.
        valid.Copy(toPrepare);
        Kernel::CPtr<Cmd> linkPaths;
        if (!ValidateItems(PreviewActionId, valid, linkPaths))
            return;
        // Each slide is asked for once, also one the check left out: it keeps its placeholder.
        for (INT_PTR i = 0; i < toPrepare.GetSize(); ++i)
            m_requested[toPrepare[i]] = toPrepare[i];
        FlashPreviewRequest request;
        request.items.Copy(valid);
        // The files may arrive after the wizard is gone. The receiver therefore holds only a weak
        // pointer and calls the wizard only if the lock succeeds and the pointer inside is not
        // null.
        std::weak_ptr<FlashSlideShowWizard*> alive = m_alive;
        request.receiver = [alive](const FlashSlideFileMap& files) {
            if (const auto wizard = alive.lock(); wizard && *wizard != nullptr)
                (*wizard)->OnPreviewFilesReady(files);
        };
        request.linkPaths = linkPaths.GetPtr();
        QueueFlashPreviewFiles(request);
    }
    // Does not wait for the files: new slides appear as placeholders now, and OnPreviewFilesReady
    // calls this again with the real ones.
    HandSlidesToPreview(current);
}

// Adds one entry to each list for each slide, placeholder or not, so that the two lists stay in
// step and follow the slide order.
void FlashSlideShowWizard::HandSlidesToPreview(const ItemArray& slides)
{
    if (m_setupPage == nullptr)
        return;
    CStringArray pictures, thumbnails;
    for (INT_PTR i = 0; i < slides.GetSize(); ++i) {
        const auto found = m_prepared.find(slides[i]);
        pictures.Add(found != m_prepared.end() ? found->second.files.first : m_placeholderPicture);
        thumbnails.Add(found != m_prepared.end() ? found->second.files.second : m_placeholderThumbnail);
    }
    m_setupPage->SetSlides(pictures, thumbnails);
}

// Reduces items in place to those the action can use: write-locked ones go first, then the
// resolver decides about the rest. FALSE means that none is left. linkPaths is cleared at the
// start, so a command from an earlier call cannot be taken for this one's.
BOOL FlashSlideShowWizard::ValidateItems(int actionId, ItemArray& items, Kernel::CPtr<Cmd>& linkPaths)
{
    linkPaths = nullptr;
    // Runs backwards because RemoveAt moves the later items down; going forwards would skip the
    // one after each removal.
    for (INT_PTR i = items.GetSize() - 1; i >= 0; --i)
        if ((items[i]->GetLockFlags() & AlbumItem::WriteLock) != 0)
            items.RemoveAt(i);
    if (items.GetSize() == 0)
        return FALSE;
    CPtrArray list = Untyped(items);
    if (!ResolveFlashItems(actionId, list, linkPaths))
        return FALSE;
    items.RemoveAll();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        items.Add(static_cast<AlbumItem*>(list[i]));
    return items.GetSize() > 0 ? TRUE : FALSE;
}

CString FlashSlideShowWizard::DestInWizardFolder(const CString& path) const
{
    return FlashFolderDestination(m_folder, path);
}

// Files come from outside the wizard's folder and are copied into it under the names
// DestInWizardFolder gives. sources and targets are matched by index, with the picture and then
// the thumbnail of each slide.
void FlashSlideShowWizard::OnPreviewFilesReady(const FlashSlideFileMap& files)
{
    CStringArray sources, targets;
    for (const auto& [item, slide] : files) {
        const FlashSlideFiles copied(DestInWizardFolder(slide.first), DestInWizardFolder(slide.second));
        sources.Add(slide.first);
        targets.Add(copied.first);
        sources.Add(slide.second);
        targets.Add(copied.second);
        auto* album = const_cast<AlbumItem*>(item);
        // The entry keeps a counted pointer to the item, so the raw key stays valid while it is in
        // the map. emplace leaves an existing entry alone if files arrive twice for one item.
        m_prepared.emplace(item, PreparedSlide{Kernel::CPtr<AlbumItem>(album), copied});
        m_requested.erase(item);
    }
    // A failed copy leaves those slides without files; the preview then leaves them out.
    constexpr FILEOP_FLAGS flags = 0xA11;
    // The window may already be destroyed when the files arrive; the copy then runs without an
    // owner window.
    if (sources.GetSize() > 0)
        ShellCopyFiles(m_hWnd != nullptr ? this->m_hWnd : nullptr, sources, targets, flags, TRUE, FALSE);
    // The slides are asked for again, since the user may have added, removed or moved some after
    // the request was queued.
    ItemArray current;
    GetCurrentSlides(current);
    HandSlidesToPreview(current);
}

// The returned keys are plain pointers that hold no reference; the items are kept by m_prepared,
// not by this copy.
std::map<const AlbumItem*, FlashSlideFiles> FlashSlideShowWizard::GetPreparedFiles() const
{
    std::map<const AlbumItem*, FlashSlideFiles> files;
    for (const auto& [item, slide] : m_prepared)
        files.emplace(item, slide.files);
    return files;
}

// Deletes the files of prepared slides that are no longer in the show. Such a slide is then
// neither requested nor prepared, so RefreshSlides asks for it again if it comes back. The
// pointers are sorted only to make the lookup fast; their order means nothing.
void FlashSlideShowWizard::PrunePreviewFiles()
{
    ItemArray current;
    GetCurrentSlides(current);
    std::vector<const AlbumItem*> sorted(current.GetData(), current.GetData() + current.GetSize());
    std::sort(sorted.begin(), sorted.end());
    for (auto entry = m_prepared.begin(); entry != m_prepared.end();) {
        if (std::binary_search(sorted.begin(), sorted.end(), entry->first)) {
            ++entry;
            continue;
        }
        DeleteFile(entry->second.files.first);
        DeleteFile(entry->second.files.second);
        // erase gives the next entry, so the loop must not advance the iterator itself here.
        entry = m_prepared.erase(entry);
    }
}

LRESULT FlashSlideShowWizard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        // The sheet handles the new size first; LayoutControls then has the last word on where the
        // buttons and pages go.
        const LRESULT result = CPropertySheet::WindowProc(message, wParam, lParam);
        LayoutControls();
        // m_gripRect still holds the place of the last painting, so the old grip is wiped;
        // WM_PAINT records the new place.
        InvalidateRect(&m_gripRect, TRUE);
        return result;
    }
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize.x = m_minTrackSize.cx;
        info->ptMinTrackSize.y = m_minTrackSize.cy;
        return 0;
    }
    case WM_PAINT: {
        const LRESULT result = CPropertySheet::WindowProc(message, wParam, lParam);
        m_gripRect = PaintSizeGrip(*this);
        return result;
    }
    case WM_DESTROY:
        // Waiting requests are withdrawn while the window still exists, and clearing m_requested
        // releases the items they held. The placement is stored here too, as it can no longer be
        // read once the window is gone.
        CancelQueuedFlashActions(PreviewActionId);
        m_requested.clear();
        CancelQueuedFlashActions(DisplayActionId);
        StoreSheetPlacement(*this, LoadResString(IDS_FLASH_WIZARD_POS));
        break;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(wParam, lParam);
    default:
        break;
    }
    return SlideShowWizardSheet::WindowProc(message, wParam, lParam);
}

// On the last page Next acts as Finish: with two pages that is index 1. Otherwise it fixes the
// slides for Finish in m_slides and moves on.
void FlashSlideShowWizard::OnWizardNext()
{
    if (GetActiveIndex() == GetPageCount() - 1) {
        for (int i = 0; i < GetPageCount(); ++i) {
            CPropertyPage* page = GetPage(i);
            // A page that was never opened has no window and no data to exchange. If any exchange
            // fails, the wizard stays open.
            if (page != nullptr && page->m_hWnd != nullptr && !page->UpdateData(TRUE))
                return;
        }
        EndDialog(ID_WIZFINISH);
        return;
    }
    ItemArray current;
    GetCurrentSlides(current);
    m_slides.Assign(Untyped(current));
    // Refreshing comes before pruning, so that the preview can move to the current slides before
    // the files of removed ones are deleted.
    RefreshSlides();
    PrunePreviewFiles();
    PressButton(PSBTN_NEXT);
    LayoutControls();
    Invalidate(TRUE);
}

void FlashSlideShowWizard::OnWizardBack()
{
    PressButton(PSBTN_BACK);
    LayoutControls();
    Invalidate(TRUE);
}

void FlashSlideShowWizard::OnAddPhotos()
{
    FlashSlideShowItemsDlg picker;
    if (!AddPickedPhotos(picker))
        return;
    RefreshSlides();
    PrunePreviewFiles();
}

// A show still waiting from an earlier click is withdrawn first, so that repeated clicks do not
// pile up. The page's data is exchanged so that the show has the name as typed, and the slides are
// the current ones rather than those stored in m_slides.
void FlashSlideShowWizard::OnViewSlideShow()
{
    CancelQueuedFlashActions(DisplayActionId);
    ItemArray current;
    GetCurrentSlides(current);
    if (m_setupPage != nullptr && m_setupPage->m_hWnd != nullptr)
        m_setupPage->UpdateData(TRUE);
    const Kernel::CPtr<FlashSlideShow> show = NewFlashSlideShow();
    Kernel::CPtr<Cmd> linkPaths;
    if (show == nullptr || !ValidateItems(DisplayActionId, current, linkPaths))
        return;
    FlashDisplayRequest request;
    request.items.Copy(current);
    // The show opens on the monitor that holds most of the wizard, or on the nearest one if the
    // wizard lies outside them all.
    request.monitor = CRect(OUIGetMonitorRect(OUIMonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), FALSE));
    request.show = show.GetPtr();
    request.linkPaths = linkPaths.GetPtr();
    QueueFlashSlideShowDisplay(request);
}

void FlashSlideShowWizard::OnHelp() { ShowHelp(HelpTopic); }

// Builds a new object at each call. The qualified Assign copies the style part only, so the name
// has to be set separately. The result is null when there is no setup page.
Kernel::CPtr<FlashSlideShow> FlashSlideShowWizard::NewFlashSlideShow() const
{
    if (m_setupPage == nullptr)
        return nullptr;
    Kernel::CPtr<FlashSlideShow> show(new FlashSlideShow);
    if (const Kernel::CPtr<ShockPreset> preset = m_setupPage->GetCurrentPreset(); preset != nullptr)
        show->ShockPreset::Assign(preset.GetPtr());
    show->Name = m_setupPage->GetName();
    return show;
}

// The name and both flags are remembered for the user even when no item is stored. Which flag
// counts depends on the mode: editing looks at update only, a new slideshow at create only.
void FlashSlideShowWizard::CarryOutFinish()
{
    if (m_setupPage == nullptr)
        return;
    const BOOL update = m_setupPage->GetUpdateFlag() ? TRUE : FALSE;
    const BOOL create = m_setupPage->GetCreateFlag() ? TRUE : FALSE;
    if (CurrentUser* user = User()) {
        user->SetFlashSlideShowName(m_setupPage->GetName());
        user->SetFlashSlideshowUpdateItemOnFinish(update);
        user->SetFlashSlideshowCreateItemOnFinish(create);
    }
    const Kernel::CPtr<FlashSlideShow> show = NewFlashSlideShow();
    if (m_editedItem != nullptr && update)
        UpdateFlashSlideShowItem(*show);
    else if (m_editedItem == nullptr && create)
        CreateFlashSlideShowItem(*show);
}

// Needs m_editedItem to be set; the caller checks that first. Members are compared by position, so
// the same slides in another order, A B against B A, count as a change.
BOOL FlashSlideShowWizard::EqualsEditedItem(const FlashSlideShow& show) const
{
    const auto* stored = dynamic_cast<const FlashSlideShow*>(m_editedItem->GetFlashSlideShow());
    if (stored == nullptr || m_editedItem->GetMemberCount(FALSE) != m_slides.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < m_slides.GetSize(); ++i)
        if (m_editedItem->GetMemberItem(static_cast<int>(i)) != m_slides[i])
            return FALSE;
    return stored->IsEqual(&show);
}

// An unchanged slideshow adds no command, so Finish leaves no empty step to undo. The item and its
// members' tags are updated in one session, which makes them a single step.
void FlashSlideShowWizard::UpdateFlashSlideShowItem(const FlashSlideShow& show)
{
    if (m_editedItem == nullptr || EqualsEditedItem(show))
        return;
    if (m_slides.GetSize() == 0) {
        ReportNoSlides();
        return;
    }
    // The command gets a copy of its own, because show belongs to the caller and ends with
    // CarryOutFinish.
    Kernel::CPtr<FlashSlideShow> stored(new FlashSlideShow(&show));
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_SLIDESHOW_ITEM_PROPERTIES));
    Kernel::CPtr<Cmd> update(new CmdFlashSlideShowItemUpdate(IDS_SLIDESHOW_ITEM_PROPERTIES, TRUE, m_editedItem,
                                                             m_slides.Items(), stored.GetPtr()));
    session->Add(update, TRUE);
    AddMemberTagsToUpdatedProject(*session, m_editedItem, m_editedItem->GetTakenOverTags(), m_slides.Items());
    RunUndoable(session);
}

// Gives up before any command runs when there are no slides, no open album or the contents are
// refused, so a failure leaves the album as it was.
void FlashSlideShowWizard::CreateFlashSlideShowItem(const FlashSlideShow& show)
{
    if (m_slides.GetSize() == 0) {
        ReportNoSlides();
        return;
    }
    if (g_pAlbumDoc == nullptr)
        return;
    Kernel::CPtr<FlashSlideShowItem> item(new FlashSlideShowItem);
    item->SetID(NewGuid());
    item->SetTitle(show.Name);
    item->SetAlbumPosition(g_pAlbumDoc->NextItemId());
    // The contents are set before GetTakenOverTags is read and before the item is added, so both
    // work on a complete item.
    if (!item->SetContents(&show, m_slides.Items()))
        return;
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_ALBUM_ITEMS));
    AddMemberTagsToNewProject(*session, item.GetPtr(), item->GetTakenOverTags(), m_slides.Items());
    CPtrArray list;
    list.Add(item.GetPtr());
    Kernel::CPtr<Cmd> add(new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, list, TRUE));
    session->Add(add, TRUE);
    RunUndoable(session);
}

void FlashSlideShowWizard::ReportNoSlides()
{
    AfxMessageBox(IDS_FLASH_SLIDESHOW_NEEDS_A_SLIDE, MB_OK | MB_ICONWARNING);
}
