#pragma once
// Movable memory blocks behind HGLOBAL handles, the currency of clipboard and drag data.
#include "platform/core/WinTypes.h"

#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Blocks larger than this are refused, so a hostile size never becomes an allocation.
inline constexpr SIZE_T GlobalMemoryLimit = SIZE_T(512) * 1024 * 1024;

// A new block (always zero-filled), or nullptr when the size is too large or memory runs out.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's bytes, or nullptr for a handle that is not a live block; each lock wants an unlock.
LPVOID GlobalLock(HGLOBAL block);
// FALSE once the lock count is back at zero.
BOOL GlobalUnlock(HGLOBAL block);
// 0 for a handle that is not a live block.
SIZE_T GlobalSize(HGLOBAL block);
// nullptr on success, the handle again when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

// A new block holding a copy of the bytes, or nullptr.
HGLOBAL GlobalAllocCopy(const void* bytes, SIZE_T size);
// A new block with a copy of another block's bytes, or nullptr.
HGLOBAL GlobalDuplicate(HGLOBAL block);
