/*
 * Keeps a quad's corners in its own space and turns pointer movement into corner movement. SetRect
 * lays down the reference rectangle and the corners, OnDragStart picks a part and saves the
 * corners, and OnDragChange works out new ones from that saved state until OnDragEnd or
 * OnDragCancel closes the drag. Hit tests and drawing take corners to the client area, while
 * pointer positions come back through the inverse transform. GetTransformMatrix compares the
 * reference rectangle with the current corners.
 */
#include "outside/ui/OUITransformQuad.h"

#include "outside/2d/O2DDblQuad.h"
#include "outside/kernel/Matrix.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"

#include <cmath>

namespace {

O2DDblPoint ToClient(const O2DLtBase& transform, const O2DDblPoint& point)
{
    double x = point.x, y = point.y;
    transform.ApplyTo(x, y);
    return O2DDblPoint(x, y);
}

// Drags are measured in the quad's own space, so the transform must have an inverse.
O2DDblPoint FromClient(const O2DLtBase& transform, const CPoint& point)
{
    double x = point.x, y = point.y;
    O2DLtGeneral(transform).GetInverse().ApplyTo(x, y);
    return O2DDblPoint(x, y);
}

} // namespace

OUITransformQuad::OUITransformQuad(double handleSize, bool keepAspect) : m_handleSize(handleSize), m_keepAspect(keepAspect)
{
    SetRect(CRect(0, 0, 1, 1));
}

void OUITransformQuad::SetRect(const CRect& rect)
{
    m_rect[0] = O2DDblPoint(rect.left, rect.top);
    m_rect[1] = O2DDblPoint(rect.right, rect.top);
    m_rect[2] = O2DDblPoint(rect.right, rect.bottom);
    m_rect[3] = O2DDblPoint(rect.left, rect.bottom);
    for (int i = 0; i < 4; ++i)
        m_corners[i] = m_startCorners[i] = m_rect[i];
    m_dragPart = kNone;
}

int OUITransformQuad::HitTest(const O2DLtBase& transform, const CPoint& point, bool insideToo) const
{
    // A handle is a square centred on its corner: size 8 reaches 4 pixels each way. Handles are
    // tested before the inside, so they win where both apply, and the lowest corner wins where
    // handles overlap.
    const double reach = m_handleSize / 2;
    for (int i = 0; i < 4; ++i) {
        const O2DDblPoint corner = ToClient(transform, m_corners[i]);
        if (std::fabs(corner.x - point.x) <= reach && std::fabs(corner.y - point.y) <= reach)
            return kCorner0 + i;
    }
    if (!insideToo)
        return kNone;
    const O2DDblQuad quad(ToClient(transform, m_corners[3]), ToClient(transform, m_corners[2]), ToClient(transform, m_corners[1]),
                          ToClient(transform, m_corners[0]));
    return quad.PtInQuad(O2DDblPoint(point.x, point.y)) ? kInside : kNone;
}

void OUITransformQuad::OnDragStart(const O2DLtBase& transform, const CPoint& point)
{
    // A press that misses gives kNone, which makes the following OnDragChange calls do nothing.
    m_dragPart = HitTest(transform, point, true);
    m_dragStart = FromClient(transform, point);
    for (int i = 0; i < 4; ++i)
        m_startCorners[i] = m_corners[i];
}

void OUITransformQuad::OnDragChange(const O2DLtBase& transform, const CPoint& point)
{
    if (m_dragPart == kNone)
        return;
    const O2DDblPoint at = FromClient(transform, point);
    double dx = at.x - m_dragStart.x, dy = at.y - m_dragStart.y;
    // Corners are always computed from the saved ones, not from the last move, so rounding does
    // not build up and returning to the start point restores the shape.
    for (int i = 0; i < 4; ++i) {
        const bool moves = m_dragPart == kInside || m_dragPart == kCorner0 + i;
        m_corners[i] = moves ? O2DDblPoint(m_startCorners[i].x + dx, m_startCorners[i].y + dy) : m_startCorners[i];
    }
    if (m_keepAspect && m_dragPart != kInside) {
        // A corner dragged with the aspect kept stays on its diagonal.
        const int i = m_dragPart - kCorner0;
        // The opposite corner stays fixed: corner 1 pairs with 3, and 3 with (3 + 2) & 3 = 1.
        const O2DDblPoint& anchor = m_startCorners[(i + 2) & 3];
        const double ax = m_startCorners[i].x - anchor.x, ay = m_startCorners[i].y - anchor.y;
        const double length2 = ax * ax + ay * ay;
        if (length2 > 0) {
            // Projects the pointer onto the diagonal; k is 1 at the old corner. With the anchor at
            // (0, 0), the corner at (100, 50) and the pointer at (120, 40), k is 14000 / 12500 =
            // 1.12 and the corner goes to (112, 56).
            const double k = ((at.x - anchor.x) * ax + (at.y - anchor.y) * ay) / length2;
            m_corners[i] = O2DDblPoint(anchor.x + k * ax, anchor.y + k * ay);
        }
    }
}

