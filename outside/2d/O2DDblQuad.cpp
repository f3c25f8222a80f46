/*
 * Keeps four corners in a fixed order and answers geometric questions about the shape they span.
 * Both transforms overwrite the corners in place, so later bounds, hit tests and parameter lookups
 * see the moved shape. GetParams inverts the bilinear mapping of the unit square onto the quad and
 * depends on the corner order the rectangle constructor sets up.
 */
#include "outside/2d/O2DDblQuad.h"

#include <algorithm>
#include <cmath>

// Corner 3 (left, top) is the origin for GetParams: s runs from it to corner 2 and t from it to
// corner 0, so reordering these changes the meaning of both.
O2DDblQuad::O2DDblQuad(const O2DDblRect& rect)
    : O2DDblQuad({rect.left, rect.bottom}, {rect.right, rect.bottom}, {rect.right, rect.top}, {rect.left, rect.top})
{
}

O2DDblQuad::O2DDblQuad(const O2DDblPoint& v0, const O2DDblPoint& v1, const O2DDblPoint& v2, const O2DDblPoint& v3)
    : m_vertices{v0, v1, v2, v3}
{
}

O2DDblPoint O2DDblQuad::GetVertex(int index) const
{
    // A bad index yields (0, 0), which a caller can't tell from a real corner there.
    return index >= 0 && index < 4 ? m_vertices[index] : O2DDblPoint();
}

void O2DDblQuad::SetVertex(int index, const O2DDblPoint& point)
{
    if (index >= 0 && index < 4)
        m_vertices[index] = point;
}

void O2DDblQuad::ApplyTransform(const O2DLtBase& transform)
{
    for (O2DDblPoint& vertex : m_vertices)
        transform.ApplyTo(vertex.x, vertex.y);
}

O2DDblRect O2DDblQuad::GetBBox() const
{
    // Starting from a corner rather than an empty box keeps the origin out of the result.
    O2DDblRect box(m_vertices[0].x, m_vertices[0].y, m_vertices[0].x, m_vertices[0].y);
    for (const O2DDblPoint& v : m_vertices) {
        box.left = std::min(box.left, v.x);
        box.top = std::min(box.top, v.y);
        box.right = std::max(box.right, v.x);
        box.bottom = std::max(box.bottom, v.y);
    }
    return box;
}

// The point is inside a convex quad when it lies on the same side of all four edges. Either
// winding works, and a point on an edge counts as inside because its zero cross product sets
// neither flag.
bool O2DDblQuad::PtInQuad(const O2DDblPoint& point) const
{
    bool negative = false, positive = false;
    for (int i = 0; i < 4; ++i) {
        const O2DDblPoint& a = m_vertices[i];
        const O2DDblPoint& b = m_vertices[(i + 1) % 4];
        const double cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        negative = negative || cross < 0;
        positive = positive || cross > 0;
    }
    return !(negative && positive);
}

void O2DDblQuad::Transform(const O2DMatrix3x3& matrix)
{
    for (O2DDblPoint& vertex : m_vertices)
        vertex = matrix.Apply(vertex);
}

namespace {

double Cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

} // namespace

// Returns how many solutions were found, 0 to 2, and writes only that many entries of s and t. In
// a rectangle 10 wide and 20 high, a point 5 right of and 5 below corner 3 gives s = 0.5, t =
// 0.25.
int O2DDblQuad::GetParams(const O2DDblPoint& point, double s[2], double t[2]) const
{
    // point = a + s b + t c + s t d, solved for s as a quadratic, then t from s.
    const O2DDblPoint& a = m_vertices[3];
    const double bx = m_vertices[2].x - a.x, by = m_vertices[2].y - a.y;
    const double cx = m_vertices[0].x - a.x, cy = m_vertices[0].y - a.y;
    const double dx = a.x - m_vertices[2].x - m_vertices[0].x + m_vertices[1].x;
    const double dy = a.y - m_vertices[2].y - m_vertices[0].y + m_vertices[1].y;
    const double qx = point.x - a.x, qy = point.y - a.y;
    // Crossing q - s b with c + s d eliminates t and leaves qa s² + qb s + qc = 0.
    const double qa = Cross(bx, by, dx, dy);
    const double qb = Cross(bx, by, cx, cy) - Cross(qx, qy, dx, dy);
    const double qc = -Cross(qx, qy, cx, cy);
    double roots[2];
    int rootCount = 0;
    const double scale = std::max({std::fabs(qb), std::fabs(qc), 1e-300});
    // In a parallelogram d is zero, so the equation is linear and dividing by qa would fail.
    if (std::fabs(qa) <= 1e-12 * scale) {
        if (qb != 0.0)
            roots[rootCount++] = -qc / qb;
    } else {
        const double discriminant = qb * qb - 4.0 * qa * qc;
        if (discriminant >= 0.0) {
            const double root = std::sqrt(discriminant);
            // The stable pair of roots, without the cancellation of -b + root.
            const double k = -0.5 * (qb + (qb >= 0 ? root : -root));
            roots[rootCount++] = k / qa;
            // A zero discriminant means a double root, which is reported once.
            if (k != 0.0 && discriminant > 0.0)
                roots[rootCount++] = qc / k;
        }
    }
    constexpr double kSlack = 1e-9;
    int found = 0;
    for (int i = 0; i < rootCount; ++i) {
        const double si = roots[i];
        // The negated test also rejects NaN; the slack admits edge points that rounding pushed
        // just outside, and they are clamped below.
        if (!(si >= -kSlack && si <= 1.0 + kSlack))
            continue;
        const double ex = cx + si * dx, ey = cy + si * dy;
        const double rx = qx - si * bx, ry = qy - si * by;
        const double length2 = ex * ex + ey * ey;
        // Projecting onto c + s d avoids dividing by a single component that may be zero; if that
        // segment has shrunk to a point, t is 0.
        const double ti = length2 > 0.0 ? (rx * ex + ry * ey) / length2 : 0.0;
        if (!(ti >= -kSlack && ti <= 1.0 + kSlack))
            continue;
        s[found] = std::clamp(si, 0.0, 1.0);
        t[found] = std::clamp(ti, 0.0, 1.0);
        ++found;
    }
    return found;
}
