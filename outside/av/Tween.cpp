/*
 * Picks the interpolation factor by tween type; x passes through unclamped.
 */
#include "outside/av/Tween.h"

namespace OrvelAV {

double EvaluateFunction(int tweenType, double x)
{
    switch (tweenType) {
    case 0: return 1.0;
    case 1: return 0.0;
    default: return x;
    }
}

} // namespace OrvelAV
