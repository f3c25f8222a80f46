#pragma once
// CGrayscaleFilter: the painterly engine's grey conversion of a 32-bit bitmap inside the block's
// rectangle. Each weight in percent becomes an integer of 256ths, and each product is shifted
// on its own, so white comes out 252: grey = (blue x 28 >> 8) + (green x 151 >> 8) +
// (red x 76 >> 8) with the default weights, written to the three colour bytes; alpha is left.
#include "outside/raster/EffectFilter.h"

class CGrayscaleFilter : public CEffectFilter {
public:
    CGrayscaleFilter() = default;

    // 0 done, -1 aborted after a row, -4 a bitmap of other than 32 bits (unchanged), -2 none.
    int Apply(FilterParamBlock& block) override;

    int GetRedWeight() const { return m_red; }
    int GetGreenWeight() const { return m_green; }
    int GetBlueWeight() const { return m_blue; }

private:
    int m_red = 30;
    int m_green = 59;
    int m_blue = 11;
};
