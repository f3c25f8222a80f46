#pragma once
// CInvertEffect: every colour byte v of the clip rectangle becomes 255 - v; alpha is left. 8, 24
// and 32-bit bitmaps.
#include "outside/raster/EffectFilter.h"

class CInvertEffect : public CEffectFilter {
protected:
    int Run(Kernel::CBaseBitmap& bitmap, const CRect& area) override;
    BOOL TakesGrey() const override { return TRUE; }
};
