#include "src/archive/MetaDataSync.h"

#include "resources/ResourceIds.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/commands/CmdAlbumItemRating.h"

#include <algorithm>

void MetaDataSync::Queue(const CPtrArray& items, const CDWordArray& fields)
{
    CPtrArray queued;
    CArray<unsigned long, unsigned long> masks;
    const INT_PTR count = std::min(items.GetSize(), fields.GetSize());
    for (INT_PTR i = 0; i < count; ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        MetaDataSyncItem record;
        if (!record.Init(item, fields[i]))
            continue;
        queued.Add(item);
        masks.Add(fields[i]);
    }
    if (queued.IsEmpty())
        return;
    auto* command = new CmdAlbumItemModifiedMetaData(IDS_UPDATE_ITEM_METADATA_FLAGS, TRUE, queued, masks, TRUE);
    command->AddRef();
    command->Do();
    command->Release();
}

void MetaDataSync::UpdateItems(const CPtrArray&) {}
