#pragma once
// A rectangle of the plane in double precision, by its four edges.
#include "platform/core/Geometry.h"

struct O2DDblRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    O2DDblRect() = default;
    O2DDblRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
    explicit O2DDblRect(const CRect& rect) : O2DDblRect(rect.left, rect.top, rect.right, rect.bottom) {}

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    bool operator==(const O2DDblRect&) const = default;
};
