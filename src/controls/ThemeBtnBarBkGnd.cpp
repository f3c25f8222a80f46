/*
 * Paints a bar's background into a 24-bit bitmap that the caller keeps: a vertical gradient first,
 * the glow over it, then the bevel at the edges asked for. Render drives this and takes its two
 * 32-bit overlays from BuildGlow and BuildEdgePiece, which each keep the last piece they built and
 * reuse it while the size stays the same. The glow comes from one image shared by the renderers,
 * or from DrawGlow when that image is missing. An overlay that cannot be created is left out, and
 * without a target nothing is painted.
 */
#include "src/controls/ThemeBtnBarBkGnd.h"

#include <algorithm>
#include <cmath>

#include "outside/2d/O2DLt.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/imaging/BitmapFill.h"
#include "outside/kernel/PixelMath.h"
#include "src/imaging/TransformBlit.h"

namespace {

// Straight-alpha over-blend of a 32-bit source area onto a 24-bit target at (x, y).
void Blend32Onto24(LtUserMemBitmap* target, int x, int y, const LtUserMemBitmap* source, const CRect& from)
{
    // Both bitmaps are clipped pixel by pixel, so the area may hang over an edge: with x = -3 the
    // first three columns are skipped and the fourth lands in column 0.
    for (int row = from.top; row < from.bottom; ++row) {
        const int ty = y + row - from.top;
        if (ty < 0 || ty >= target->GetHeight() || row < 0 || row >= source->GetHeight())
            continue;
        const BYTE* in = source->GetScanLine(row);
        BYTE* out = target->GetScanLine(ty);
        for (int column = from.left; column < from.right; ++column) {
            const int tx = x + column - from.left;
            if (tx < 0 || tx >= target->GetWidth() || column < 0 || column >= source->GetWidth())
                continue;
            const BYTE* p = in + column * 4;
            if (p[3] != 0)
                BlendPixel(out + tx * 3, p[0], p[1], p[2], p[3]);
        }
    }
}

Kernel::CPtr<LtUserMemBitmap> NewBitmap(int width, int height, int bits)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    if (width <= 0 || height <= 0 || !bitmap->Create(CSize(width, height), bits, Kernel::kColourOrderBGR, 1))
        return nullptr;
    return bitmap;
}

Kernel::CPtr<LtUserMemBitmap>& SharedGlowImage()
{
    static Kernel::CPtr<LtUserMemBitmap> image;
    return image;
}

} // namespace

ThemeBtnBarBkGnd::ThemeBtnBarBkGnd()
{
    static const bool loaded = [] {
        // Runs once, at the first construction, and is not tried again after a failure. The shared
        // pointer then stays null and BuildGlow draws an ellipse instead; an image that is not
        // 32-bit counts as a failure too.
        Kernel::CPtr<LtUserMemBitmap> image(new LtUserMemBitmap);
        if (image->LoadResourceImage(GetLocResourceHandle(), GlowImageId, u"PNG", 32) == 1 &&
            image->GetBitsPerPixel() == 32)
            SharedGlowImage() = image;
        return true;
    }();
    (void)loaded;
}

LtUserMemBitmap* ThemeBtnBarBkGnd::GetGlowImage()
{
    return SharedGlowImage().GetPtr();
}

void ThemeBtnBarBkGnd::Render(const CRect& rect, BOOL leftEdge, BOOL rightEdge, COLORREF top, COLORREF bottom,
                              COLORREF glow, Kernel::CPtr<LtUserMemBitmap>& target)
{
    // Only the size is compared. A caller that wants other colours or edges at the same size has
    // to clear the target first.
    if (target && target->GetWidth() == rect.Width() && target->GetHeight() == rect.Height())
        return;
    target = NewBitmap(rect.Width(), rect.Height(), 24);
    if (!target)
        return;
    FillGradient24(target.GetPtr(), rect, top | 0xFF000000, bottom | 0xFF000000);
    CRect leftFlank, rightFlank;
    Kernel::CPtr<LtUserMemBitmap> piece;
    if (leftEdge || rightEdge)
        piece = BuildEdgePiece(rect.Height(), leftFlank, rightFlank);
    CRect drawn;
    // The first row of drawn lands on row 0, which moves the lower half of the glow up to the top
    // of the bar. At height 40 drawn starts at row 18, so rows 18 to 39 cover target rows 0 to 21.
    if (Kernel::CPtr<LtUserMemBitmap> halo = BuildGlow(CSize(rect.Width(), rect.Height()), glow, drawn))
        Blend32Onto24(target.GetPtr(), 0, rect.top, halo.GetPtr(), drawn);
    if (piece && leftEdge)
        Blend32Onto24(target.GetPtr(), 0, 0, piece.GetPtr(), leftFlank);
    if (piece && rightEdge) {
        Blend32Onto24(target.GetPtr(), rect.right - rightFlank.Width(), rect.top, piece.GetPtr(), rightFlank);
        // The shadow line goes on last because it covers the final column of the flank just
        // blended.
        const CRect line(rect.right - 1, rect.top + 3, rect.right, rect.bottom - 3);
        FillRect24(target.GetPtr(), &line, GetSysColor(COLOR_BTNSHADOW));
    }
}

