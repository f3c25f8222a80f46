#pragma once
// Resampling a bitmap to another size: nearest pixel, or a triangle filter whose width follows
// the reduction (an area average when shrinking, bilinear when enlarging).
#include "platform/imaging/RasterBitmap.h"

namespace Imaging {

// 24 and 32-bit sources; 32-bit colour is weighted by alpha. target gets the source's depth,
// colour order and perspective. False when the size is refused or memory runs out.
bool Resample(const LtBitmapHandle& source, LtBitmapHandle& target, int width, int height, bool quality);

} // namespace Imaging
