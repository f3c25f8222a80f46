#pragma once
// Angles between directions in the plane, as the fills test a texture's frame with them.
#include "platform/core/Geometry.h"

namespace O2DGeometry {

// The angle at apex from the direction of first round to that of second, in hundredths of a
// degree from 0 to 35999, counter-clockwise with y down (clockwise on the screen); 0 when
// either direction has no length.
int CalcAngle(const CPoint& apex, const CPoint& first, const CPoint& second);

} // namespace O2DGeometry
