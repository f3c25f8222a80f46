/*
 * Builds one look-up curve per channel from its cumulative histogram, using counts handed over by
 * SetCounts or else counting the area itself.
 */
#include "outside/raster/EqualizeFilter.h"

#include "outside/kernel/PixelMath.h"

#include <algorithm>

void CEqualizeFilter::SetCounts(const unsigned counts[3][256])
{
    std::copy(&counts[0][0], &counts[0][0] + 3 * 256, &m_counts[0][0]);
    m_countsKnown = true;
}

bool CEqualizeFilter::MakeCurves(Kernel::CBaseBitmap& bitmap, const CRect& area, Curves& curves)
{
    unsigned counts[3][256] = {};
    if (m_countsKnown)
        std::copy(&m_counts[0][0], &m_counts[0][0] + 3 * 256, &counts[0][0]);
    else if (!CountChannels(bitmap, area, counts))
        return false;
    for (int channel = 0; channel < 3; ++channel) {
        unsigned long long cumulative[256];
        unsigned long long sum = 0, lowest = 0;
        for (int v = 0; v < 256; ++v) {
            sum += counts[channel][v];
            cumulative[v] = sum;
            if (lowest == 0)
                lowest = sum;
        }
        // True for a channel with one value and also for one with no counts at all (0 equals 0);
        // either would divide by zero below.
        if (sum == lowest) {
            MakeIdentity(curves[channel]);
            continue;
        }
        const double scale = 255.0 / static_cast<double>(sum - lowest);
        for (int v = 0; v < 256; ++v) {
            // Counts of 2, 1 and 4 at values 10, 20 and 30 give a scale of 255 / 5 = 51, so they
            // become 0, 51 and 255.
            const double above = static_cast<double>(cumulative[v]) - static_cast<double>(lowest);
            curves[channel][v] = static_cast<BYTE>(RoundToByte(above * scale));
        }
    }
    return true;
}
