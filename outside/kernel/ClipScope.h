#pragma once
// ClipScope: sets a bitmap's clip rectangle for as long as it lives and then puts back the one
// it replaced, so every way out of a pixel routine leaves the caller's clip as it was.
#include "outside/kernel/BaseBitmap.h"

namespace Kernel {

class ClipScope {
public:
    ClipScope(CBaseBitmap& bitmap, const CRect& clip) : m_bitmap(bitmap), m_previous(bitmap.SetClipRect(clip)) {}
    ~ClipScope() { m_bitmap.SetClipRect(m_previous); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    CBaseBitmap& m_bitmap;
    CRect m_previous;
};

} // namespace Kernel
