/*
 * Works in three progress stages: Apply samples colours at jittered grid sites, then DrawCells
 * fills the Voronoi cells and strokes their borders. No pixel is written until the sites are
 * complete, so each colour comes from the picture and not from a cell already drawn. Sites and
 * colours are parallel vectors, and cell i is painted with colour i, so neither may be reordered
 * or filtered alone. DrawCells works on the bitmap it is given, the destination itself or a copy
 * of the area, and puts the saved alpha back last.
 */
#include "src/drawengine/CStainedGlassFilter.h"

#include "outside/2d/O2DVoronoi.h"
#include "outside/gdi/RenderContext.h"
#include "outside/raster/ProgressSplit.h"
#include "platform/core/Random.h"
#include "src/drawengine/CMemoryBitmap.h"

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

// A cell border in drawing coordinates, its upper point (then its left one) first, so a side
// two cells share is the same key from both.
using Edge = std::pair<std::pair<LONG, LONG>, std::pair<LONG, LONG>>;

// The points are compared as (y, x) but stored as (x, y). Borders from (750, 0) to (0, 750) and
// from (0, 750) to (750, 0) both come out with (750, 0) first, so the set in DrawCells holds them
// once.
Edge MakeEdge(const POINT& a, const POINT& b)
{
    const std::pair<LONG, LONG> first(a.y, a.x), second(b.y, b.x);
    const bool ordered = first <= second;
    const POINT& p = ordered ? a : b;
    const POINT& q = ordered ? b : a;
    return Edge({p.x, p.y}, {q.x, q.y});
}

// The alpha bytes of a 32-bit bitmap, kept while the cells are drawn over it.
std::vector<BYTE> SaveAlpha(const Kernel::CBaseBitmap& bitmap)
{
    std::vector<BYTE> alpha;
    // An empty result tells RestoreAlpha there is nothing to put back; otherwise there is one byte
    // per pixel, row by row from y = 0, the order RestoreAlpha reads them in.
    if (bitmap.GetBitsPerPixel() != 32)
        return alpha;
    alpha.reserve(std::size_t(bitmap.Width()) * bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            alpha.push_back(bitmap.Row(y)[4 * x + 3]);
    return alpha;
}

void RestoreAlpha(Kernel::CBaseBitmap& bitmap, const std::vector<BYTE>& alpha)
{
    if (alpha.empty())
        return;
    const BYTE* from = alpha.data();
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.Row(y)[4 * x + 3] = *from++;
}

} // namespace

int CStainedGlassFilter::Apply(FilterParamBlock& block)
{
    if (IsOff())
        return kApplyDone;
    Kernel::CBaseBitmap* bitmap = block.destination;
    // A cell size below 1 would never leave the site loops.
    if (!bitmap || !bitmap->HasConsistentPixels() || m_cellSize < 1 ||
        (bitmap->GetBitsPerPixel() != 24 && bitmap->GetBitsPerPixel() != 32))
        return kApplyUnusable;
    const int width = bitmap->Width(), height = bitmap->Height(), bytes = bitmap->GetBitsPerPixel() / 8;
    CRect area = block.destinationRect.IsRectEmpty() ? CRect(0, 0, width, height) : block.destinationRect;
    area &= CRect(0, 0, width, height);
    if (area.IsRectEmpty())
        return kApplyDone;
    const ProgressSplit split(GetProgress(), 3);

    split.Stage(0);
    std::vector<O2DDblPoint> sites;
    std::vector<COLORREF> colours;
    LvSrand(1);
    StartProgress(area.Height());
    const bool rgb = bitmap->GetColourOrder() == Kernel::kColourOrderRGB;
    for (long long y = area.top; y < area.bottom; y += m_cellSize) {
        for (long long x = area.left; x < area.right; x += m_cellSize) {
            // One random number shifts both x and y. With a cell size of 40 a draw of 16384 gives
            // 16384 * 20 / 32767 = 10, so the grid point (80, 40) becomes (90, 50); a cell size of
            // 1 gives no shift. The draw comes before the bounds test, so skipped sites use up a
            // number too.
            const long long jitter = (long long)LvRand() * (m_cellSize / 2) / 32767;
            const long long sx = x + jitter, sy = y + jitter;
            if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                continue;
            const BYTE* pixel = bitmap->Row(int(sy)) + sx * bytes;
            sites.emplace_back(double(sx), double(sy));
            colours.push_back(RGB(pixel[rgb ? 0 : 2], pixel[1], pixel[rgb ? 2 : 0]));
        }
        StepProgress();
        if (AbortRequested(block))
            return kApplyAborted;
    }
    if (sites.size() <= 1)
        return kApplyDone;
    if (area == CRect(0, 0, width, height))
        return DrawCells(*bitmap, sites, colours, block, split);
    // The cells and their lead are drawn on a copy of the area alone, so nothing outside it
    // changes, and laid back in.
    const Kernel::CPtr<CMemoryBitmap> part = new CMemoryBitmap;
    if (!part->Create(area.Width(), area.Height(), bitmap->GetBitsPerPixel(), bitmap->GetColourOrder(),
                      Kernel::kOriginTopLeft))
        return kApplyUnusable;
    // The copy needs the area's pixels first: DrawCells takes the alpha from its target, and after
    // an abort the cells not reached still show the picture.
    part->BitBlt(0, 0, area.Width(), area.Height(), bitmap, area.left, area.top);
    for (O2DDblPoint& site : sites) {
        site.x -= area.left;
        site.y -= area.top;
    }
    const int result = DrawCells(*part, sites, colours, block, split);
    bitmap->BitBlt(area.left, area.top, area.Width(), area.Height(), part.GetPtr(), 0, 0);
    return result;
}

