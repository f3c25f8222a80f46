#pragma once
// CEqualizeFilter: histogram equalisation of each colour channel over the part it corrects.
// With the cumulative count c(v) of a channel's values up to v, the count c0 of its lowest value
// and the total n, a value v becomes round(255 (c(v) - c0) / (n - c0)); a channel of one value
// stays as it was.
#include "outside/raster/CurveFilter.h"

class CEqualizeFilter : public CCurveFilter {
public:
    // The counts of the part the next run corrects, indexed as the curves, known already: the run
    // takes them instead of counting that part again.
    void SetCounts(const unsigned counts[3][256]);

protected:
    bool MakeCurves(Kernel::CBaseBitmap& bitmap, const CRect& area, Curves& curves) override;

private:
    bool m_countsKnown = false;
    unsigned m_counts[3][256] = {};
};
