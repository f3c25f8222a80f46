#pragma once
// CPatchFinder: what finds the patch of a bitmap that best matches a target rectangle, for the
// blemish repair to borrow texture from.
#include "platform/core/Geometry.h"

namespace Kernel {
class CBaseBitmap;
}

class CPatchFinder {
public:
    virtual ~CPatchFinder() = default;
    // The best patch of the target's size, or (0, 0, 0, 0) when there is none.
    virtual CRect FindPatch(const Kernel::CBaseBitmap& bitmap, const CRect& target) = 0;
};
