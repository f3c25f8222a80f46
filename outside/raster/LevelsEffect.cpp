/*
 * Measuring and applying are separate steps that share only m_low and m_high. AutoContrast and
 * AutoLevels gather counts through Measure and reduce them to a range with FindRange; MakeCurves
 * later turns the stored range into one lookup curve per channel and never looks at the bitmap.
 * Measure counts through the virtual GetHistogram, so an override there affects both measurements.
 */
#include "outside/raster/LevelsEffect.h"

#include "outside/kernel/PixelMath.h"


BOOL CLevelsEffect::AutoContrast(Kernel::CBaseBitmap* bitmap, const CRect& rect, Kernel::CBaseBitmap* second,
                                 const CRect& secondRect)
{
    unsigned counts[3][256] = {};
    if (!Measure(bitmap, rect, second, secondRect, counts))
        return FALSE;
    unsigned combined[256];
    unsigned long long total = 0;
    for (int v = 0; v < 256; ++v) {
        // The three channels weigh equally here, so every pixel adds three counts to the total
        // that the clipped share is taken from.
        combined[v] = counts[0][v] + counts[1][v] + counts[2][v];
        total += combined[v];
    }
    int low = 0, high = 255;
    if (!FindRange(combined, total, low, high))
        low = 0, high = 255;
    for (int channel = 0; channel < 3; ++channel)
        m_low[channel] = low, m_high[channel] = high;
    return TRUE;
}

BOOL CLevelsEffect::AutoLevels(Kernel::CBaseBitmap* bitmap, const CRect& rect, Kernel::CBaseBitmap* second,
                               const CRect& secondRect)
{
    unsigned counts[3][256] = {};
    if (!Measure(bitmap, rect, second, secondRect, counts))
        return FALSE;
    for (int channel = 0; channel < 3; ++channel) {
        unsigned long long total = 0;
        for (int v = 0; v < 256; ++v)
            total += counts[channel][v];
        // On false FindRange leaves its outputs alone, and the members may still hold an earlier
        // measurement, so the reset to 0..255 is needed; that range maps every value to itself.
        if (!FindRange(counts[channel], total, m_low[channel], m_high[channel]))
            m_low[channel] = 0, m_high[channel] = 255;
    }
    return TRUE;
}

bool CLevelsEffect::GetHistogram(Kernel::CBaseBitmap* bitmap, unsigned* histogram, int channels)
{
    if (!histogram || channels != 3 || !IsFilterable(bitmap))
        return false;
    return CountChannels(*bitmap, bitmap->GetEffectiveBBox(), reinterpret_cast<unsigned(*)[256]>(histogram));
}

bool CLevelsEffect::Measure(Kernel::CBaseBitmap* bitmap, const CRect& rect, Kernel::CBaseBitmap* second,
                            const CRect& secondRect, unsigned counts[3][256])
{
    const auto measureOne = [this, counts](Kernel::CBaseBitmap* one, const CRect& part) {
        if (part.IsRectEmpty())
            return GetHistogram(one, &counts[0][0], 3);
        if (!IsFilterable(one))
            return false;
        // GetHistogram counts only the clip rectangle, so the part is set as the clip for the
        // count and the caller's clip is put back whether or not counting succeeded.
        const CRect previous = one->SetClipRect(part);
        const bool measured = GetHistogram(one, &counts[0][0], 3);
        one->SetClipRect(previous);
        return measured;
    };
    return measureOne(bitmap, rect) && (!second || measureOne(second, secondRect));
}

bool CLevelsEffect::FindRange(const unsigned counts[256], unsigned long long total, int& low, int& high)
{
    const double clipped = kClippedShare * static_cast<double>(total);
    unsigned long long below = 0, above = 0;
    int v = 0;
    // With a total of 1000 the share is 5: counts of 5 at value 0 and 1 at value 1 give low = 1,
    // as 5 may be dropped but 6 may not. The bound of 255 keeps the index inside the table when
    // all counts are zero.
    while (v < 255 && static_cast<double>(below + counts[v]) <= clipped)
        below += counts[v++];
    int w = 255;
    while (w > 0 && static_cast<double>(above + counts[w]) <= clipped)
        above += counts[w--];
    if (total == 0 || w <= v)
        return false;
    low = v;
    high = w;
    return true;
}

bool CLevelsEffect::MakeCurves(Kernel::CBaseBitmap&, const CRect&, Curves& curves)
{
    for (int channel = 0; channel < 3; ++channel) {
        const int low = m_low[channel], high = m_high[channel];
        for (int v = 0; v < 256; ++v) {
            if (v <= low)
                curves[channel][v] = 0;
            else if (v >= high)
                curves[channel][v] = 255;
            else
                curves[channel][v] = static_cast<BYTE>(RoundToByte(255.0 * (v - low) / (high - low)));
        }
    }
    return true;
}
