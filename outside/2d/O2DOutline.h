#pragma once
// O2DOutline: a path of closed figures, each a polygon of double-precision points; what a
// drawable's shape is hit-tested and bounded by.
#include "outside/2d/O2DDblPoint.h"
#include "outside/2d/O2DDblRect.h"

#include <vector>

class O2DLtBase;

class O2DOutline {
public:
    using Figure = std::vector<O2DDblPoint>;

    // One closed figure through count points; none without points.
    void Add(const O2DDblPoint* points, int count);
    // Every figure of another outline.
    void Add(const O2DOutline& other);
    void DeleteAll() { m_figures.clear(); }

    bool IsEmpty() const { return m_figures.empty(); }
    int GetFigureCount() const { return static_cast<int>(m_figures.size()); }
    const Figure& GetFigure(int index) const { return m_figures[static_cast<std::size_t>(index)]; }
    // The smallest rectangle holding every point; empty at the origin for an empty outline.
    O2DDblRect GetBBox() const;
    // Every point through the transform.
    void Transform(const O2DLtBase& transform);

private:
    std::vector<Figure> m_figures;
};

// Plane geometry on outlines.
namespace O2DGeometry {

// True when the point lies inside the outline by the non-zero winding rule, so overlapping and
// nested figures drawn the same way round fill as one. A point on a left or top edge is in.
bool IsPointInRegion(const O2DOutline& outline, const O2DDblPoint& point);

} // namespace O2DGeometry
