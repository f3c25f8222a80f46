#pragma once
// The prepare flags, one 32-bit word per item, saying what a temporary copy gets done to it,
// and the item tests that decide which of them apply to an item and which require work.
#include "platform/core/WinTypes.h"

class AlbumItem;

enum PrepareFlags : DWORD {
    PrepareTransformsDiffer = 0x01,
    PrepareTransform = 0x02,
    PrepareMetaData = 0x04,
    PrepareRawToJpeg = 0x08,
    PrepareToJpeg = 0x10,
    PrepareReencode = 0x20,
    // What the one-click corrections and the studios request.
    PrepareForCorrection = PrepareTransform | PrepareMetaData | PrepareRawToJpeg | PrepareReencode,
};

// The file is present and the item is a photo or a video, not a collection.
BOOL IsItemPictureFile(const AlbumItem* item);
// The item did not come from a disc.
BOOL IsItemOffCD(const AlbumItem* item);
// The file loads as a picture: a photo that is not camera raw, or an animated GIF.
BOOL IsItemDecodable(const AlbumItem* item);
// No other operation holds a lock on the item.
BOOL IsItemUnlocked(const AlbumItem* item);
BOOL IsItemJpeg(const AlbumItem* item);
BOOL IsItemRaw(const AlbumItem* item);
BOOL ItemTransformsDiffer(const AlbumItem* item);
BOOL ItemHasTransform(const AlbumItem* item);
BOOL ItemHasModifiedMetaData(const AlbumItem* item);
