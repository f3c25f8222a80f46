/*
 * Accepts levels for the midtones only and turns them into offset tables by luma, one for each
 * channel.
 */
#include "outside/raster/ColourBalanceParams.h"

#include <algorithm>

BOOL CColourBalanceParams::SetLevel(int range, int axis, int level)
{
    if (range != kMidtones)
        return FALSE;
    m_levels[axis] = level;
    return TRUE;
}

CEffectFilter* CColourBalanceParams::CreateFilter() const
{
    return new CColourBalanceFilter(*this);
}

void CColourBalanceFilter::MakeTables(Tables& tables) const
{
    double levels[3];
    for (int axis = 0; axis < 3; ++axis)
        levels[axis] = CColourBalanceParams::kStrength * std::clamp(m_params.GetLevel(axis), -100, 100);
    for (int entry = 0; entry < kEntries; ++entry) {
        const double t = entry / (255.0 * kLumaSteps);
        // The weight peaks at 1 for t = 0.5.
        const double weight = 4.0 * t * (1.0 - t);
        double moves[3];
        for (int channel = 0; channel < 3; ++channel)
            moves[channel] = levels[channel] * weight;
        // For example, cyan-red 100 at full weight moves red by 60, whose luma is 17.94; the
        // offsets become 42.06, -17.94 and -17.94.
        const double lumaMove =
            m_params.GetPreserveLuminosity() ? 0.299 * moves[0] + 0.587 * moves[1] + 0.114 * moves[2] : 0.0;
        for (int channel = 0; channel < 3; ++channel)
            tables.offset[channel][entry] = moves[channel] - lumaMove;
    }
}
