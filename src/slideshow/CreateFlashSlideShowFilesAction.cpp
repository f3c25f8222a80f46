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
    DWORD result = processable ? needed : committable;
    // The players read JPEG slides only.
    BOOL converting = (result & (PrepareRawToJpeg | PrepareToJpeg)) != 0 ? TRUE : FALSE;
    if (processable && !converting && !IsItemJpeg(item)) {
        result |= PrepareToJpeg;
        converting = TRUE;
    }
    const CSize size = item->GetStatus()->GetPixelSize();
    const BOOL exact = (size.cx == SlideSide || size.cy == SlideSide) && size.cx <= SlideSide && size.cy <= SlideSide;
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
        items.push_back(item);
        prepared.push_back(*found);
    }
}

CreatedTempItem* CreateFlashSlideShowFilesActionPrepareThread::CreateTempItem(AlbumItem* item)
{
    return NewTempItem<CreateFlashSlideShowFilesActionTempItem>(item);
}

namespace {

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
    m_thumbnailPath.Empty();
}

void CreateFlashSlideShowFilesActionTempItem::Write()
{
    ActionTempItem::Write();
    if (!IsPrepared())
        return;
    DeleteThumbnail();
    const CString source = SlideSource(*this);
    ImageFileInfo info;
    if (source.IsEmpty() || !GetImageFileInfo(source, info))
        return;
    CmdAlbumItemCreateTempItemThread* thread = GetThread();
    ImageLoader loader;
    loader.SetFileName(source).SetUseFile(TRUE).SetCancelEvent(thread != nullptr ? TRUE : FALSE,
                                                              thread != nullptr ? thread->GetCancelEvent() : nullptr);
    LtUserMemBitmapArray pictures;
    if (!loader.Load(pictures) || pictures.GetSize() == 0)
        return;
    const Kernel::CPtr<LtUserMemBitmap> thumbnail = MakeFlashThumbnail(pictures[0]);
    CString path;
    if (!thumbnail || !TempFolder::Instance().GetTempFileName(path, TempFileInfo(u".jpg")))
        return;
    CmdAlbumItemPrepare* command = GetCommand();
    const int quality = command != nullptr ? command->GetJpegQualityFactor() : PreparedTempItem::JpegQualityFactor(90);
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
