#include "src/views/ModeDrawing.h"

#include "src/imaging/BitmapFill.h"

#include <array>

namespace {

// The four bands in the order they are filled, each with the index of its colour.
struct Band {
    CRect rect;
    int colour;
};

std::array<Band, 4> BevelBands(const CRect& outer, CSize edge)
{
    const CRect top(outer.left, outer.top, outer.right, outer.top + edge.cy);
    const CRect bottom(outer.left, outer.bottom - edge.cy, outer.right, outer.bottom);
    const CRect left(outer.left, outer.top + edge.cy, outer.left + edge.cx, outer.bottom - edge.cy);
    const CRect right(outer.right - edge.cx, outer.top + edge.cy, outer.right, outer.bottom - edge.cy);
    return {Band{left, 0}, Band{top, 0}, Band{right, 1}, Band{bottom, 1}};
}

template <typename Fill>
void FillBevelBands(const CRect& outer, CSize edge, const CRect& clip, Fill fill)
{
    for (const Band& band : BevelBands(outer, edge)) {
        CRect visible;
        if (visible.IntersectRect(&band.rect, &clip))
            fill(visible, band.colour);
    }
}

} // namespace

void DrawBevelBorder(const CRect& outer, CSize edge, COLORREF first, COLORREF second, const CRect& clip,
                     LtUserMemBitmap* destination)
{
    if (destination == nullptr)
        return;
    FillBevelBands(outer, edge, clip, [&](const CRect& rect, int colour) {
        FillRect24(destination, &rect, colour == 0 ? first : second);
    });
}

void DrawBevelBorderBlend(const CRect& outer, CSize edge, AlphaColorRef first, AlphaColorRef second,
                          const CRect& clip, LtUserMemBitmap* destination)
{
    if (destination == nullptr)
        return;
    FillBevelBands(outer, edge, clip, [&](const CRect& rect, int colour) {
        BlendFillRect24(destination, rect, colour == 0 ? first : second);
    });
}
