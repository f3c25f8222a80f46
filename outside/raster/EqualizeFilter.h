#pragma once
// CEqualizeFilter: histogram equalisation of each colour channel over the part it corrects.
// With the cumulative count c(v) of a channel's values up to v, the count c0 of its lowest value
// and the total n, a value v becomes round(255 (c(v) - c0) / (n - c0)); a channel of one value
// stays as it was.
#include "outside/raster/CurveFilter.h"

class CEqualizeFilter : public CCurveFilter {
protected:
    bool MakeCurves(Kernel::CBaseBitmap& bitmap, const CRect& area, Curves& curves) override;
};
