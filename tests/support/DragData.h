#pragma once
// What a drag carries in the tests of the program's drop targets: album items in the program's
// item format, or, without items, a piece of text that none of the targets takes.
#include "platform/ole/DataSource.h"
#include "platform/ole/GlobalMemory.h"
#include "src/items/ItemDragBlock.h"
#include "src/items/LumivaultDropTarget.h"

namespace TestSupport {

inline void FillDragData(COleDataSource& source, const CPtrArray* items)
{
    if (items != nullptr)
        source.CacheGlobalData(LumivaultDropTarget::GetItemFormat(), WriteAlbumItemDragData(*items));
    else
        source.CacheGlobalData(CF_UNICODETEXT, GlobalAlloc(GMEM_MOVEABLE, 8));
}

} // namespace TestSupport
