/*
 * Run takes the areas in the order they were added and corrects the bitmap in place, through
 * CorrectEllipse for rectangles and CorrectRegion for points. Both leave the decision about a
 * pixel to the same dominance test. Later areas see the pixels as earlier ones left them, so a
 * point on an already corrected pixel may find nothing to grow from.
 */
#include "outside/raster/RedEyeParams.h"

#include <algorithm>

// The filter holds its own copy of the parameters, so areas added afterwards do not reach it.
CEffectFilter* CRedEyeParams::CreateFilter() const
{
    return new CRedEyeFilter(*this);
}

namespace {

// Lowers red to the mean of green and blue where it dominates.
inline void Correct(BYTE* pixel, const PixelLayout& layout)
{
    const int red = pixel[layout.red], green = pixel[layout.green], blue = pixel[layout.blue];
    // Red 200, green 60, blue 71: 800 > 393, so red becomes 132 / 2 = 66.
    if (CRedEyeFilter::IsRedDominant(red, green, blue))
        pixel[layout.red] = static_cast<BYTE>((green + blue + 1) / 2);
}

} // namespace

int CRedEyeFilter::Run(Kernel::CBaseBitmap& bitmap, const CRect& area)
{
    const auto& areas = m_params.GetAreas();
    // Progress is counted in areas, not bitmap rows, so a stop request takes effect between areas
    // and those already corrected stay changed.
    BeginRows(static_cast<int>(areas.size()));
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].isRect)
            CorrectEllipse(bitmap, area, areas[i].rect);
        else
            CorrectRegion(bitmap, area, areas[i].point);
        if (!RowsDone(static_cast<int>(i) + 1))
            return kFilterCancelled;
    }
    return kFilterDone;
}

void CRedEyeFilter::CorrectEllipse(Kernel::CBaseBitmap& bitmap, const CRect& clip, const CRect& rect) const
{
    CRect normal = rect;
    // Corners given in reverse order would otherwise make the intersection empty. Past the empty
    // test below, both sides are at least 1, so neither radius is zero.
    normal.NormalizeRect();
    const CRect inside = normal & clip;
    if (inside.IsRectEmpty())
        return;
    const PixelLayout layout = LayoutOf(bitmap);
    // The ellipse comes from the whole rectangle, not the clipped one, so clipping cuts it without
    // reshaping it.
    const double centreX = (normal.left + normal.right) / 2.0, centreY = (normal.top + normal.bottom) / 2.0;
    const double radiusX = normal.Width() / 2.0, radiusY = normal.Height() / 2.0;
    for (int y = inside.top; y < inside.bottom; ++y) {
        // For a 4 by 4 rectangle the first row has dy = -0.75 and reach 0.4375; columns at dx =
        // 0.75 fail (0.5625) and those at 0.25 pass, so only the middle two are corrected.
        const double dy = (y + 0.5 - centreY) / radiusY;
        const double reach = 1.0 - dy * dy;
        if (reach < 0.0)
            continue;
        BYTE* row = bitmap.Row(y);
        for (int x = inside.left; x < inside.right; ++x) {
            const double dx = (x + 0.5 - centreX) / radiusX;
            if (dx * dx <= reach)
                Correct(row + static_cast<std::ptrdiff_t>(x) * layout.bytes, layout);
        }
    }
}

void CRedEyeFilter::CorrectRegion(Kernel::CBaseBitmap& bitmap, const CRect& clip, CPoint seed) const
{
    // A 1000 by 600 bitmap gives 30, and thus a window 61 pixels wide; a 200 by 200 one gives the
    // minimum of 16.
    const int half = std::max(16, std::min(bitmap.Width(), bitmap.Height()) / 20);
    const CRect window = CRect(seed.x - half, seed.y - half, seed.x + half + 1, seed.y + half + 1) & clip;
    if (!window.PtInRect(seed))
        return;
    const PixelLayout layout = LayoutOf(bitmap);
    const auto pixelAt = [&](int x, int y) { return bitmap.Row(y) + static_cast<std::ptrdiff_t>(x) * layout.bytes; };
    const auto dominant = [&](int x, int y) {
        const BYTE* p = pixelAt(x, y);
        return IsRedDominant(p[layout.red], p[layout.green], p[layout.blue]);
    };
    if (!dominant(seed.x, seed.y))
        return;
    // Pixels are marked when first reached, and corrected when taken from the stack, after
    // which they are never looked at again.
    std::vector<bool> reached(static_cast<std::size_t>(window.Width()) * window.Height(), false);
    // The marks are indexed relative to the window, so callers must test PtInRect first. They also
    // guarantee an end: with green + blue = 1 a corrected red of 1 still counts as dominant (4 >
    // 3).
    const auto mark = [&](int x, int y) {
        reached[static_cast<std::size_t>(y - window.top) * window.Width() + (x - window.left)] = true;
    };
    const auto isReached = [&](int x, int y) {
        return reached[static_cast<std::size_t>(y - window.top) * window.Width() + (x - window.left)];
    };
    std::vector<CPoint> pending{seed};
    mark(seed.x, seed.y);
    while (!pending.empty()) {
        const CPoint at = pending.back();
        pending.pop_back();
        for (const CPoint step : {CPoint(1, 0), CPoint(-1, 0), CPoint(0, 1), CPoint(0, -1)}) {
            const CPoint next(at.x + step.x, at.y + step.y);
            if (window.PtInRect(next) && !isReached(next.x, next.y) && dominant(next.x, next.y)) {
                mark(next.x, next.y);
                pending.push_back(next);
            }
        }
        Correct(pixelAt(at.x, at.y), layout);
    }
}
