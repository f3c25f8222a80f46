#pragma once
// The stacked picture of several items' thumbnails (the album file's preview, a month's cell).
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <vector>

// For equally long, non-empty lists of items (AlbumItem pointers) and their thumbnails: the
// first nine drawn one over another, each a little further right and down, on a new 32-bit
// picture 1.5 times the thumbnail size filled with the colour. Otherwise out stays null.
void ComposePosterFrames(Kernel::CPtr<LtUserMemBitmap>& out, const CPtrArray& items,
                         const std::vector<Kernel::CPtr<LtUserMemBitmap>>& thumbnails, COLORREF background,
                         CSize thumbnailSize);
