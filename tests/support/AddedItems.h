#pragma once
// Album items carrying what adding a photo leaves on them (kind, size, dates, thumbnail key,
// checksum, rating, caption), for tests and benchmarks of album files.
#include "platform/core/OleDateTime.h"
#include "src/base/NewGuid.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"

#include <string>

namespace TestSupport {

// Item i of a made-up shoot: one picture every 37 seconds from 2021-05-01, every seventh rated.
inline AlbumItem* MakeAddedItem(int i)
{
    auto* item = new AlbumItem;
    item->SetAlbumPosition(i);
    AlbumItemStatus* status = item->CreateStatus();
    status->SetPath(CString::FromUtf8("/home/someone/Pictures/2021/shoot/IMG_" + std::to_string(10000 + i) + ".JPG"));
    status->SetKind(1);
    status->SetFileInfoCode(0);
    status->SetPixelSize(CSize(4032, 3024));
    const COleDateTime taken = COleDateTime(2021, 5, 1, 9, 0, 0) + COleDateTimeSpan(0, 0, 0, 37 * i);
    status->SetLocalDate(0, taken);
    status->SetLocalDate(1, taken);
    status->SetDate(2, taken);
    status->SetDate(3, taken);
    AlbumItemPosterFrame* frame = item->CreatePosterFrame();
    frame->SetThumbnailKey(NewGuid());
    frame->SetCRC(0x9E3779B9u * static_cast<DWORD>(i + 1));
    AlbumItemRating* rating = item->CreateRating();
    rating->SetHasRating(i % 7 == 0);
    rating->SetRating(i % 6);
    item->CreateNotes();
    item->SetTitle(CString::FromUtf8("Shoot " + std::to_string(i / 100) + ", frame " + std::to_string(i % 100)));
    return item;
}

// Appends to the album an item of the photo file at the album position, as an add makes one;
// false when the file could not be taken.
inline bool AppendPhotoItem(LumivaultDoc& doc, const CString& photo, int position)
{
    auto* item = new AlbumItem;
    if (item->SetFile(photo) != 0) {
        item->AddRef();
        item->Release();
        return false;
    }
    item->SetID(NewGuid());
    item->SetAlbumPosition(position);
    CPtrArray list;
    list.Add(item);
    doc.AppendItems(list);
    return true;
}

} // namespace TestSupport
