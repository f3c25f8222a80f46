#pragma once
// Shadow: a soft drop shadow of one size drawn to the right of and below a rectangle.
#include "src/imaging/LtUserMemBitmap.h"

#include <vector>

class Shadow {
public:
    Shadow() = default;
    explicit Shadow(int size) { SetSize(size); }

    void SetSize(int size);
    int GetSize() const { return m_size; }
    // Draws both strips, offset by the size, inside clip, on a 24 or 32-bit bitmap.
    void Draw(const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap) const;
    void DrawRightStrip(const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap) const;
    void DrawBottomStrip(const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap) const;

private:
    // Opacity of a pixel at distance d (0 = the edge) from the rectangle, at position p along the
    // strip's start ramp.
    int Opacity(int across, int along) const;
    void DrawArea(const CRect& area, const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap) const;

    int m_size = 0;
    // Opacity from the rectangle's edge (index 0) outwards, 0..255.
    std::vector<int> m_ramp;
};