void OUITransformQuad::OnDragEnd(const O2DLtBase& transform, const CPoint& point)
{
    // The last position must be applied before the part is cleared, as OnDragChange ignores calls
    // without one.
    OnDragChange(transform, point);
    m_dragPart = kNone;
}

// Meant for a running drag: after OnDragEnd the saved corners are still those from before the
// drag, and would come back.
void OUITransformQuad::OnDragCancel()
{
    for (int i = 0; i < 4; ++i)
        m_corners[i] = m_startCorners[i];
    m_dragPart = kNone;
}

// Sets no raster mode itself; the caller must have put the XOR mode into the DC for a second
// identical call to erase the first.
void OUITransformQuad::DrawXor(CDC& dc, const O2DLtBase& transform) const
{
    CPen pen(PS_SOLID, 0, RGB(128, 128, 128));
    CPen* old = dc.SelectObject(&pen);
    POINT points[5];
    for (int i = 0; i <= 4; ++i) {
        // Index 4 wraps to corner 0 and closes the outline.
        const O2DDblPoint p = ToClient(transform, m_corners[i & 3]);
        points[i] = {LONG(std::lround(p.x)), LONG(std::lround(p.y))};
    }
    dc.Polyline(points, 5);
    const int half = int(m_handleSize / 2);
    // Rectangle leaves out its right and bottom edge, so the 1 keeps the handle centred: a half of
    // 4 covers 9 pixels.
    for (int i = 0; i < 4; ++i)
        dc.Rectangle(points[i].x - half, points[i].y - half, points[i].x + half + 1, points[i].y + half + 1);
    // The pen must leave the DC before its destructor runs.
    dc.SelectObject(old);
}

O2DMatrix3x3 OUITransformQuad::GetTransformMatrix() const
{
    // The homography h with h(rect[i]) = corner[i], h22 = 1: eight equations in eight unknowns.
    Kernel::CMatrix a(8, 8), inverse;
    double b[8];
    for (int i = 0; i < 4; ++i) {
        const double x = m_rect[i].x, y = m_rect[i].y, u = m_corners[i].x, v = m_corners[i].y;
        // From u = (h0 x + h1 y + h2) / (h6 x + h7 y + 1), multiplied out so that the unknowns
        // stand on the left; rowV does the same for v.
        const double rowU[8] = {x, y, 1, 0, 0, 0, -u * x, -u * y};
        const double rowV[8] = {0, 0, 0, x, y, 1, -v * x, -v * y};
        for (int c = 0; c < 8; ++c) {
            a(2 * i, c) = rowU[c];
            a(2 * i + 1, c) = rowV[c];
        }
        b[2 * i] = u;
        b[2 * i + 1] = v;
    }
    O2DMatrix3x3 matrix;
    // A rectangle without width or height puts its corners on one line and the system has no
    // inverse; the matrix is then returned as constructed.
    if (!a.Inverse(inverse, 1e-12))
        return matrix;
    double h[8];
    for (int r = 0; r < 8; ++r) {
        h[r] = 0;
        for (int c = 0; c < 8; ++c)
            h[r] += inverse(r, c) * b[c];
    }
    for (int k = 0; k < 8; ++k)
        matrix.Set(k / 3, k % 3, h[k]);
    matrix.Set(2, 2, 1.0);
    return matrix;
}

CRect OUITransformQuad::GetBoundingBox(const O2DLtBase& transform) const
{
    const O2DDblQuad quad(ToClient(transform, m_corners[0]), ToClient(transform, m_corners[1]), ToClient(transform, m_corners[2]),
                          ToClient(transform, m_corners[3]));
    const O2DDblRect box = quad.GetBBox();
    // Rounds outwards and adds one for the exclusive edge: 10.2 to 20.5 becomes 10 to 22. Handles
    // reach beyond this box.
    return CRect(int(std::floor(box.left)), int(std::floor(box.top)), int(std::ceil(box.right)) + 1, int(std::ceil(box.bottom)) + 1);
}
