/*
 * Measures the angle between two directions from a common point by subtracting their atan2 values.
 */
#include "outside/2d/O2DGeometry.h"

#include <cmath>

namespace O2DGeometry {

int CalcAngle(const CPoint& apex, const CPoint& first, const CPoint& second)
{
    const double ax = double(first.x) - apex.x, ay = double(first.y) - apex.y;
    const double bx = double(second.x) - apex.x, by = double(second.y) - apex.y;
    if ((ax == 0 && ay == 0) || (bx == 0 && by == 0))
        return 0;
    double degrees = (std::atan2(by, bx) - std::atan2(ay, ax)) * 180.0 / 3.14159265358979323846;
    if (degrees < 0)
        degrees += 360.0;
    // Rounding can reach a full turn: 359.996 degrees gives 36000, which the next line folds to 0.
    const int hundredths = int(std::lround(degrees * 100.0));
    return hundredths >= 36000 ? hundredths - 36000 : hundredths;
}

} // namespace O2DGeometry
