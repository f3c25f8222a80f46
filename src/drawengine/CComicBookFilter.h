#pragma once
// CComicBookFilter: comic-book posterising. The brightness (HSV value) of the block's rectangle
// is blurred by a Gaussian of radius 0.5, posterised to the tone levels and multiplied by the
// inverted edge map of the blurred brightness (dark on edges), keeping each pixel's hue and
// saturation. 8, 24 and 32-bit bitmaps; alpha is left.
#include "outside/raster/EffectFilter.h"

#include <array>

class CComicBookFilter : public CEffectFilter {
public:
    CComicBookFilter() = default;

    // 0 done (also for fewer than 2 or more than 255 levels, unchanged), -1 aborted, -2 no
    // bitmap, another depth or a map that could not be made.
    int Apply(FilterParamBlock& block) override;

    void SetToneLevels(int levels) { m_levels = levels; }
    int GetToneLevels() const { return m_levels; }
    // The posterising table for 2..255 levels: i goes to trunc(i / (256 / levels)) x 255 /
    // (levels - 1).
    static std::array<BYTE, 256> ToneTable(int levels);
    // The blur of the brightness map, as a standard deviation in pixels.
    static constexpr double kBlurRadius = 0.5;

private:
    int m_levels = 3;
};
