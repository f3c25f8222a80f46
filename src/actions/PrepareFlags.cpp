/*
 * Answers yes-or-no questions about one album item from its status, lock flags, transforms and
 * modified metadata fields. The tests keep no state and change nothing. Each takes a null item and
 * answers FALSE for it, so they can be chained without a check before them.
 */
#include "src/actions/PrepareFlags.h"

#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/FileType.h"
#include "src/items/ItemTransforms.h"

BOOL IsItemPictureFile(const AlbumItem* item)
{
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    // The collection bit rules the item out even when a photo or video bit is set beside it.
    if (!status || !status->IsAvailable() || (status->GetKind() & AlbumItemKind::Collection))
        return FALSE;
    return (status->GetKind() & (AlbumItemKind::Photo | AlbumItemKind::Video)) != 0 ? TRUE : FALSE;
}

BOOL IsItemOffCD(const AlbumItem* item)
{
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    return status && status->GetCDLabel().IsEmpty() ? TRUE : FALSE;
}

BOOL IsItemDecodable(const AlbumItem* item)
{
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status || !status->CanLoadAsImage() || (status->GetKind() & AlbumItemKind::Collection))
        return FALSE;
    if (status->GetKind() & AlbumItemKind::Photo)
        return TRUE;
    // Among videos, only the GIF code passes.
    return (status->GetKind() & AlbumItemKind::Video) && status->GetFileInfoCode() == FileInfoCode::Gif ? TRUE : FALSE;
}

BOOL IsItemUnlocked(const AlbumItem* item)
{
    // A null item counts as not unlocked.
    return item && item->GetLockFlags() == 0 ? TRUE : FALSE;
}

BOOL IsItemJpeg(const AlbumItem* item)
{
    return item && item->GetStatus() && FileType::IsJpegFileFormat(item->GetStatus()->GetFileInfoCode()) ? TRUE : FALSE;
}

BOOL IsItemRaw(const AlbumItem* item)
{
    return item && item->GetStatus() && FileType::IsRawFileFormat(item->GetStatus()->GetFileInfoCode()) ? TRUE : FALSE;
}

BOOL ItemTransformsDiffer(const AlbumItem* item)
{
    return item && item->TransformsDiffer() ? TRUE : FALSE;
}

BOOL ItemHasTransform(const AlbumItem* item)
{
    // Compares the display transform with a default-constructed one, while ItemTransformsDiffer
    // leaves the comparison to the item.
    return item && TransformsDiffer(item->GetDisplayTransform(), O2DLtGeneral()) ? TRUE : FALSE;
}

BOOL ItemHasModifiedMetaData(const AlbumItem* item)
{
    return item && item->GetModifiedMetaDataFields() != 0 ? TRUE : FALSE;
}
