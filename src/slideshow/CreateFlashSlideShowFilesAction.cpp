/*
 * Prepares album items as slides with thumbnails on a worker thread and gathers the resulting file
 * pairs. The action's overrides decide what an item needs and how it is loaded; the worker runs
 * the loop, on a first run sharing the items with helper threads through m_ahead; the temporary
 * item's Write saves the slide and then its thumbnail. OnBeforeSave hands thumbnail pixels to
 * Write through m_slideThumbnail. Once the items are made, BuildSlideFileMap or CollectSlides
 * pairs them with their files, and the preview action passes the map to its receiver.
 */
#include "src/slideshow/CreateFlashSlideShowFilesAction.h"

#include "platform/core/FileSystem.h"
#include "resources/ResourceIds.h"
#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/actions/PrepareFlags.h"
#include "src/actions/ShrinkToFit.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemSaves.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"
#include "src/slideshow/FlashSlideShowFolder.h"

#include <thread>

CreateFlashSlideShowFilesAction::CreateFlashSlideShowFilesAction(int actionId,
                                                                 const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                                                 BOOL waitsForIdleUi)
    : Action(IDS_PREPARE_PHOTOS, TRUE, ActionState(actionId), items),
      m_waitsForIdleUi(waitsForIdleUi)
{
}

DWORD CreateFlashSlideShowFilesAction::GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted)
{
    DWORD needed = 0;
    DWORD committable = 0;
    if (!StartConvertingFlags(tempItem, flags, asCommitted, needed, committable))
        return 0;
    const AlbumItem* item = tempItem->GetItem();
    const BOOL processable = IsItemPictureFile(item);
    // An item that is not a picture file gets just the committable flags, and no later step adds
    // to them.
    DWORD result = processable ? needed : committable;
    // The players read JPEG slides only.
    BOOL converting = (result & (PrepareRawToJpeg | PrepareToJpeg)) != 0 ? TRUE : FALSE;
    if (processable && !converting && !IsItemJpeg(item)) {
        result |= PrepareToJpeg;
        converting = TRUE;
    }
    const CSize size = item->GetStatus()->GetPixelSize();
    // Exact means that the longer side is already 800: 800 x 600 passes, while 640 x 480 and 800 x
    // 1000 do not.
    const BOOL exact = (size.cx == SlideSide || size.cy == SlideSide) && size.cx <= SlideSide && size.cy <= SlideSide;
    // A picture already being converted is resized in the same pass, while an inexact JPEG that
    // needs no conversion is re-encoded only if CanRewriteInOwnFormat allows it.
    if (!exact && processable && (converting || CanRewriteInOwnFormat(item)))
        result |= PrepareReencode;
    asCommitted = result == committable ? TRUE : FALSE;
    flags = result;
    return result;
}

void CreateFlashSlideShowFilesAction::ConfigureLoader(ActionTempItem* tempItem, DWORD flags, ImageLoader& loader,
                                                      BOOL& ok)
{
    ok = TRUE;
    // Every slide has 800 pixels on its longer side, as the album shows the item.
    const AlbumItem* item = tempItem->GetItem();
    if (FitLoaderToSquare(*this, item, item->GetDisplaySize(), flags, SlideSide, loader))
        ok = FALSE;
}

void CreateFlashSlideShowFilesAction::OnBeforeSave(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps, BOOL& ok)
{
    ok = TRUE;
    auto* slide = dynamic_cast<CreateFlashSlideShowFilesActionTempItem*>(tempItem);
    // A JPEG slide is saved in 24 bits: other pixels would not be what its file shows.
    if (slide != nullptr && bitmaps.GetSize() > 0 && bitmaps[0] && bitmaps[0]->GetBitsPerPixel() == 24)
        slide->KeepSlideThumbnail(MakeFlashThumbnail(bitmaps[0]));
}

CmdAlbumItemCreateTempItemThread* CreateFlashSlideShowFilesAction::CreateWorker()
{
    return new CreateFlashSlideShowFilesActionPrepareThread(this);
}

