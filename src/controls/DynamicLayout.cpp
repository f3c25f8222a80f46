/*
 * Keeps each point as a fraction of the reference width and works out every answer from the
 * unchanged reference points, so repeated resizes do not pile up rounding errors. Until Init has
 * run, every query returns FALSE.
 */
#include "src/controls/DynamicLayout.h"

#include "outside/kernel/PixelMath.h"

void DynamicLayout::Init(int width, const std::vector<CPoint>& newPoints, const std::vector<int>& newModes)
{
    referenceWidth = width;
    points = newPoints;
    modes = newModes;
    ratios.clear();
    // The last pixel column, not the width, maps to the far edge.
    const double divisor = referenceWidth >= 2 ? referenceWidth - 1.0 : static_cast<double>(referenceWidth);
    // With a reference width of 101 the divisor is 100, so x 50 gives 0.5 and a new width of 300
    // puts the point at 150.
    for (const CPoint& point : points)
        ratios.push_back(point.x / divisor);
}

BOOL DynamicLayout::GetPosition(int index, int newWidth, CPoint* out) const
{
    if (newWidth == 0 || referenceWidth == 0 || index < 0 || static_cast<size_t>(index) >= points.size() ||
        out == nullptr)
        return FALSE;
    CPoint position = points[index];
    const int mode = static_cast<size_t>(index) < modes.size() ? modes[index] : LayoutFixed;
    if (mode == LayoutKeepRightDistance)
        position.x = newWidth + position.x - referenceWidth;
    else if (mode == LayoutProportional)
        position.x = RoundToInt(newWidth * ratios[index]);
    *out = position;
    return TRUE;
}
