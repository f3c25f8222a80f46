#pragma once
// A width and a height in double precision.

struct O2DDblSize {
    double cx = 0.0;
    double cy = 0.0;

    O2DDblSize() = default;
    O2DDblSize(double width, double height) : cx(width), cy(height) {}
    bool operator==(const O2DDblSize&) const = default;
};
