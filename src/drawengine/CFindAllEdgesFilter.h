#pragma once
// CFindAllEdgesFilter: each colour channel (the one byte of an 8-bit bitmap) inside the block's
// rectangle becomes its Sobel gradient magnitude, sqrt(gx^2 + gy^2) rounded half up and limited
// to 255, pixels beyond the bitmap repeating its edge; with invert on the result is then
// inverted, so edges come out dark on white. The comic-book filter runs it on its value map.
#include "outside/raster/EffectFilter.h"

class CFindAllEdgesFilter : public CEffectFilter {
public:
    explicit CFindAllEdgesFilter(BOOL invert) : m_invert(invert) {}

    // 0 done, -1 aborted (the rows done so far stay done, and the inversion still runs), -2 no
    // bitmap, -4 a bitmap of neither 8 nor 32 bits (unchanged).
    int Apply(FilterParamBlock& block) override;

    BOOL GetInvert() const { return m_invert; }

private:
    BOOL m_invert;
};
