#pragma once
// Turning the bitmaps of a load by the transform of their request.
#include "outside/2d/O2DLt.h"
#include "src/imaging/ImageLoader.h"

// Replaces each 24 or 32-bit bitmap by its picture under transform (source to result
// coordinates), on a background colour; the identity leaves the very same objects. FALSE when
// a bitmap could not be made.
BOOL ApplyTransformToBitmaps(LtUserMemBitmapArray& bitmaps, const O2DLtGeneral& transform, COLORREF background);
