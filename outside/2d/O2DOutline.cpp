/*
 * Collects figures, each a run of points, and measures, moves and hit-tests them together. Points
 * are copied in, and Transform changes them in place, so later boxes and tests see the moved
 * outline. IsPointInRegion sums one winding number over all figures.
 */
#include "outside/2d/O2DOutline.h"

#include "outside/2d/O2DLt.h"

#include <algorithm>

void O2DOutline::Add(const O2DDblPoint* points, int count)
{
    // Empty input adds no figure.
    if (points == nullptr || count <= 0)
        return;
    m_figures.emplace_back(points, points + count);
}

void O2DOutline::Add(const O2DOutline& other)
{
    // A copy first: other may be this outline.
    const std::vector<Figure> figures = other.m_figures;
    m_figures.insert(m_figures.end(), figures.begin(), figures.end());
}

O2DDblRect O2DOutline::GetBBox() const
{
    // The flag keeps the zero-initialised box from pulling the origin into the result; an outline
    // without points returns that zero box.
    bool any = false;
    O2DDblRect box;
    for (const Figure& figure : m_figures)
        for (const O2DDblPoint& p : figure) {
            if (!any) {
                box = O2DDblRect(p.x, p.y, p.x, p.y);
                any = true;
                continue;
            }
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
    return box;
}

void O2DOutline::Transform(const O2DLtBase& transform)
{
    for (Figure& figure : m_figures)
        for (O2DDblPoint& p : figure)
            transform.ApplyTo(p.x, p.y);
}

namespace O2DGeometry {

bool IsPointInRegion(const O2DOutline& outline, const O2DDblPoint& point)
{
    int winding = 0;
    for (int f = 0; f < outline.GetFigureCount(); ++f) {
        const O2DOutline::Figure& figure = outline.GetFigure(f);
        const std::size_t count = figure.size();
        for (std::size_t i = 0; i < count; ++i) {
            const O2DDblPoint& a = figure[i];
            // The wrap-around joins the last point to the first, so figures need not repeat their
            // start.
            const O2DDblPoint& b = figure[(i + 1) % count];
            // Edges are half-open in y, so a vertex on the ray is counted once.
            const bool up = a.y <= point.y && b.y > point.y;
            const bool down = b.y <= point.y && a.y > point.y;
            // Horizontal edges satisfy neither test and drop out here.
            if (!up && !down)
                continue;
            // Which side of the edge the point lies: positive when left of a -> b.
            const double side = (b.x - a.x) * (point.y - a.y) - (point.x - a.x) * (b.y - a.y);
            // In the square (0,0), (10,0), (10,10), (0,10), the point (5,5) has side 50 on the
            // rising edge and adds one; the falling edge also gives 50 and adds nothing.
            if (up && side > 0)
                ++winding;
            else if (down && side < 0)
                --winding;
        }
    }
    // A nested figure wound the opposite way cancels to 0 and makes a hole; one wound the same way
    // stays filled.
    return winding != 0;
}

} // namespace O2DGeometry
