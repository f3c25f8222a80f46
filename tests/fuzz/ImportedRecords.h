#pragma once
// The items and tags an import read (each with the reference the reader added), let go.
#include "platform/core/Collections.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"

namespace FuzzImported {

inline void Release(CPtrArray& items, CPtrArray& tags)
{
    for (void* item : items)
        static_cast<AlbumItem*>(item)->Release();
    for (void* tag : tags)
        static_cast<AlbumItemTag*>(tag)->Release();
    items.RemoveAll();
    tags.RemoveAll();
}

} // namespace FuzzImported
