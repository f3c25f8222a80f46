#pragma once
// The compositing of a solid brush colour into pixels of channels (blue, green, red, alpha):
// the per-pixel blend every stamp of a brush goes through, and BlendSolidBrush, which stamps a
// colour through an 8-bit tip into a bitmap's clip rectangle.
#include "outside/kernel/BaseBitmap.h"
#include "outside/kernel/PixelMath.h"
#include "platform/core/WinTypes.h"

#include <cmath>
#include <cstdint>

namespace BlendMode {
// BlendSolidBrush composites the normal mode only; the retouch types are BlendLayerLT's
// (LayerBlend.h).
enum Type { kNormal = 0, kColourCorrection = 5, kSunTan = 11, kDodge = 20 };
} // namespace BlendMode

// Composites one pixel with weight w, full being the channels' top value: a weight of full or a
// transparent pixel takes the colour; an opaque one mixes it through opaqueBlend (the product
// of weight and channel, divided back); a partly transparent one is the premultiplied "over" in
// floating point, halves rounded to even. With preserve set the pixel's alpha is kept.
template <typename Channel, std::uint64_t Full, typename OpaqueBlend>
void BlendBrushPixel(Channel* d, const std::uint64_t (&source)[3], std::uint64_t w, bool preserve,
                     OpaqueBlend opaqueBlend)
{
    if (w == 0)
        return;
    const std::uint64_t alpha = d[3];
    if (w == Full || alpha == 0) {
        for (int c = 0; c < 3; ++c)
            d[c] = Channel(source[c]);
        if (!preserve)
            d[3] = Channel(w);
        return;
    }
    if (alpha == Full) {
        for (int c = 0; c < 3; ++c)
            d[c] = Channel(opaqueBlend(w * source[c] + (Full - w) * d[c]));
        return;
    }
    const double x = double(alpha) / Full, y = double(w) / Full;
    const double coverage = preserve ? x : x + y * (1 - x);
    for (int c = 0; c < 3; ++c) {
        double value = y * double(source[c]) + (1 - y) * (preserve ? d[c] : d[c] * x);
        if (!preserve && coverage > 0)
            value /= coverage;
        d[c] = Channel(std::nearbyint(value));
    }
    d[3] = Channel(std::nearbyint(coverage * Full));
}

// 8-bit channels, w 0..255.
inline void BlendBrushPixel32(BYTE* d, const std::uint64_t (&source)[3], int w, bool preserve)
{
    BlendBrushPixel<BYTE, 255>(d, source, std::uint64_t(w), preserve, [](std::uint64_t x) { return Div255(int(x)); });
}

// 16-bit channels, w 0..65535.
inline void BlendBrushPixel64(std::uint16_t* d, const std::uint64_t (&source)[3], std::uint64_t w, bool preserve)
{
    BlendBrushPixel<std::uint16_t, 65535>(d, source, w, preserve, [](std::uint64_t x) { return x / 65535; });
}

// Stamps colour (red in bits 0-7, green 8-15, blue 16-23) at opacity alpha (0..255) into the
// target's clip rectangle through the tip's 8-bit clip rectangle, whose top-left lies on the
// target's, and through mask (8 bits, the size of the target's clip) when given: each pixel's
// weight is div255(div255(tip x mask) x alpha). Bytes 0, 1, 2 take blue, green, red. False, with
// nothing drawn, for a target other than 32 bits, a tip or mask other than 8 bits, a mask of
// another size or a blend mode other than normal.
BOOL BlendSolidBrush(Kernel::CBaseBitmap* target, const Kernel::CBaseBitmap* tip, DWORD colour, int alpha,
                     const Kernel::CBaseBitmap* mask, int blendMode, BOOL preserveAlpha);
