#pragma once
// O2DStraightLine: the segment between two points of the plane, with the parameter of a point
// along it (0 at the start, 1 at the end) and the tests the mesh's hit testing and view culling
// ask of it.
#include "outside/2d/O2DDblPoint.h"
#include "outside/2d/O2DDblRect.h"

class O2DStraightLine {
public:
    O2DStraightLine() = default;
    O2DStraightLine(const O2DDblPoint& start, const O2DDblPoint& end) : m_start(start), m_end(end) {}

    const O2DDblPoint& GetStart() const { return m_start; }
    const O2DDblPoint& GetEnd() const { return m_end; }
    // The parameter of the point's projection onto the infinite line; 0 for a line of no length.
    double GetParameter(const O2DDblPoint& point) const;
    // True when the point lies within tolerance of the segment (its ends included); parameter
    // then receives the projection's parameter, clamped to [0, 1].
    bool IsPointOnLine(const O2DDblPoint& point, double tolerance, double* parameter = nullptr) const;
    // True when some point of the segment lies in the rectangle (edges included).
    bool Intersect(const O2DDblRect& rect) const;

private:
    O2DDblPoint m_start;
    O2DDblPoint m_end;
};
