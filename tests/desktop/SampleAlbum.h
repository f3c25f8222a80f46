#pragma once
// The album of the view samples: photos made in memory, a day apart in album order, without files.
#include "platform/core/Collections.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"

// count new album items, for the document to take.
inline CPtrArray MakeSamplePhotos(int count)
{
    CPtrArray items;
    for (int i = 0; i < count; ++i) {
        auto* item = new AlbumItem;
        GUID id{};
        id.Data1 = static_cast<DWORD>(i + 1);
        item->SetID(id);
        item->SetAlbumPosition(i);
        AlbumItemStatus* status = item->CreateStatus();
        status->SetKind(AlbumItemKind::Photo);
        status->SetPixelSize(CSize(400, 300));
        status->SetLocalDate(0, COleDateTime(2020, 1, 1 + i, 12, 0, 0));
        items.Add(item);
    }
    return items;
}
