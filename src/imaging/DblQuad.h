#pragma once
// DblQuad: a quadrilateral with the nine anchor points of its 3 x 3 grid, its side lengths and an
// equality that forgives rounding noise; item outlines and the visible part of a picture use it.
#include "outside/2d/O2DDblQuad.h"

class DblQuad : public O2DDblQuad {
public:
    DblQuad() = default;
    DblQuad(const O2DDblQuad& quad) : O2DDblQuad(quad) {}
    virtual ~DblQuad() = default;
    DblQuad(const DblQuad&) = default;
    DblQuad& operator=(const DblQuad&) = default;

    // 0..8 read the grid row by row from vertex 3 (the top-left of a rectangle): corners, side
    // midpoints and the centre; any other index gives (0, 0).
    O2DDblPoint GetAnchor(int index) const;
    // The length of the side from vertex 0 to vertex 1.
    double GetWidth() const;
    // The length of the side from vertex 1 to vertex 2.
    double GetHeight() const;
    // Every coordinate within a millionth of the other's.
    virtual BOOL IsEqual(const DblQuad& other) const;
};
