/*
 * Answers the segment's distance and overlap questions through one parameter, 0 at the start and 1
 * at the end.
 */
#include "outside/2d/O2DStraightLine.h"

#include <algorithm>
#include <cmath>

double O2DStraightLine::GetParameter(const O2DDblPoint& point) const
{
    const double dx = m_end.x - m_start.x, dy = m_end.y - m_start.y;
    const double length2 = dx * dx + dy * dy;
    // Without a length there is no direction to project on, and the division below would be by
    // zero.
    if (length2 == 0.0)
        return 0.0;
    return ((point.x - m_start.x) * dx + (point.y - m_start.y) * dy) / length2;
}

bool O2DStraightLine::IsPointOnLine(const O2DDblPoint& point, double tolerance, double* parameter) const
{
    const double t = std::clamp(GetParameter(point), 0.0, 1.0);
    const double px = m_start.x + t * (m_end.x - m_start.x) - point.x;
    const double py = m_start.y + t * (m_end.y - m_start.y) - point.y;
    if (px * px + py * py > tolerance * tolerance)
        return false;
    if (parameter != nullptr)
        *parameter = t;
    return true;
}

bool O2DStraightLine::Intersect(const O2DDblRect& rect) const
{
    // Liang-Barsky: clip the parameter range against each of the four edges.
    double t0 = 0.0, t1 = 1.0;
    const double dx = m_end.x - m_start.x, dy = m_end.y - m_start.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {m_start.x - rect.left, rect.right - m_start.x, m_start.y - rect.top, rect.bottom - m_start.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either outside for its whole length or not
        // limited by it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        // A negative p enters at r, a positive one leaves. From (-5, 5) to (5, 5) against left =
        // 0, r = -5 / -10 = 0.5, so t0 becomes 0.5.
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    return true;
}
