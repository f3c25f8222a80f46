/*
 * Mixes a paint layer into a picture pixel by pixel, in two stages. LayerBlendTarget works out the
 * colour the blend type aims at, and BlendLayerLT moves the picture's pixel towards it by the
 * paint's alpha and the opacity. All the checks come before the first write, so a refused call
 * leaves the target as it was.
 */
#include "outside/raster/LayerBlend.h"

#include "outside/kernel/PixelMath.h"
#include "outside/raster/SolidBrushBlend.h"

#include <cstdlib>
#include <vector>

namespace {

// The weights add up to 256, so white gives exactly 255.
int Luma(const BYTE* bgr) { return (bgr[0] * 29 + bgr[1] * 150 + bgr[2] * 77 + 128) >> 8; }

// A type added to LayerBlendTarget has to be listed here too, or BlendLayerLT refuses it.
bool IsKnownType(int type)
{
    return type == BlendMode::kNormal || type == BlendMode::kColourCorrection || type == BlendMode::kSunTan ||
           type == BlendMode::kDodge;
}

// d moved towards l by weight / 255. The difference is lifted by 255 x 256 so that Div255 sees
// a positive product; the result is kept between d and l.
int TowardsLayer(int d, int l, int weight)
{
    // The lift comes out of the division as 256 and is taken off again: d 100, l 200 and weight
    // 128 give 306 - 256 = 50, so 150.
    const int moved = d + Div255((l - d) * weight + 255 * 256) - 256;
    return d < l ? (moved < d ? d : (moved > l ? l : moved)) : (moved > d ? d : (moved < l ? l : moved));
}

} // namespace

void LayerBlendTarget(int blendType, const BYTE* d, const BYTE* layer, int (&t)[3])
{
    switch (blendType) {
    case BlendMode::kDodge:
        for (int c = 0; c < 3; ++c)
            t[c] = d[c] + layer[c] - Div255(d[c] * layer[c]);
        return;
    case BlendMode::kSunTan: {
        // Luma 0 and 255 give 0, luma 64 gives 128 and luma 128 gives 254.
        const int midtone = 255 - std::abs(2 * Luma(d) - 255);
        for (int c = 0; c < 3; ++c)
            t[c] = TowardsLayer(d[c], layer[c], midtone);
        return;
    }
    case BlendMode::kColourCorrection: {
        const int shift = Luma(d) < Luma(layer) ? 255 : 128;
        for (int c = 0; c < 3; ++c)
            t[c] = TowardsLayer(d[c], layer[c], shift);
        return;
    }
    default:
        for (int c = 0; c < 3; ++c)
            t[c] = layer[c];
    }
}

BOOL BlendLayerLT(Kernel::CBaseBitmap* target, const Kernel::CBaseBitmap* layer, const O2DLtGeneral& transform,
                  int opacity, int blendType, int /*reserved*/, const void* /*ranges*/, bool /*rangesOn*/,
                  int /*channels*/)
{
    if (!target || !layer || target->GetBitsPerPixel() != 32 || layer->GetBitsPerPixel() != 32 ||
        !target->GetBits() || !layer->GetBits() || transform.IsRotateOrShear() || !IsKnownType(blendType))
        return FALSE;
    opacity = ClampByte(opacity);
    const CRect area = target->GetEffectiveBBox();
    const int layerWidth = layer->Width(), layerHeight = layer->Height();
    // The layer column of every target column, worked out once for all rows.
    std::vector<int> columns(static_cast<std::size_t>(area.Width()));
    // Pixel centres are mapped, hence the halves: at a scale of 0.5 without offset, column 3 maps
    // to 1.25 and takes layer column 1. Without rotation or shear a column depends on x alone.
    for (int x = area.left; x < area.right; ++x)
        columns[std::size_t(x - area.left)] = RoundHalfUp((x + 0.5) * transform.GetM11() + transform.GetM13() - 0.5);
    for (int y = area.top; y < area.bottom; ++y) {
        const int e = RoundHalfUp((y + 0.5) * transform.GetM22() + transform.GetM23() - 0.5);
        if (e < 0 || e >= layerHeight)
            continue;
        BYTE* pixel = target->Row(y) + std::ptrdiff_t(area.left) * 4;
        const BYTE* layerRow = layer->Row(e);
        for (int x = 0; x < area.Width(); ++x, pixel += 4) {
            const int l = columns[std::size_t(x)];
            if (l < 0 || l >= layerWidth)
                continue;
            const BYTE* paint = layerRow + std::ptrdiff_t(l) * 4;
            const int amount = Div255(paint[3] * opacity);
            if (amount == 0)
                continue;
            int t[3];
            // All three targets are made before any channel is written, since the luma needs the
            // pixel's old blue, green and red together.
            LayerBlendTarget(blendType, pixel, paint, t);
            for (int c = 0; c < 3; ++c)
                pixel[c] = BYTE(Div255(pixel[c] * (255 - amount) + t[c] * amount));
        }
    }
    return TRUE;
}
