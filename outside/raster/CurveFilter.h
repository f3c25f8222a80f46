#pragma once
// CCurveFilter: base of the filters that map each colour channel through a curve of 256
// values (levels, equalisation, brightness and contrast): the subclass makes the three curves
// from the bitmap, the base looks every pixel up in them.
#include "outside/raster/EffectFilter.h"

class CCurveFilter : public CEffectFilter {
public:
    // Curves indexed by channel: 0 red, 1 green, 2 blue.
    using Curves = BYTE[3][256];

    CCurveFilter();

    // Counts of each colour channel's values over a rectangle of a bitmap IsFilterable accepts,
    // indexed as the curves; pixels whose alpha is 0 are not counted, as their colour shows
    // nowhere. Adds to counts. Looks at the cancel every few rows, as a run does: false, with
    // the counts incomplete, once the run should stop.
    bool CountChannels(const Kernel::CBaseBitmap& bitmap, const CRect& area, unsigned counts[3][256]) const;
    static void MakeIdentity(BYTE curve[256]);
    // The curves of the last run that got as far as making them; the identity before.
    const Curves& GetCurves() const { return m_curves; }

protected:
    // Fills the curves for a run on area; false stops the run as refused.
    virtual bool MakeCurves(Kernel::CBaseBitmap& bitmap, const CRect& area, Curves& curves) = 0;

    int Run(Kernel::CBaseBitmap& bitmap, const CRect& area) override;

private:
    Curves m_curves;
};
