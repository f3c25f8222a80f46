/*
 * Scales each pixel's distance from its own lightness, which strengthens or weakens its colour in
 * place. The parameter object holds the one setting and hands a copy of itself to the filter it
 * makes, so later changes to the object don't reach that filter. Run turns the setting into a
 * factor once, then rewrites the area row by row.
 */
#include "outside/raster/HSLParams.h"

#include <algorithm>

BOOL CHSLParams::SetSaturation(int channel, int saturation)
{
    if (channel != kMasterChannel)
        return FALSE;
    m_saturation = saturation;
    return TRUE;
}

CEffectFilter* CHSLParams::CreateFilter() const
{
    return new CHSLFilter(*this);
}

int CHSLFilter::Run(Kernel::CBaseBitmap& bitmap, const CRect& area)
{
    const float factor = 1.0f + std::clamp(m_params.GetSaturation(), -100, 100) / 100.0f;
    // The ratio that brings a pixel to full saturation is its lightness term over its spread,
    // max + min or 510 - max - min over max - min: the spread's reciprocals come from a table.
    float reciprocal[256];
    reciprocal[0] = 0.0f;
    for (int spread = 1; spread < 256; ++spread)
        reciprocal[spread] = 1.0f / static_cast<float>(spread);
    const int bytes = LayoutOf(bitmap).bytes;
    const bool raising = factor > 1.0f;
    return ForEachRow(bitmap, area, [&](BYTE* p, int width) {
        for (int x = 0; x < width; ++x, p += bytes) {
            const int c0 = p[0], c1 = p[1], c2 = p[2];
            const int high = std::max(std::max(c0, c1), c2), low = std::min(std::min(c0, c1), c2);
            if (high == low)
                continue;
            const int sum = high + low;
            // Unlimited, a raising factor could push a channel past 0 or 255 and shift the hue.
            // For 200, 100, 50 at +100 the sum is 250 and the spread 150, so the ratio stops at
            // 1.67 and the channels become 250, 83 and 0.
            float ratio = factor;
            if (raising)
                ratio = std::min(factor, static_cast<float>(sum <= 255 ? sum : 510 - sum) * reciprocal[high - low]);
            const float lightness = 0.5f * static_cast<float>(sum);
            const auto move = [lightness, ratio](int c) {
                const float value = lightness + (static_cast<float>(c) - lightness) * ratio + 0.5f;
                return static_cast<BYTE>(std::clamp(static_cast<int>(value), 0, 255));
            };
            p[0] = move(c0);
            p[1] = move(c1);
            p[2] = move(c2);
        }
    });
}