Kernel::CPtr<LtUserMemBitmap> ThemeBtnBarBkGnd::BuildEdgePiece(int height, CRect& leftEdge, CRect& rightEdge)
{
    // m_edgeSize stands for a finished piece only: it is zeroed before the pixels are filled and
    // set after, so a failed build is tried again at the next call.
    if (!m_edgePiece || m_edgeSize != CSize(EdgePieceWidth, height)) {
        m_edgePiece = NewBitmap(EdgePieceWidth, height, 32);
        m_edgeSize = CSize(0, 0);
        if (!m_edgePiece)
            return nullptr;
        // A soft ridge: light falls from the upper left, so the left flank is lit and the right
        // one shaded, both fading out over the bevel's radius of 6 pixels.
        constexpr int radius = 6;
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        for (int y = 0; y < height; ++y) {
            BYTE* row = m_edgePiece->GetScanLine(y);
            for (int x = 0; x < EdgePieceWidth; ++x) {
                BYTE* p = row + x * 4;
                const int distance = x - EdgeRidgeColumn;
                if (distance == 0) {
                    p[0] = GetBValue(face), p[1] = GetGValue(face), p[2] = GetRValue(face), p[3] = 255;
                    continue;
                }
                const int reach = std::abs(distance);
                // Integer steps: reach 1 gives 153 * 6 / 7 = 131, reach 6 gives 21, and from 7 on
                // the pixel is clear. That leaves columns 4 to 16 visible, with the ridge at 10.
                const int alpha = reach > radius ? 0 : 153 * (radius + 1 - reach) / (radius + 1);
                const BYTE shade = distance < 0 ? 0xFF : 0x2A;
                p[0] = p[1] = p[2] = shade;
                p[3] = static_cast<BYTE>(alpha);
            }
        }
        m_edgeSize = CSize(EdgePieceWidth, height);
        GetAlphaBounds32(m_edgePiece.GetPtr(), m_edgeBounds);
    }
    // Neither flank includes the ridge column. The shaded columns to its right serve the bar's
    // left edge, the lit ones to its left the right edge.
    leftEdge = CRect(EdgeRidgeColumn + 1, 0, m_edgeBounds.right, height);
    rightEdge = CRect(m_edgeBounds.left, 0, EdgeRidgeColumn, height);
    return m_edgePiece;
}

Kernel::CPtr<LtUserMemBitmap> ThemeBtnBarBkGnd::BuildGlow(CSize size, COLORREF glow, CRect& drawn)
{
    // The ellipse is a fifth wider and a tenth taller than the bar, centred across it and level
    // with its bottom. A size of 100 by 40 gives 120 by 44 at left -10, top -4.
    const int width = size.cx + RoundToInt(0.2 * size.cx);
    const int height = size.cy + RoundToInt(0.1 * size.cy);
    const int left = (size.cx - width) / 2;
    const int top = size.cy - height;
    // Set before the cache test because the caller needs the area for a cached glow too.
    drawn = CRect(0, top + height / 2, size.cx, size.cy);
    if (m_glow && m_glowSize == size)
        return m_glow;
    m_glow = NewBitmap(size.cx, size.cy, 32);
    m_glowSize = CSize(0, 0);
    if (!m_glow)
        return nullptr;
    if (LtUserMemBitmap* image = GetGlowImage()) {
        const CRect from(0, 0, image->GetWidth(), image->GetHeight()), to(0, 0, size.cx, size.cy);
        TransformCopy32(m_glow.GetPtr(), to, image,
                        O2DLtScale(static_cast<double>(from.Width()) / to.Width(),
                                   static_cast<double>(from.Height()) / to.Height()),
                        ShrinkFilterOptions(from, to));
    } else {
        DrawGlow(glow, CRect(left, top, left + width, top + height));
    }
    m_glowSize = size;
    return m_glow;
}

void ThemeBtnBarBkGnd::DrawGlow(COLORREF glow, const CRect& ellipse)
{
    // Through 26, 85 and 60 from the ellipse's top to its bottom.
    const int left = ellipse.left, top = ellipse.top, width = ellipse.Width(), height = ellipse.Height();
    const CSize size(m_glow->GetWidth(), m_glow->GetHeight());
    const double cx = left + width / 2.0, cy = top + height / 2.0;
    const double rx = width / 2.0, ry = height / 2.0;
    // Pixels are sampled at their centres. For a bar 40 high the ellipse runs from -4 to 40: row
    // 18 has t = 22.5 / 44 and a level of 84, row 39 a level of 61, so the half that Render uses
    // fades downwards.
    for (int y = 0; y < size.cy; ++y) {
        BYTE* row = m_glow->GetScanLine(y);
        const double t = std::clamp((y + 0.5 - top) / std::max(height, 1), 0.0, 1.0);
        const double level = t < 0.5 ? 26 + (85 - 26) * (t / 0.5) : 85 + (60 - 85) * ((t - 0.5) / 0.5);
        for (int x = 0; x < size.cx; ++x) {
            BYTE* p = row + x * 4;
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            const bool inside = dx * dx + dy * dy <= 1.0;
            p[0] = GetBValue(glow), p[1] = GetGValue(glow), p[2] = GetRValue(glow);
            p[3] = inside ? static_cast<BYTE>(RoundToInt(level)) : 0;
        }
    }
}
