/*
 * Converts point sizes to design units and builds uniform scales: 12 points, for example, become
 * 12000 units.
 */
#include "src/design/wizard/DesignUnits.h"

#include "outside/kernel/PixelMath.h"

int PointsToTextUnits(double points)
{
    return RoundHalfUp(DesignUnitsPerInch / 72.0 * points);
}

O2DLtGeneral MakeUnitScale(double a, double b)
{
    if (!(a > 0))
        return O2DLtGeneral();
    const double factor = b / a;
    return O2DLtGeneral(factor, 0, 0, 0, factor, 0);
}
