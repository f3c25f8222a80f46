#pragma once
// A point of the plane in double precision.

struct O2DDblPoint {
    double x = 0.0;
    double y = 0.0;

    O2DDblPoint() = default;
    O2DDblPoint(double px, double py) : x(px), y(py) {}
    bool operator==(const O2DDblPoint&) const = default;
};
