/*
 * Draws text and bevelled borders into a 24-bit bitmap, clipped to a given rectangle. Text is made
 * of ready glyph bitmaps that are placed one by one, on one line or wrapped at word limits, and
 * blended by their alpha. With no destination the text is only measured, by the same path, so
 * measured and drawn places agree. Both border functions share one division into four bands and
 * differ only in how a band is filled.
 */
#include "src/views/ModeDrawing.h"

#include "outside/2d/O2DLt.h"
#include "src/controls/CachedText.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"

#include <cmath>

#include <array>

namespace {

// The four bands in the order they are filled, each with the index of its colour.
struct Band {
    CRect rect;
    int colour;
};

// Top and bottom take the full width and the sides fit between them, so the bands do not overlap
// while the edges fit in the rectangle. An outer rectangle of 100 by 50 at the origin with edge 2
// by 3 gives a left band from (0, 3) to (2, 47) and a top band from (0, 0) to (100, 3).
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
        // An empty intersection is skipped, so fill gets no empty rectangle, even for an edge of
        // 0.
        if (visible.IntersectRect(&band.rect, &clip))
            fill(visible, band.colour);
    }
}

// Half the difference, rounded to the nearest with ties to even; 0 when the text does not fit.
int CentringOffset(int target, int text)
{
    // Differences of 3 and 5 both give 2, as 1.5 and 2.5 each go to the even neighbour.
    return text < target ? static_cast<int>(std::nearbyint((target - text) / 2.0)) : 0;
}

void AddCovered(CRect& covered, const CRect& cell)
{
    if (covered.IsRectEmpty())
        covered = cell;
    else
        covered.UnionRect(&covered, &cell);
}

// The glyph's pixels inside the cell and the clip, blended by the glyph's alpha.
void BlendGlyph(LtUserMemBitmap* destination, LtUserMemBitmap* glyph, const CRect& cell, const CRect& clip)
{
    const CRect glyphRect(cell.left, cell.top, cell.left + glyph->GetWidth(), cell.top + glyph->GetHeight());
    CRect visible;
    // The cell can be taller than its glyph, so the glyph's own rectangle limits the area too and
    // no pixel outside the bitmap is read.
    if (!visible.IntersectRect(&cell, &clip) || !visible.IntersectRect(&visible, &glyphRect))
        return;
    // The translation leads from destination to glyph: the pixel at cell.left + 3, cell.top reads
    // glyph pixel (3, 0).
    TransformBlend32To24(destination, visible, glyph, O2DLtTranslate(-cell.left, -cell.top), ShrinkFilterOptions());
}

} // namespace

CRect DrawBitmapText(CRect& covered, const CachedText* text, const CRect& target, BOOL centreHorizontally,
                     BOOL centreVertically, BOOL wrap, const CRect& clip, LtUserMemBitmap* destination)
{
    covered.SetRectEmpty();
    if (text == nullptr || text->GetGlyphCount() == 0)
        return covered;
    const CSize extent = text->GetExtent();
    const int x = centreHorizontally ? CentringOffset(target.Width(), extent.cx) : 0;
    const int y = centreVertically ? CentringOffset(target.Height(), extent.cy) : 0;
    const int count = text->GetGlyphCount();

    if (!wrap) {
        // An unwrapped line is not cut at the target's right edge; only the clip limits what is
        // drawn, while covered takes in the full cells.
        CRect cell = target;
        for (int i = 0; i < count; ++i) {
            LtUserMemBitmap* glyph = text->GetGlyph(i);
            cell.right = cell.left + glyph->GetWidth();
            CRect moved = cell;
            moved.OffsetRect(x, y);
            AddCovered(covered, moved);
            if (destination != nullptr)
                BlendGlyph(destination, glyph, moved, clip);
            cell.left = cell.right;
        }
        return covered;
    }

    // Lines break between the text's words and blanks, never inside a word: a word wider than
    // the target stays on its line, and the first word never moves down.
    const int lineHeight = extent.cy;
    // A text wider than the target has offset 0, so its wrapped lines start at the left edge.
    int penX = x;
    int penY = y;
    for (int first = 0; first < count;) {
        const int token = text->GetCharacterToken(first);
        int end = first + 1;
        // Neighbouring characters with the same token index form one piece, which is placed as a
        // whole.
        while (end < count && text->GetCharacterToken(end) == token)
            ++end;
        const CSize piece = text->GetTokenExtent(token);
        // With a target 100 wide and the pen at 70, a piece of 40 would end at 110, so it moves to
        // the next line and leaves the pen at 40.
        if (first > 0 && penX + piece.cx > target.Width()) {
            penY += lineHeight;
            penX = x;
            // A blank that does not fit ends its line rather than starting the next one.
            if (text->GetText()[first] == u' ') {
                first = end;
                continue;
            }
        }
        int left = target.left + penX;
        for (int i = first; i < end; ++i) {
            LtUserMemBitmap* glyph = text->GetGlyph(i);
            const CRect cell(left, target.top + penY, left + glyph->GetWidth(), target.top + penY + lineHeight);
            AddCovered(covered, cell);
            CRect inside;
            // A glyph that is not wholly inside the target is left out rather than cut, but its
            // cell still counts in covered, so a caller can tell that the text did not fit.
            if (destination != nullptr && inside.IntersectRect(&cell, &target) && inside == cell)
                BlendGlyph(destination, glyph, cell, clip);
            left = cell.right;
        }
        penX += piece.cx;
        first = end;
    }
    return covered;
}

void DrawBevelBorder(const CRect& outer, CSize edge, COLORREF first, COLORREF second, const CRect& clip,
                     LtUserMemBitmap* destination)
{
    if (destination == nullptr)
        return;
    // The first colour goes to the left and top, the second to the right and bottom.
    FillBevelBands(outer, edge, clip, [&](const CRect& rect, int colour) {
        FillRect24(destination, &rect, colour == 0 ? first : second);
    });
}

void DrawBevelBorderBlend(const CRect& outer, CSize edge, AlphaColorRef first, AlphaColorRef second,
                          const CRect& clip, LtUserMemBitmap* destination)
{
    if (destination == nullptr)
        return;
    // Blending relies on the bands not overlapping: a corner pixel in two bands would be blended
    // twice and stand out.
    FillBevelBands(outer, edge, clip, [&](const CRect& rect, int colour) {
        BlendFillRect24(destination, rect, colour == 0 ? first : second);
    });
}
