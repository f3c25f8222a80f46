/*
 * Hands a copy of the two intensities to a filter, which turns them into a single gain for each
 * luma entry and stores it for each channel.
 */
#include "outside/raster/AdjustLightingParams.h"

#include <algorithm>

CEffectFilter* CAdjustLightingParams::CreateFilter() const
{
    return new CAdjustLightingFilter(*this);
}

void CAdjustLightingFilter::MakeTables(Tables& tables) const
{
    const double shadow = std::clamp(m_params.GetShadowIntensity(), 0, 100) / 100.0;
    const double highlight = std::clamp(m_params.GetHighlightIntensity(), 0, 100) / 100.0;
    for (int entry = 0; entry < kEntries; ++entry) {
        const double t = entry / (255.0 * kLumaSteps);
        // Highlight 100 alone cuts most at t = 0.5, to a gain of 0.75.
        const double gain = 1.0 + shadow * (1.0 - t) * (1.0 - t) - highlight * t * (1.0 - t);
        for (auto& channel : tables.gain)
            channel[entry] = gain;
    }
}
