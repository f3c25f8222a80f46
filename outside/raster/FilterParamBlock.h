#pragma once
// FilterParamBlock: the arguments of one effect filter run through CEffectFilter::Do. The
// filters of this library work in place: the source is null or the destination itself, and they
// change the destination rectangle, or the destination's clip rectangle when it is empty.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <functional>

namespace Kernel {
class CBaseBitmap;
}

struct FilterParamBlock {
    Kernel::CBaseBitmap* destination = nullptr;
    Kernel::CBaseBitmap* source = nullptr;
    // The words, the mask rectangle and the colour are kept at their initial values by every
    // caller; filters that take a mask or a background colour read them.
    DWORD flags = 0;
    DWORD mode = 0;
    CRect maskRect;
    CRect sourceRect;
    CRect destinationRect;
    DWORD channel = 0;
    DWORD option = 0;
    COLORREF background = 0xFFFFFF;
    DWORD reserved = 0;
    // Asked between rows by the engine's filters: true stops the run. Without one they ask
    // their progress object.
    std::function<bool()> abort;
};
