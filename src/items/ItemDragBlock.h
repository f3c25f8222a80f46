#pragma once
// The drag and clipboard block of album items: a 32-bit count, a new GUID, then one
// pointer-sized in-process reference per item.
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "platform/core/WinTypes.h"

inline constexpr const char16_t* LumivaultItemFormat = u"Lumivault Item Format{13AE98DA-E051-4f6e-A403-34AA3B3901A2}";

// The size of a block for that many items.
SIZE_T ItemDragBlockSize(INT_PTR count);
// A movable block (returned unlocked) for the items (AlbumItem pointers); null when there are none.
HGLOBAL WriteItemDragBlock(const CPtrArray& items);
inline HGLOBAL WriteAlbumItemDragData(const CPtrArray& items) { return WriteItemDragBlock(items); }
// The items and GUID of a block this process wrote; FALSE for anything else (a block from another
// copy of the program, a damaged one), whose references are never followed.
BOOL ReadAlbumItemDragData(HGLOBAL block, CPtrArray& items, GUID& guid);
