/*
 * Builds a patch from the net, maps (u, v) to a point and finds the (u, v) of a given point. The
 * inverse runs in two stages: a recursive search subdivides the patch until a piece is flat enough
 * to treat as a quad, then Newton steps on the whole patch refine that estimate. Evaluation,
 * subdivision and the Newton derivatives rely on the curves' shared layout, where top and bottom
 * run from left to right and the sides from top to bottom.
 */
#include "src/drawengine/CMesh_Patch.h"

#include "outside/2d/O2DDblQuad.h"
#include "outside/kernel/Matrix.h"
#include "src/drawengine/CMesh_Node.h"

#include <algorithm>
#include <cmath>

namespace {

// Past this depth a patch from a damaged archive is taken as flat, so the search stays bounded.
constexpr int kMaxDepth = 24;
// A search that has looked at this many patches gives up.
constexpr int kMaxCoarseVisits = 1 << 16;

O2DDblPoint Mid(const O2DDblPoint& a, const O2DDblPoint& b)
{
    return O2DDblPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

double Distance2(const O2DDblPoint& a, const O2DDblPoint& b)
{
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

bool CMesh_Patch::FromNet(const CMesh_Node* node, int dir)
{
    // Old curves are dropped first, so a failure at a missing node or junction leaves four invalid
    // curves and not a stale patch.
    for (CMesh_Curve& curve : m_curves)
        curve.Invalidate();
    if (node == nullptr)
        return false;
    // For dir right this is down: p is the top-right junction and q the bottom-left one. The
    // bottom curve then starts at q and the right one at p, both running the same way as the
    // curves they face.
    const int d2 = TurnDir(dir);
    const CMesh_Node* p = node->NextJunction(dir);
    const CMesh_Node* q = node->NextJunction(d2);
    if (p == nullptr || q == nullptr)
        return false;
    return m_curves[0].FromNet(node, dir) && m_curves[1].FromNet(q, dir) && m_curves[2].FromNet(node, d2) &&
           m_curves[3].FromNet(p, d2);
}

O2DDblPoint CMesh_Patch::Evaluate(double u, double v) const
{
    const O2DDblPoint a = m_curves[0].Evaluate(u), b = m_curves[1].Evaluate(u);
    const O2DDblPoint c = m_curves[2].Evaluate(v), d = m_curves[3].Evaluate(v);
    const O2DDblPoint p00 = GetP00(), p10 = GetP10(), p01 = GetP01(), p11 = GetP11();
    const double l1x = a.x + v * (b.x - a.x), l1y = a.y + v * (b.y - a.y);
    const double l2x = c.x + u * (d.x - c.x), l2y = c.y + u * (d.y - c.y);
    const double fx = p00.x + v * (p01.x - p00.x), fy = p00.y + v * (p01.y - p00.y);
    const double hx = p10.x + v * (p11.x - p10.x), hy = p10.y + v * (p11.y - p10.y);
    // Blending top with bottom and left with right counts the corners twice, so the bilinear blend
    // of the corners is taken off once. At u = v = 0 both blends and this term equal P00, and P00
    // + P00 - P00 leaves the corner itself.
    const double tx = fx + u * (hx - fx), ty = fy + u * (hy - fy);
    return O2DDblPoint(l1x + l2x - tx, l1y + l2y - ty);
}

O2DDblRect CMesh_Patch::GetControlBounds() const
{
    O2DDblRect box = m_curves[0].GetControlBounds();
    for (int i = 1; i < 4; ++i)
        box = MeshUnionRect(box, m_curves[i].GetControlBounds());
    return box;
}

int CMesh_Patch::GetFlatnessFlags(double tolerance) const
{
    int flags = 0;
    if (m_curves[0].IsFlat(tolerance) && m_curves[1].IsFlat(tolerance))
        flags |= 1;
    if (m_curves[2].IsFlat(tolerance) && m_curves[3].IsFlat(tolerance))
        flags |= 2;
    return flags;
}

CMesh_Curve CMesh_Patch::GetIsoCurve(double t, bool alongV) const
{
    const O2DDblPoint start = alongV ? m_curves[0].Evaluate(t) : m_curves[2].Evaluate(t);
    const O2DDblPoint end = alongV ? m_curves[1].Evaluate(t) : m_curves[3].Evaluate(t);
    CMesh_Curve g = alongV ? m_curves[2] : m_curves[0];
    CMesh_Curve h = alongV ? m_curves[3] : m_curves[1];
    if (g.IsStraight() && h.IsStraight())
        return CMesh_Curve::Straight(start, end);
    g.RaiseToCubic();
    h.RaiseToCubic();
    // A curve that is still not cubic after raising has no four points to read, so the result
    // falls back to a straight line.
    if (!g.IsCubic() || !h.IsCubic())
        return CMesh_Curve::Straight(start, end);
    // The inner points carry the two side curves' end handles over to the new ends, weighted by s
    // and t. At t = 0.25 the handle is three quarters of g's and one quarter of h's; at t = 0 it
    // is g's own.
    const double s = 1.0 - t;
    const O2DDblPoint first(start.x + s * (g.GetPoint(1).x - g.GetPoint(0).x) + t * (h.GetPoint(1).x - h.GetPoint(0).x),
                            start.y + s * (g.GetPoint(1).y - g.GetPoint(0).y) + t * (h.GetPoint(1).y - h.GetPoint(0).y));
    const O2DDblPoint second(end.x + s * (g.GetPoint(2).x - g.GetPoint(3).x) + t * (h.GetPoint(2).x - h.GetPoint(3).x),
                             end.y + s * (g.GetPoint(2).y - g.GetPoint(3).y) + t * (h.GetPoint(2).y - h.GetPoint(3).y));
    return CMesh_Curve::Cubic(start, first, second, end);
}

void CMesh_Patch::Subdivide(double u, double v, CMesh_Patch out[4]) const
{
    CMesh_Curve topL, topR, bottomL, bottomR, leftU, leftD, rightU, rightD;
    m_curves[0].Split(u, topL, topR);
    m_curves[1].Split(u, bottomL, bottomR);
    m_curves[2].Split(v, leftU, leftD);
    m_curves[3].Split(v, rightU, rightD);
    CMesh_Curve midU, midD, midL, midR;
    GetIsoCurve(u, true).Split(v, midU, midD);
    GetIsoCurve(v, false).Split(u, midL, midR);
    // The two middle curves meet at one centre point.
    const O2DDblPoint centre = Mid(midU.GetLast(), midL.GetLast());
    midU.SetPoint(midU.GetCount() - 1, centre);
    midD.SetPoint(0, centre);
    midL.SetPoint(midL.GetCount() - 1, centre);
    midR.SetPoint(0, centre);
    // Each row lists a child's curves as top, bottom, left, right. Neighbouring children copy the
    // same middle curve, so they share an edge without a gap.
    const CMesh_Curve* parts[4][4] = {{&topL, &midL, &leftU, &midU},
                                      {&topR, &midR, &midU, &rightU},
                                      {&midL, &bottomL, &leftD, &midD},
                                      {&midR, &bottomR, &midD, &rightD}};
    for (int p = 0; p < 4; ++p)
        for (int c = 0; c < 4; ++c)
            out[p].m_curves[c] = *parts[p][c];
}

bool CMesh_Patch::FindParametersCoarse(const O2DDblPoint& point, double tolerance, double& u, double& v) const
{
    int visits = kMaxCoarseVisits;
    return CoarseAtDepth(point, tolerance, u, v, 0, visits);
}

bool CMesh_Patch::CoarseAtDepth(const O2DDblPoint& point, double tolerance, double& u, double& v, int depth,
                                int& visits) const
{
    // The count is shared by the whole recursion, so once it runs out the remaining siblings also
    // return at once and the search fails.
    if (--visits < 0)
        return false;
    const O2DDblRect box = GetControlBounds();
    if (point.x < box.left || point.x > box.right || point.y < box.top || point.y > box.bottom)
        return false;
    if (GetFlatnessFlags(tolerance) != 3 && depth < kMaxDepth) {
        CMesh_Patch children[4];
        Subdivide(0.5, 0.5, children);
        static constexpr double kOffset[4][2] = {{0, 0}, {0.5, 0}, {0, 0.5}, {0.5, 0.5}};
        for (int i = 0; i < 4; ++i) {
            double cu = 0, cv = 0;
            if (children[i].CoarseAtDepth(point, tolerance, cu, cv, depth + 1, visits)) {
                // A child covers half of each parameter range, so its answer is halved and
                // shifted. In the bottom-right child (0.5, 0.25) becomes (0.75, 0.625) here.
                u = kOffset[i][0] + cu / 2;
                v = kOffset[i][1] + cv / 2;
                return true;
            }
        }
        return false;
    }
    // The corners go round as bottom-left, bottom-right, top-right, top-left. Each is the mean of
    // the two curve ends that meet there, which evens out ends that do not quite coincide.
    const O2DDblQuad quad(Mid(m_curves[1].GetFirst(), m_curves[2].GetLast()), Mid(m_curves[1].GetLast(), m_curves[3].GetLast()),
                          Mid(m_curves[0].GetLast(), m_curves[3].GetFirst()), Mid(m_curves[0].GetFirst(), m_curves[2].GetFirst()));
    if (!quad.PtInQuad(point))
        return false;
    double s[2], t[2];
    const int count = quad.GetParams(point, s, t);
    if (count == 0)
        return false;
    int pick = 0;
    // The quad's inverse can have two solutions; the one that the curved patch maps nearer to the
    // point is kept, the second on a tie.
    if (count == 2 && Distance2(Evaluate(s[1], t[1]), point) <= Distance2(Evaluate(s[0], t[0]), point))
        pick = 1;
    u = s[pick];
    v = t[pick];
    return true;
}

bool CMesh_Patch::NewtonStep(double& u, double& v, const O2DDblPoint& point) const
{
    O2DDblPoint d0, d1, d2, d3;
    m_curves[0].EvaluateWithDerivatives(u, &d0, nullptr);
    m_curves[1].EvaluateWithDerivatives(u, &d1, nullptr);
    m_curves[2].EvaluateWithDerivatives(v, &d2, nullptr);
    m_curves[3].EvaluateWithDerivatives(v, &d3, nullptr);
    const O2DDblPoint c0 = m_curves[0].Evaluate(u), c1 = m_curves[1].Evaluate(u);
    const O2DDblPoint c2 = m_curves[2].Evaluate(v), c3 = m_curves[3].Evaluate(v);
    const O2DDblPoint p00 = GetP00(), p10 = GetP10(), p01 = GetP01(), p11 = GetP11();
    // These are the partial derivatives of Evaluate: the blended curve slopes, the difference
    // between the two facing curves and the corner differences from the bilinear term. They must
    // change together with Evaluate, or the steps no longer head for the point.
    const double dux = (1 - v) * (d0.x + p00.x - p10.x) + v * (d1.x + p01.x - p11.x) + c3.x - c2.x;
    const double duy = (1 - v) * (d0.y + p00.y - p10.y) + v * (d1.y + p01.y - p11.y) + c3.y - c2.y;
    const double dvx = (1 - u) * (d2.x + p00.x - p01.x) + u * (d3.x + p10.x - p11.x) + c1.x - c0.x;
    const double dvy = (1 - u) * (d2.y + p00.y - p01.y) + u * (d3.y + p10.y - p11.y) + c1.y - c0.y;
    Kernel::CMatrix jacobian(2, 2), inverse;
    jacobian(0, 0) = dux;
    jacobian(0, 1) = dvx;
    jacobian(1, 0) = duy;
    jacobian(1, 1) = dvy;
    if (!jacobian.Inverse(inverse, 1e-10))
        return false;
    const O2DDblPoint e = Evaluate(u, v);
    const double ex = e.x - point.x, ey = e.y - point.y;
    // The error is multiplied by the inverse Jacobian and subtracted. Nothing clamps the result,
    // so u and v may leave 0 to 1.
    u -= inverse(0, 0) * ex + inverse(0, 1) * ey;
    v -= inverse(1, 0) * ex + inverse(1, 1) * ey;
    return true;
}

bool CMesh_Patch::FindParameters(const O2DDblPoint& point, double tolerance, double& u, double& v) const
{
    double cu = 0, cv = 0;
    // The coarse tolerance measures flatness in the patch's coordinates and is capped: 0.01 gives
    // 0.0001, while 0.0005 gives 0.00005. The loop below applies the caller's tolerance to the
    // change in u and v instead.
    if (!FindParametersCoarse(point, std::min(tolerance / 10, 0.0001), cu, cv))
        return false;
    bool found = false;
    for (int step = 1; step <= 30; ++step) {
        const double oldU = cu, oldV = cv;
        // A singular Jacobian allows no further step, so the estimate reached so far is accepted.
        if (!NewtonStep(cu, cv, point)) {
            found = true;
            break;
        }
        if (std::fabs(cu - oldU) <= tolerance && std::fabs(cv - oldV) <= tolerance) {
            found = true;
            break;
        }
    }
    // Thirty steps without settling count as failure, and the caller's u and v stay untouched.
    if (!found)
        return false;
    u = cu;
    v = cv;
    return true;
}
