#pragma once
// Design units: 72000 to the inch, 1000 to the point.
#include "outside/2d/O2DLt.h"

inline constexpr int DesignUnitsPerInch = 72000;

// Points as design units, halves rounded up.
int PointsToTextUnits(double points);
// A uniform scale by b / a, the identity for a not above 0.
O2DLtGeneral MakeUnitScale(double a, double b);
