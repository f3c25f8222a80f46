#pragma once
// A quadrilateral of four double-precision vertices, such as a rectangle seen through a turn or
// a shear. A rectangle's vertices go 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left (on
// a screen, where y grows downwards).
#include "outside/2d/O2DDblPoint.h"
#include "outside/2d/O2DDblRect.h"
#include "outside/2d/O2DLt.h"
#include "outside/2d/O2DMatrix3x3.h"

class O2DDblQuad {
public:
    O2DDblQuad() = default;
    explicit O2DDblQuad(const O2DDblRect& rect);
    O2DDblQuad(const O2DDblPoint& v0, const O2DDblPoint& v1, const O2DDblPoint& v2, const O2DDblPoint& v3);

    // Vertex 0 to 3; other indexes read as (0, 0) and are not written.
    O2DDblPoint GetVertex(int index) const;
    void SetVertex(int index, const O2DDblPoint& point);

    // Maps every vertex through the transform.
    void ApplyTransform(const O2DLtBase& transform);
    void Transform(const O2DLtBase& transform) { ApplyTransform(transform); }
    void Transform(const O2DMatrix3x3& matrix);
    // The smallest rectangle holding the four vertices.
    O2DDblRect GetBBox() const;
    // True when the point lies inside the quad or on its edges (the quad convex, either way round).
    bool PtInQuad(const O2DDblPoint& point) const;
    // The bilinear parameters (s, t) of the point: s along the top edge from vertex 3 to vertex
    // 2, t from the top edge down to the bottom one (vertex 0 to 1). Returns how many solutions
    // lie in [0, 1] x [0, 1] (0, 1 or 2), written to s[] and t[].
    int GetParams(const O2DDblPoint& point, double s[2], double t[2]) const;

private:
    O2DDblPoint m_vertices[4];
};
