/*
 * Fits the thumbnail refresh to device pictures by replacing three steps of the base: the worker
 * made, the thumbnail source and the hint sent. The timer, batches and thread handling are the
 * base's. LoadThumbnail tries the embedded EXIF thumbnail and decodes the picture only when that
 * gives null.
 */
#include "src/import/CmdUSBItemThumbnailStatusRefresh.h"

#include "src/commands/ItemCommandHints.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/metadata/MetaDataCollection.h"

#include <vector>

IMPLEMENT_DYNAMIC(CmdUSBItemThumbnailStatusRefresh, CmdRevertHistoryThumbnailStatusRefresh)

CmdUSBItemThumbnailStatusRefresh::CmdUSBItemThumbnailStatusRefresh(RevertHistoryOwner* owner, UINT undoTextId,
                                                                   BOOL modifiesDocument, const CPtrArray& items)
    : CmdRevertHistoryThumbnailStatusRefresh(owner, undoTextId, modifiesDocument, items)
{
}

void CmdUSBItemThumbnailStatusRefresh::BroadcastItems(const CPtrArray& items)
{
    // An empty list comes from Finish, and also from a batch in which no file gave a thumbnail.
    if (items.GetSize() == 0)
        return;
    USBThumbnailItemHint hint(HintUSBThumbnailStatus, HintStepDo, HintReceiverAll, HintModesAny);
    hint.SetItems(items);
    BroadcastToAlbum(hint);
}

CmdRevertHistoryThumbnailStatusInfo* CmdUSBItemThumbnailStatusRefresh::CreateWorker()
{
    return new CmdUSBItemThumbnailStatusInfo(this);
}

CmdUSBItemThumbnailStatusInfo::CmdUSBItemThumbnailStatusInfo(CmdUSBItemThumbnailStatusRefresh* owner)
    : CmdRevertHistoryThumbnailStatusInfo(owner)
{
}

Kernel::CPtr<LtUserMemBitmap> CmdUSBItemThumbnailStatusInfo::LoadThumbnail(
    const CString& name, const ImageMetaData::MetaDataCollection& metaData, CSize size, HANDLE stop)
{
    // An embedded thumbnail is returned as stored; size applies only to the decoded picture.
    if (Kernel::CPtr<LtUserMemBitmap> embedded = LoadExifThumbnail(metaData.GetExifMetaData()))
        return embedded;
    return LoadPictureThumbnail(name, metaData, size, stop);
}

Kernel::CPtr<LtUserMemBitmap> CmdUSBItemThumbnailStatusInfo::LoadExifThumbnail(const ImageMetaData::ExifMetaData& exif)
{
    std::vector<unsigned char> bytes;
    exif.GetThumbnail(bytes);
    if (bytes.empty())
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> bitmap = new LtUserMemBitmap;
    // Damaged data gives null just as a missing thumbnail does, so the caller goes on to the
    // picture.
    if (!bitmap->LoadFromMemory(bytes.data(), bytes.size()))
        return nullptr;
    return bitmap;
}

Kernel::CPtr<LtUserMemBitmap> CmdUSBItemThumbnailStatusInfo::LoadPictureThumbnail(
    const CString& name, const ImageMetaData::MetaDataCollection& metaData, CSize size, HANDLE stop)
{
    // The base is named because a plain LoadThumbnail call would come back to the override above
    // and recurse.
    return CmdRevertHistoryThumbnailStatusInfo::LoadThumbnail(name, metaData, size, stop);
}
