/*
 * Turns the pixels of a bitmap's effective area grey in place, row by row, with an adjustable
 * share for each hue family. Apply picks the channel type from the depth and hands over to
 * Convert, which prepares integer weights and an optional tint table, then calls Grey for each
 * pixel. The tint table is indexed by the finished grey, so the weights act the same with or
 * without a tint.
 */
#include "src/drawengine/CBlackAndWhiteFilmFilter.h"

#include "outside/kernel/ClipScope.h"
#include "outside/kernel/Colour.h"

#include <algorithm>
#include <cstdint>

namespace {

// These values index the weights, so their order is also that of SetWeight's i and of the defaults
// and stored weights in CBlackAndWhiteFilmParams.
enum Family { kReds, kOranges, kYellows, kGreens, kCyans, kBlues, kMagentas };

} // namespace

void CBlackAndWhiteFilmFilter::SetWeight(int i, int percent)
{
    if (i >= 0 && i < kWeightCount)
        m_weights[i] = percent;
}

int CBlackAndWhiteFilmFilter::Grey(int r, int g, int b, const int (&w)[kWeightCount], int top)
{
    const int low = std::min({r, g, b}), high = std::max({r, g, b});
    if (low == high)
        return low;
    int c[kWeightCount] = {};
    if (r == high) {
        if (g > b) {
            // Orange lies midway between red and yellow, so this sector is split at half the
            // chroma. For 200, 100, 40 half is 80 and rise is 60, giving reds 40 and oranges 120,
            // together the chroma of 160; an odd chroma loses one unit to the halving.
            const int half = (r - b) / 2, rise = g - b;
            if (rise < half) {
                c[kReds] = 2 * (half - rise);
                c[kOranges] = 2 * rise;
            } else if (rise > half) {
                c[kYellows] = 2 * (rise - half);
                c[kOranges] = 2 * (r - g);
            } else {
                c[kOranges] = 2 * half;
            }
        } else if (b > g) {
            c[kReds] = r - b;
            c[kMagentas] = b - g;
        } else {
            c[kReds] = r - g;
        }
    } else if (g == high) {
        if (r > b) {
            c[kGreens] = g - r;
            c[kYellows] = r - b;
        } else {
            c[kGreens] = g - b;
            if (r < b)
                c[kCyans] = b - r;
        }
    } else if (g < r) {
        c[kMagentas] = r - g;
        c[kBlues] = b - r;
    } else if (r < g) {
        c[kCyans] = g - r;
        c[kBlues] = b - g;
    } else {
        c[kBlues] = b - r;
    }
    // Each product is rounded down on its own. With reds at 76 and oranges at 153, the pixel 200,
    // 100, 40 gives 40 + 71 + 11 = 122; shifting the sum once would give 123. SetWeight sets no
    // limits on the percentages, so the result can leave the range at either end and is clamped.
    const int grey = low + ((w[kOranges] * c[kOranges]) >> 8) + ((w[kCyans] * c[kCyans]) >> 8) +
                     ((w[kMagentas] * c[kMagentas]) >> 8) + ((w[kBlues] * c[kBlues]) >> 8) +
                     ((w[kGreens] * c[kGreens]) >> 8) + ((w[kYellows] * c[kYellows]) >> 8) +
                     ((w[kReds] * c[kReds]) >> 8);
    return std::clamp(grey, 0, top);
}

template <typename Channel>
bool CBlackAndWhiteFilmFilter::Convert(Kernel::CBaseBitmap& bitmap, const CRect& area, const FilterParamBlock& block,
                                       int channels)
{
    // For 16-bit channels scale is 257: 255 * 257 is exactly 65535, and grey / scale stays within
    // the table's 0 to 255.
    constexpr int top = sizeof(Channel) == 1 ? 255 : 65535, scale = top / 255;
    int weights[kWeightCount];
    for (int k = 0; k < kWeightCount; ++k)
        weights[k] = m_weights[k] * 256 / 100;
    // The tint depends on the grey alone: its colour for each 8-bit grey, worked out once. It is
    // built in HSL so that the saturation carries through: a full-value HSV colour of any
    // saturation above none has full HSL saturation, and its luminosity set to a grey would be
    // the pure hue whatever the saturation asked.
    Channel tint[256][3] = {};
    if (m_tint) {
        const int saturation = std::clamp((m_tintSaturation * 255 + 50) / 100, 0, 255);
        for (int grey = 0; grey < 256; ++grey) {
            const COLORREF colour = Kernel::HSLToRGB(m_tintHue, saturation, grey);
            tint[grey][0] = Channel(GetBValue(colour) * scale);
            tint[grey][1] = Channel(GetGValue(colour) * scale);
            tint[grey][2] = Channel(GetRValue(colour) * scale);
        }
    }
    StartProgress(area.Height());
    bool aborted = false;
    for (int y = area.top; y < area.bottom && !aborted; ++y) {
        Channel* pixel = reinterpret_cast<Channel*>(bitmap.Row(y)) + std::ptrdiff_t(area.left) * channels;
        for (int x = area.left; x < area.right; ++x, pixel += channels) {
            const int grey = Grey(pixel[2], pixel[1], pixel[0], weights, top);
            if (m_tint) {
                const Channel* colour = tint[grey / scale];
                pixel[0] = colour[0];
                pixel[1] = colour[1];
                pixel[2] = colour[2];
            } else {
                pixel[0] = pixel[1] = pixel[2] = Channel(grey);
            }
        }
        SetProgressStep(y - area.top + 1);
        // Asked after a whole row, so an abort leaves the rows above and this one converted and
        // the rest as they were.
        aborted = AbortRequested(block);
    }
    EndProgress();
    return !aborted;
}

int CBlackAndWhiteFilmFilter::Apply(FilterParamBlock& block)
{
    if (const int check = CheckBlock(block, {24, 32, 64}); check != kApplyProceed)
        return check;
    Kernel::CBaseBitmap* bitmap = block.destination;
    const int depth = bitmap->GetBitsPerPixel();
    const Kernel::ClipScope clip(*bitmap, block.destinationRect);
    const CRect area = bitmap->GetEffectiveBBox();
    if (depth == 64)
        Convert<std::uint16_t>(*bitmap, area, block, 4);
    else
        Convert<BYTE>(*bitmap, area, block, depth / 8);
    return kApplyDone;
}