FlashSlideFileMap CreateFlashSlideShowFilesAction::BuildSlideFileMap()
{
    FlashSlideFileMap files;
    CmdAlbumItemCreateTempItemThread* worker = GetWorker();
    if (worker == nullptr)
        return files;
    CreatedTempItemMap tempItems;
    worker->CopyTempItemsTo(tempItems);
    CPtrArray prepared;
    CollectPreparedItems(prepared);
    for (INT_PTR i = 0; i < prepared.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(prepared[i]);
        CreatedTempItem* found = nullptr;
        const auto* tempItem =
            tempItems.Lookup(item, found) ? dynamic_cast<CreateFlashSlideShowFilesActionTempItem*>(found) : nullptr;
        CString picture;
        CString thumbnail;
        // An item without a temporary item of the right type arrives here as null and is left out.
        // The temporary items delete their thumbnail files when destroyed, so the paths in the map
        // are usable only while those items live.
        if (GetFlashSlideFiles(tempItem, picture, thumbnail))
            files.emplace(item, FlashSlideFiles(picture, thumbnail));
    }
    return files;
}

void CreateFlashSlideShowFilesAction::CollectSlides(std::vector<const AlbumItem*>& items, FlashPreparedFiles& prepared)
{
    const FlashSlideFileMap files = BuildSlideFileMap();
    CPtrArray preparedItems;
    CollectPreparedItems(preparedItems);
    for (INT_PTR i = 0; i < preparedItems.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(preparedItems[i]);
        const auto found = files.find(item);
        if (found == files.end())
            continue;
        // Both lists grow together, so the same position in each means the same slide, in the
        // order of CollectPreparedItems and not the map's pointer order. Neither list is cleared
        // first.
        items.push_back(item);
        prepared.push_back(*found);
    }
}

CreateFlashSlideShowFilesActionPrepareThread::~CreateFlashSlideShowFilesActionPrepareThread()
{
    // The thread ends before the helpers it uses go.
    Stop();
}

CreatedTempItem* CreateFlashSlideShowFilesActionPrepareThread::CreateTempItem(AlbumItem* item)
{
    // OnBeforeSave and BuildSlideFileMap find this type by dynamic_cast; with a plain
    // ActionTempItem the slide would be missing from the map.
    return NewTempItem<CreateFlashSlideShowFilesActionTempItem>(item);
}

int CreateFlashSlideShowFilesActionPrepareThread::ProcessItems(DWORD thumbnailIntervalMs, DWORD positionIntervalMs)
{
    const int count = GetItemCount();
    const int helpers = PrepareAhead::HelperCountFor(std::thread::hardware_concurrency());
    // A run over slides already made (or a single one) gains nothing from helpers.
    if (m_step != CmdAlbumItemCreateTempItem::StepDo || !m_tempItems.IsEmpty() || count < 2 || helpers == 0)
        return ActionPrepareThread::ProcessItems(thumbnailIntervalMs, positionIntervalMs);
    // The temporary items are all made here first, so that the helpers only write them.
    for (int index = 0; index < count; ++index)
        if (CreatedTempItem* tempItem = GetTempItem(index))
            m_tempItems.SetAt(GetItem(index), tempItem);
    m_ahead.Start(
        count, helpers, [this](int index) { return WritesAhead(index); }, [this](int index) { RedoItem(index); },
        [this] { return IsCancelled() != FALSE; });
    // The result is used as the index of the last item handled: with 10 items and a result of 4,
    // items 5 to 9 are undone below, and a result of 9 or more undoes nothing.
    const int done = ActionPrepareThread::ProcessItems(thumbnailIntervalMs, positionIntervalMs);
    // Past a stop, what the helpers had already made is undone as the stopped item was.
    for (int index = done + 1; index < count; ++index)
        UndoItem(index);
    return done;
}

void CreateFlashSlideShowFilesActionPrepareThread::ProcessItem(int index)
{
    // When ProcessItems started no helpers, as for a single item or a repeated run, the base class
    // handles the item itself.
    if (!m_ahead.IsStarted()) {
        ActionPrepareThread::ProcessItem(index);
        return;
    }
    m_ahead.Take(index);
}

bool CreateFlashSlideShowFilesActionPrepareThread::WritesAhead(int index)
{
    auto* tempItem = dynamic_cast<ActionTempItem*>(GetPreparedItem(index));
    if (tempItem == nullptr)
        return false;
    DWORD required = 0;
    BOOL writeBack = FALSE;
    tempItem->GetRequiredFlags(required, writeBack);
    return writeBack == FALSE;
}

