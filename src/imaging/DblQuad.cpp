/*
 * Derives anchor points, side lengths and a tolerant comparison from the four vertices of a
 * quadrilateral.
 */
#include "src/imaging/DblQuad.h"

#include <cmath>

namespace {

O2DDblPoint Midpoint(const O2DDblPoint& first, const O2DDblPoint& second)
{
    return O2DDblPoint(first.x + (second.x - first.x) / 2, first.y + (second.y - first.y) / 2);
}

double Distance(const O2DDblPoint& first, const O2DDblPoint& second)
{
    return std::hypot(second.x - first.x, second.y - first.y);
}

} // namespace

O2DDblPoint DblQuad::GetAnchor(int index) const
{
    // Each anchor as the midpoint of two vertices; a corner is its vertex with itself.
    static constexpr int kEnds[9][2] = {{3, 3}, {3, 2}, {2, 2}, {0, 3}, {0, 2}, {1, 2}, {0, 0}, {0, 1}, {1, 1}};
    if (index < 0 || index >= 9)
        return O2DDblPoint();
    // Index 1 joins vertices 3 and 2, giving the middle of that side; index 4 joins 0 and 2, so
    // the centre is the midpoint of that one diagonal.
    return Midpoint(GetVertex(kEnds[index][0]), GetVertex(kEnds[index][1]));
}

double DblQuad::GetWidth() const
{
    return Distance(GetVertex(0), GetVertex(1));
}

double DblQuad::GetHeight() const
{
    return Distance(GetVertex(1), GetVertex(2));
}

BOOL DblQuad::IsEqual(const DblQuad& other) const
{
    constexpr double kTolerance = 1e-6;
    // Vertices are compared in their order, so the same outline begun at another vertex is not
    // equal.
    for (int i = 0; i < 4; ++i) {
        const O2DDblPoint mine = GetVertex(i), theirs = other.GetVertex(i);
        if (std::abs(mine.x - theirs.x) > kTolerance || std::abs(mine.y - theirs.y) > kTolerance)
            return FALSE;
    }
    return TRUE;
}
