/*
 * The base class does the blurring and WriteRow, its override here, combines each blurred row with
 * the original bytes still in the bitmap. Blurred values are in 1/256 steps, so the bytes are
 * scaled by 256 before they are compared.
 */
#include "outside/raster/UnsharpMaskParams.h"

#include "outside/kernel/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void CUnsharpMaskParams::SetAmount(double amount)
{
    // The limit also keeps amount times difference, at most about 65.5 million, within an int.
    m_amount = RoundToInt(std::clamp(amount, -1000.0, 1000.0));
}

CEffectFilter* CUnsharpMaskParams::CreateFilter() const
{
    return new CUnsharpMaskFilter(*this);
}

CUnsharpMaskFilter::CUnsharpMaskFilter(const CUnsharpMaskParams& params)
    : CGaussianBlurFilter(params.GetRadius()), m_params(params)
{
}

int CUnsharpMaskFilter::Run(Kernel::CBaseBitmap& bitmap, const CRect& area)
{
    // An amount of 0 would write back every value unchanged, so the blur is skipped.
    if (m_params.GetAmount() == 0)
        return kFilterDone;
    return CGaussianBlurFilter::Run(bitmap, area);
}

void CUnsharpMaskFilter::WriteRow(BYTE* row, const std::uint16_t* blurred, int width, const PixelLayout& layout) const
{
    const int bytes = layout.bytes, amount = m_params.GetAmount();
    const int threshold = std::max(m_params.GetThreshold(), 0) * 256;
    if (!layout.alpha && threshold == 0) {
        // Every byte is colour and every difference counts: one straight run the compiler widens.
        for (int i = 0; i < width * 3; ++i) {
            // Value 100 over a blur of 90 with amount 2: the difference is 2560, and (25600 + 5120
            // + 128) >> 8 = 120.
            const int difference = row[i] * 256 - blurred[i];
            row[i] = static_cast<BYTE>(ClampByte((row[i] * 256 + amount * difference + 128) >> 8));
        }
        return;
    }
    const int channels = BlurredChannels(layout);
    for (int x = 0; x < width; ++x, row += bytes, blurred += channels) {
        for (int b = 0; b < 3; ++b) {
            const int difference = row[b] * 256 - blurred[b];
            // A difference equal to the threshold is still sharpened.
            if (std::abs(difference) < threshold)
                continue;
            row[b] = static_cast<BYTE>(ClampByte((row[b] * 256 + amount * difference + 128) >> 8));
        }
    }
}