int CStainedGlassFilter::DrawCells(Kernel::CBaseBitmap& target, std::vector<O2DDblPoint>& sites,
                                   const std::vector<COLORREF>& colours, FilterParamBlock& block,
                                   const ProgressSplit& split)
{
    Kernel::CBaseBitmap* bitmap = &target;
    const int width = target.Width(), height = target.Height();
    OrvelGDI::CBitmapRC context(1);
    if (!context.CreateFromBaseBitmap(*bitmap))
        return kApplyUnusable;
    const std::vector<BYTE> alpha = SaveAlpha(*bitmap);
    context.PushWorldTransform(O2DLtGeneral(1.0 / kSubpixels, 0, 0, 0, 1.0 / kSubpixels, 0));

    split.Stage(1);
    const O2DVoronoi voronoi(std::move(sites), O2DDblRect(0, 0, width, height));
    StartProgress(voronoi.GetSiteCount());
    std::set<Edge> edges;
    bool aborted = false;
    std::vector<POINT> polygon;
    for (int i = 0; i < voronoi.GetSiteCount() && !aborted; ++i) {
        const std::vector<O2DDblPoint> cell = voronoi.GetCell(i);
        polygon.clear();
        // A corner at 10.5 becomes 7875. Rounding to whole units helps the corners two neighbours
        // compute for one border meet in the same integers, which the edge set needs to match
        // them.
        for (const O2DDblPoint& corner : cell)
            polygon.push_back(POINT{LONG(std::lround(corner.x * kSubpixels)), LONG(std::lround(corner.y * kSubpixels))});
        if (!polygon.empty())
            polygon.push_back(polygon.front());
        for (std::size_t k = 0; k + 1 < polygon.size(); ++k)
            if (polygon[k].x != polygon[k + 1].x || polygon[k].y != polygon[k + 1].y)
                edges.insert(MakeEdge(polygon[k], polygon[k + 1]));
        OrvelGDI::CFillSolid fill(colours[i]);
        OrvelGDI::CTransparencyFlat opaque(255);
        OrvelGDI::CGDIBrush brush;
        brush.Set(&fill, &opaque);
        context.PushBrush(brush);
        context.FillPolygon(polygon.data(), int(polygon.size()));
        context.PopBrush();
        StepProgress();
        aborted = AbortRequested(block);
    }

    split.Stage(2);
    // Lead waits until the cells are filled, as a later fill would cover the half of a line lying
    // in its cell.
    if (!aborted && m_leadWidth > 0) {
        OrvelGDI::CFillSolid black(RGB(0, 0, 0));
        OrvelGDI::CTransparencyFlat opaque(255);
        OrvelGDI::CGDIPen pen;
        // A lead width of 5 gives 5 * 0.5 * 750 = 1875 units, 2.5 pixels after the world
        // transform.
        pen.Set(&black, &opaque, m_leadWidth * 0.5 * kSubpixels);
        context.PushPen(pen);
        StartProgress(int(edges.size()));
        for (const Edge& edge : edges) {
            context.DrawLine(POINT{edge.first.first, edge.first.second}, POINT{edge.second.first, edge.second.second});
            StepProgress();
            if (AbortRequested(block)) {
                aborted = true;
                break;
            }
        }
        context.PopPen();
    }
    EndProgress();
    // This runs after an abort too, so the cells drawn so far are kept. It overwrites the target's
    // pixels, so the alpha can only be restored after it.
    context.CopyToBaseBitmap(*bitmap);
    context.PopWorldTransform();
    RestoreAlpha(*bitmap, alpha);
    return aborted ? kApplyAborted : kApplyDone;
}
