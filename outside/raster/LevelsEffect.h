#pragma once
// CLevelsEffect: stretches the colour channels so that their measured range fills 0..255. The
// range comes from histograms: each end of a histogram gives up 0.5 % of the counted values,
// low is the first value whose cumulative count from below exceeds that share, high the last
// whose cumulative count from above does. A value v becomes 0 up to low, 255 from high, and
// round(255 (v - low) / (high - low)) between. AutoLevels measures each channel on its own;
// AutoContrast measures the three channels as one histogram and stretches them alike, which
// keeps the colours' balance. A range with high <= low (a flat picture) leaves the channel alone;
// so does a run without a measurement.
#include "outside/raster/CurveFilter.h"

class CLevelsEffect : public CCurveFilter {
public:
    // Measure bitmap (and second when given) and keep the levels for Do. A rectangle that is not
    // empty is the part measured; an empty one leaves the measuring to GetHistogram. FALSE, with
    // the levels untouched, when a bitmap given cannot be measured.
    BOOL AutoContrast(Kernel::CBaseBitmap* bitmap, const CRect& rect, Kernel::CBaseBitmap* second,
                      const CRect& secondRect);
    BOOL AutoLevels(Kernel::CBaseBitmap* bitmap, const CRect& rect, Kernel::CBaseBitmap* second,
                    const CRect& secondRect);

    // Adds the counts of the bitmap's clip rectangle to histogram, channels tables of 256 (red,
    // green, blue); channels must be 3. False for a bitmap the filters refuse, and once the
    // progress object asks the run to stop.
    virtual bool GetHistogram(Kernel::CBaseBitmap* bitmap, unsigned* histogram, int channels);

    // The input range of a channel (0 red, 1 green, 2 blue) that Do stretches.
    int GetLow(int channel) const { return m_low[channel]; }
    int GetHigh(int channel) const { return m_high[channel]; }

    // The share of the values each end of a histogram gives up.
    static constexpr double kClippedShare = 0.005;

protected:
    bool MakeCurves(Kernel::CBaseBitmap& bitmap, const CRect& area, Curves& curves) override;

private:
    bool Measure(Kernel::CBaseBitmap* bitmap, const CRect& rect, Kernel::CBaseBitmap* second, const CRect& secondRect,
                 unsigned counts[3][256]);
    // The range of one histogram of total counts; false when it is flat.
    static bool FindRange(const unsigned counts[256], unsigned long long total, int& low, int& high);

    int m_low[3] = {0, 0, 0};
    int m_high[3] = {255, 255, 255};
};
