#pragma once
// The band between a category list and its gallery, in the design flyout and in "Choose Theme":
// the two flanks of the themed bar background's ridge side by side over the button face.
#include "src/imaging/LtUserMemBitmap.h"

// A 24-bit band of the height, as wide as both flanks; null when the ridge cannot be built.
Kernel::CPtr<LtUserMemBitmap> RenderDesignBand(int height);
