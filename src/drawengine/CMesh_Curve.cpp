/*
 * Works on one edge of the mesh as a Bezier curve, as a rule of two points when straight or four
 * when cubic. FromNet reads the points out of the linked nodes and WriteToNet puts them back,
 * adding or removing control nodes to suit. Bounds and hit tests halve the curve with Split until
 * a piece is flat enough to be replaced by its chord, and a hit can then be sharpened by Newton
 * steps. A point count of -1 marks a curve without valid points, so the count has to be looked at
 * before the points are used.
 */
#include "src/drawengine/CMesh_Curve.h"

#include "outside/2d/O2DStraightLine.h"
#include "src/drawengine/CMesh_Net.h"
#include "src/drawengine/CMesh_Node.h"

#include <algorithm>
#include <cmath>

namespace {

// Curves from a damaged archive may be huge: past this depth of halving the control bounds (which
// hold the curve) or the chord stand in, so the work stays bounded.
constexpr int kMaxDepth = 24;

O2DDblPoint Lerp(const O2DDblPoint& a, const O2DDblPoint& b, double t)
{
    return O2DDblPoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
}

double Distance2(const O2DDblPoint& a, const O2DDblPoint& b)
{
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

O2DDblRect Normalised(const O2DDblRect& r)
{
    return O2DDblRect(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                      std::max(r.top, r.bottom));
}

} // namespace

// Both boxes are sorted first, because a box made from two end points may have its sides swapped,
// and a plain minimum and maximum would then lose part of it.
O2DDblRect MeshUnionRect(const O2DDblRect& a, const O2DDblRect& b)
{
    const O2DDblRect na = Normalised(a), nb = Normalised(b);
    return O2DDblRect(std::min(na.left, nb.left), std::min(na.top, nb.top), std::max(na.right, nb.right),
                      std::max(na.bottom, nb.bottom));
}

// Only the points in use are copied; with a count of -1 the loop copies none.
CMesh_Curve::CMesh_Curve(const CMesh_Curve& other) : m_count(other.m_count)
{
    for (int i = 0; i < m_count; ++i)
        m_points[i] = other.m_points[i];
}

CMesh_Curve& CMesh_Curve::operator=(const CMesh_Curve& other)
{
    m_count = other.m_count;
    for (int i = 0; i < m_count; ++i)
        m_points[i] = other.m_points[i];
    return *this;
}

CMesh_Curve CMesh_Curve::Straight(const O2DDblPoint& p0, const O2DDblPoint& p1)
{
    const O2DDblPoint points[2] = {p0, p1};
    CMesh_Curve curve;
    curve.SetPoints(points, 2);
    return curve;
}

CMesh_Curve CMesh_Curve::Cubic(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& p2, const O2DDblPoint& p3)
{
    const O2DDblPoint points[4] = {p0, p1, p2, p3};
    CMesh_Curve curve;
    curve.SetPoints(points, 4);
    return curve;
}

void CMesh_Curve::SetPoints(const O2DDblPoint* points, int count)
{
    // A refused count leaves the curve marked invalid, not with its former points.
    if (count < 2 || count > kMaxPoints) {
        m_count = -1;
        return;
    }
    m_count = count;
    for (int i = 0; i < count; ++i)
        m_points[i] = points[i];
}

// Handles at the thirds keep both the line and its parameter: from x = 0 to 3 they land on 1 and
// 2, and the cubic still gives x = 3t. A curve of any other count is left alone.
void CMesh_Curve::RaiseToCubic()
{
    if (m_count != 2)
        return;
    // The end point is saved because its slot is about to take the first handle.
    const O2DDblPoint p0 = m_points[0], p1 = m_points[1];
    const double dx = (p1.x - p0.x) / 3.0, dy = (p1.y - p0.y) / 3.0;
    m_points[1] = O2DDblPoint(p0.x + dx, p0.y + dy);
    m_points[2] = O2DDblPoint(p1.x - dx, p1.y - dy);
    m_points[3] = p1;
    m_count = 4;
}

void CMesh_Curve::MakeStraight()
{
    if (m_count < 2)
        return;
    // The last point moves down to slot 1 and the handles between are dropped.
    m_points[1] = m_points[m_count - 1];
    m_count = 2;
}

O2DDblPoint CMesh_Curve::Evaluate(double t) const
{
    if (m_count == 4) {
        const double s = 1.0 - t;
        // The cubic's Bernstein weights, which add up to 1; at t = 0.5 they are 0.125, 0.375,
        // 0.375 and 0.125.
        const double b0 = s * s * s, b1 = 3.0 * t * s * s, b2 = 3.0 * t * t * s, b3 = t * t * t;
        return O2DDblPoint(b0 * m_points[0].x + b1 * m_points[1].x + b2 * m_points[2].x + b3 * m_points[3].x,
                           b0 * m_points[0].y + b1 * m_points[1].y + b2 * m_points[2].y + b3 * m_points[3].y);
    }
    if (m_count == 2)
        return O2DDblPoint(m_points[0].x + t * (m_points[1].x - m_points[0].x),
                           m_points[0].y + t * (m_points[1].y - m_points[0].y));
    return EvaluateWithDerivatives(t, nullptr, nullptr);
}

// Repeated interpolation between neighbours (de Casteljau) shrinks the points to one, the point on
// the curve. The derivatives are read on the way, from the last three and the last two points,
// before these are merged. For a cubic the factors are 6 and 3; a straight curve never has three
// points, so its second derivative stays zero.
O2DDblPoint CMesh_Curve::EvaluateWithDerivatives(double t, O2DDblPoint* first, O2DDblPoint* second) const
{
    if (first != nullptr)
        *first = O2DDblPoint();
    if (second != nullptr)
        *second = O2DDblPoint();
    if (m_count < 1)
        return O2DDblPoint();
    O2DDblPoint work[kMaxPoints];
    for (int i = 0; i < m_count; ++i)
        work[i] = m_points[i];
    const double degree = m_count - 1;
    for (int remaining = m_count; remaining > 1; --remaining) {
        if (remaining == 3 && second != nullptr)
            *second = O2DDblPoint(degree * (degree - 1) * (work[2].x - 2 * work[1].x + work[0].x),
                                  degree * (degree - 1) * (work[2].y - 2 * work[1].y + work[0].y));
        if (remaining == 2 && first != nullptr)
            *first = O2DDblPoint(degree * (work[1].x - work[0].x), degree * (work[1].y - work[0].y));
        for (int i = 0; i + 1 < remaining; ++i)
            work[i] = Lerp(work[i], work[i + 1], t);
    }
    return work[0];
}

void CMesh_Curve::Split(double t, CMesh_Curve& left, CMesh_Curve& right) const
{
    left.m_count = right.m_count = m_count;
    if (m_count < 2)
        return;
    // Halving is what the recursive searches ask for, so it has ready weights. The outputs must be
    // other curves than this one, as p is still read while they are filled.
    if (m_count == 4 && t == 0.5) {
        const O2DDblPoint* p = m_points;
        auto weigh = [&](double a, double b, double c, double d) {
            return O2DDblPoint(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y);
        };
        left.m_points[0] = p[0];
        left.m_points[1] = weigh(0.5, 0.5, 0, 0);
        left.m_points[2] = weigh(0.25, 0.5, 0.25, 0);
        left.m_points[3] = weigh(0.125, 0.375, 0.375, 0.125);
        right.m_points[0] = left.m_points[3];
        right.m_points[1] = weigh(0, 0.25, 0.5, 0.25);
        right.m_points[2] = weigh(0, 0, 0.5, 0.5);
        right.m_points[3] = p[3];
        return;
    }
    O2DDblPoint work[kMaxPoints];
    for (int i = 0; i < m_count; ++i)
        work[i] = m_points[i];
    // At each level the first remaining point belongs to the left part and the last to the right,
    // which is therefore filled from its end backwards. Both parts meet in the point at t.
    for (int level = 0; level < m_count; ++level) {
        const int remaining = m_count - level;
        left.m_points[level] = work[0];
        right.m_points[remaining - 1] = work[remaining - 1];
        for (int i = 0; i + 1 < remaining; ++i)
            work[i] = Lerp(work[i], work[i + 1], t);
    }
}

O2DDblRect CMesh_Curve::GetControlBounds() const
{
    // Starts inside out around the unit square. The box holds every point, but it reaches back to
    // 2 or -1 when all of them lie beyond; without points it stays inside out.
    O2DDblRect box(2.0, 2.0, -1.0, -1.0);
    for (int i = 0; i < m_count; ++i) {
        box.left = std::min(box.left, m_points[i].x);
        box.top = std::min(box.top, m_points[i].y);
        box.right = std::max(box.right, m_points[i].x);
        box.bottom = std::max(box.bottom, m_points[i].y);
    }
    return box;
}

// The largest distance of an inner control point from the line through the ends. For (0,0), (1,2),
// (2,1), (3,0) the first handle has cross = -6, and 36 / 9 = 4 gives 2.
double CMesh_Curve::GetFlatness() const
{
    if (m_count <= 2)
        return 0.0;
    const O2DDblPoint& a = m_points[0];
    const O2DDblPoint& b = m_points[m_count - 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double largest = 0.0;
    for (int i = 1; i + 1 < m_count; ++i) {
        double d2;
        // Ends that coincide define no line, so the distance to that point is used and the
        // division by zero avoided.
        if (length2 == 0.0) {
            d2 = Distance2(m_points[i], a);
        } else {
            const double cross = (m_points[i].x - a.x) * dy - (m_points[i].y - a.y) * dx;
            d2 = cross * cross / length2;
        }
        largest = std::max(largest, d2);
    }
    return std::sqrt(largest);
}

O2DDblRect CMesh_Curve::GetBounds(double tolerance) const
{
    return BoundsAtDepth(tolerance, 0);
}

O2DDblRect CMesh_Curve::BoundsAtDepth(double tolerance, int depth) const
{
    if (IsFlat(tolerance))
        return Normalised(O2DDblRect(GetFirst().x, GetFirst().y, GetLast().x, GetLast().y));
    if (depth >= kMaxDepth) {
        O2DDblRect box = Normalised(O2DDblRect(GetFirst().x, GetFirst().y, GetLast().x, GetLast().y));
        for (int i = 0; i < m_count; ++i)
            box = MeshUnionRect(box, O2DDblRect(m_points[i].x, m_points[i].y, m_points[i].x, m_points[i].y));
        return box;
    }
    CMesh_Curve left, right;
    Split(0.5, left, right);
    // The halves are always measured to 1e-6; the caller's tolerance only decides whether the
    // whole curve passes as flat.
    return MeshUnionRect(left.BoundsAtDepth(1e-6, depth + 1), right.BoundsAtDepth(1e-6, depth + 1));
}

// Newton's method on g, the dot product of the tangent and the vector from the point to the curve,
// which is zero where the two are perpendicular. t is the starting guess and changes only on
// success. For the line (0,0) to (1,0), the point (0.3, 1) and t = 0.5, g is 0.2 and the slope 1,
// so the first step lands on 0.3.
bool CMesh_Curve::FindClosestParameter(const O2DDblPoint& point, double& t, double tolerance, int maxIterations) const
{
    // The huge previous value keeps the first pass from counting as converged.
    double current = t, previous = 1e100;
    for (int i = 0; i < maxIterations; ++i) {
        if (std::fabs(current - previous) < tolerance)
            break;
        O2DDblPoint d1, d2;
        const O2DDblPoint b = EvaluateWithDerivatives(current, &d1, &d2);
        const double ex = b.x - point.x, ey = b.y - point.y;
        const double g = d1.x * ex + d1.y * ey;
        const double slope = d2.x * ex + d2.y * ey + d1.x * d1.x + d1.y * d1.y;
        if (std::fabs(slope) < 1e-100)
            break;
        previous = current;
        // The clamp keeps the search on the curve; when the nearest place is past an end, repeated
        // steps settle on that end.
        current = std::clamp(current - g / slope, 0.0, 1.0);
    }
    // Written as a negation so that a NaN, which fails each comparison, counts as not converged.
    if (!(std::fabs(current - previous) < tolerance))
        return false;
    t = current;
    return true;
}

bool CMesh_Curve::HitTest(const O2DDblPoint& point, double tolerance, double& t) const
{
    return HitTestAtDepth(point, tolerance, t, 0);
}

bool CMesh_Curve::HitTestAtDepth(const O2DDblPoint& point, double tolerance, double& t, int depth) const
{
    if (m_count < 2)
        return false;
    // The curve lies within the bounds of its control points, so a point farther out than the
    // tolerance is turned away without any splitting.
    const O2DDblRect box = GetControlBounds();
    if (point.x < box.left - tolerance || point.x > box.right + tolerance || point.y < box.top - tolerance ||
        point.y > box.bottom + tolerance)
        return false;
    // A tenth of the tolerance keeps the error of using the chord small beside the distance being
    // tested.
    if (IsFlat(tolerance / 10.0) || depth >= kMaxDepth) {
        // A piece with coinciding ends has no direction for a line; it is tested as a point and
        // reports its middle.
        if (GetFirst() == GetLast()) {
            if (Distance2(point, GetFirst()) > tolerance * tolerance)
                return false;
            t = 0.5;
            return true;
        }
        return O2DStraightLine(GetFirst(), GetLast()).IsPointOnLine(point, tolerance, &t);
    }
    CMesh_Curve left, right;
    Split(0.5, left, right);
    double tl = 0, tr = 0;
    const bool hitLeft = left.HitTestAtDepth(point, tolerance, tl, depth + 1);
    const bool hitRight = right.HitTestAtDepth(point, tolerance, tr, depth + 1);
    // Near the joint both halves can hit, and the nearer one wins. A half's parameter maps back as
    // t / 2 or 0.5 + t / 2: 0.5 in the right half of the left half becomes 0.75, then 0.375.
    if (hitLeft && hitRight) {
        const bool leftNearer = Distance2(left.Evaluate(tl), point) < Distance2(right.Evaluate(tr), point);
        t = leftNearer ? tl / 2 : 0.5 + tr / 2;
        return true;
    }
    if (hitLeft)
        t = tl / 2;
    else if (hitRight)
        t = 0.5 + tr / 2;
    return hitLeft || hitRight;
}

// The hit test measures along chords, so its parameter is only a close guess, which the Newton
// search turns into the nearest place on the curve itself. t is left untouched when either step
// fails.
bool CMesh_Curve::HitTestRefined(const O2DDblPoint& point, double tolerance, double& t) const
{
    double found = 0;
    if (!HitTest(point, tolerance, found) || !FindClosestParameter(point, found, 1e-8, 50))
        return false;
    t = found;
    return true;
}

bool CMesh_Curve::FromNet(const CMesh_Node* node, int dir)
{
    // Set first, so that each early return leaves the curve invalid even though some points may
    // have been filled in.
    m_count = -1;
    if (node == nullptr || node->GetLink(dir) == nullptr)
        return false;
    const CMesh_Node* p1 = node->GetLink(dir);
    m_points[0] = node->GetPosition();
    m_points[1] = p1->GetPosition();
    // An edge is either a direct link between junctions or exactly two control nodes between them;
    // a single control node or a longer chain is refused.
    if (p1->IsJunction()) {
        m_count = 2;
        return true;
    }
    const CMesh_Node* p2 = p1->GetLink(dir);
    if (p2 == nullptr || p2->IsJunction())
        return false;
    const CMesh_Node* p3 = p2->GetLink(dir);
    if (p3 == nullptr || !p3->IsJunction())
        return false;
    m_points[2] = p2->GetPosition();
    m_points[3] = p3->GetPosition();
    m_count = 4;
    return true;
}

void CMesh_Curve::WriteToNet(CMesh_Net& net, CMesh_Node* node, int dir) const
{
    if (node == nullptr || node->GetLink(dir) == nullptr || (m_count != 2 && m_count != 4))
        return;
    // Positions go straight to the nodes, not through CMesh::SetNodePosition, so no border pinning
    // happens here.
    node->SetPosition(m_points[0]);
    CMesh_Node* next = node->GetLink(dir);
    if (m_count == 2) {
        // Control nodes are removed until the next node is a junction. The link is read again from
        // the start node each time, as the removed node can no longer lead onward.
        while (next != nullptr && !next->IsJunction()) {
            net.RemoveNode(next);
            next = node->GetLink(dir);
        }
        if (next != nullptr)
            next->SetPosition(m_points[1]);
        return;
    }
    // A straight edge gains its two control nodes: the first goes in after the start node and the
    // second after the first, which gives the order start, first, second, far junction. The
    // references from new are dropped once both are linked.
    if (next->IsJunction()) {
        CMesh_Node* first = new CMesh_Node(false);
        CMesh_Node* second = new CMesh_Node(false);
        first->SetPosition(m_points[1]);
        second->SetPosition(m_points[2]);
        node->Insert(dir, first);
        first->Insert(dir, second);
        first->Release();
        second->Release();
        next->SetPosition(m_points[3]);
        return;
    }
    // An edge that already has its control nodes keeps them and only their positions change. With
    // a broken chain, just the start node has been moved.
    CMesh_Node* second = next->GetLink(dir);
    CMesh_Node* far = second != nullptr ? second->GetLink(dir) : nullptr;
    if (far == nullptr)
        return;
    next->SetPosition(m_points[1]);
    second->SetPosition(m_points[2]);
    far->SetPosition(m_points[3]);
}