namespace {

// LoadThumbnail and GetFlashSlideFiles both take the path from here, so a decoded thumbnail comes
// from the same file that is reported as the picture. Empty without a prepared copy and a status.
CString SlideSource(const PreparedTempItem& tempItem)
{
    if (!tempItem.GetPreparedPath().IsEmpty())
        return tempItem.GetPreparedPath();
    const AlbumItem* item = tempItem.GetItem();
    return item != nullptr && item->GetStatus() != nullptr ? item->GetStatus()->GetFileName(TRUE) : CString();
}

} // namespace

CreateFlashSlideShowFilesActionTempItem::~CreateFlashSlideShowFilesActionTempItem()
{
    DeleteThumbnail();
}

void CreateFlashSlideShowFilesActionTempItem::DeleteThumbnail()
{
    if (!m_thumbnailPath.IsEmpty())
        DeleteFile(m_thumbnailPath);
    // Emptying the path lets this run again, from a later Write or the destructor, without
    // deleting the file twice.
    m_thumbnailPath.Empty();
}

Kernel::CPtr<LtUserMemBitmap> CreateFlashSlideShowFilesActionTempItem::LoadThumbnail() const
{
    const CString source = SlideSource(*this);
    ImageFileInfo info;
    if (source.IsEmpty() || !GetImageFileInfo(source, info))
        return nullptr;
    CmdAlbumItemCreateTempItemThread* thread = GetThread();
    ImageLoader loader;
    // With a thread, the load is given its cancel event. A null result makes Write leave the item
    // without a thumbnail.
    loader.SetFileName(source).SetUseFile(TRUE).SetCancelEvent(thread != nullptr ? TRUE : FALSE,
                                                              thread != nullptr ? thread->GetCancelEvent() : nullptr);
    LtUserMemBitmapArray pictures;
    if (!loader.Load(pictures) || pictures.GetSize() == 0)
        return nullptr;
    return MakeFlashThumbnail(pictures[0]);
}

void CreateFlashSlideShowFilesActionTempItem::Write()
{
    // Cleared first, so that pixels kept by an earlier write cannot become the thumbnail of this
    // one.
    m_slideThumbnail = nullptr;
    ActionTempItem::Write();
    // The slide's own pixels, when this write made them.
    Kernel::CPtr<LtUserMemBitmap> thumbnail = std::move(m_slideThumbnail);
    m_slideThumbnail = nullptr;
    if (!IsPrepared())
        return;
    DeleteThumbnail();
    if (!thumbnail)
        thumbnail = LoadThumbnail();
    CString path;
    if (!thumbnail || !TempFolder::Instance().GetTempFileName(path, TempFileInfo(u".jpg")))
        return;
    CmdAlbumItemPrepare* command = GetCommand();
    const int quality = command != nullptr ? command->GetJpegQualityFactor() : PreparedTempItem::JpegQualityFactor(90);
    // The path is stored before saving, so that DeleteThumbnail can remove a partly written file;
    // GetFlashSlideFiles then returns FALSE for the item.
    m_thumbnailPath = path;
    if (!SaveBitmapWithMetaData(path, thumbnail.GetPtr(), nullptr, 24, 98, quality, 150, 150, 0))
        DeleteThumbnail();
}

BOOL GetFlashSlideFiles(const CreateFlashSlideShowFilesActionTempItem* tempItem, CString& picture, CString& thumbnail)
{
    picture.Empty();
    thumbnail.Empty();
    if (tempItem == nullptr)
        return FALSE;
    picture = SlideSource(*tempItem);
    thumbnail = tempItem->GetThumbnailPath();
    // The picture can be filled although the result is FALSE, as when only the thumbnail failed,
    // so callers must go by the return value.
    return !picture.IsEmpty() && !thumbnail.IsEmpty() ? TRUE : FALSE;
}

CreateFlashSlideShowPreviewFilesAction::CreateFlashSlideShowPreviewFilesAction(
    Receiver receiver, const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : CreateFlashSlideShowFilesAction(ActionFlashSlideShowPreviewFiles, items, FALSE), m_receiver(std::move(receiver))
{
}

BOOL CreateFlashSlideShowPreviewFilesAction::Output()
{
    if (IsCancelled())
        return FALSE;
    const FlashSlideFileMap files = BuildSlideFileMap();
    // The wizard may have closed meanwhile: its receiver is then empty.
    if (m_receiver)
        m_receiver(files);
    return TRUE;
}

CmdAlbumItemCreateTempItemThread* CreateFlashSlideShowPreviewFilesAction::CreateWorker()
{
    return new CreateFlashSlideShowPreviewFilesActionPrepareThread(this);
}
