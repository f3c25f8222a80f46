/*
 * Everything is validated before the first write, then the overlap of the two clip rectangles is
 * walked pixel by pixel, with BlendBrushPixel32 doing the compositing.
 */
#include "outside/raster/SolidBrushBlend.h"

#include <algorithm>

BOOL BlendSolidBrush(Kernel::CBaseBitmap* target, const Kernel::CBaseBitmap* tip, DWORD colour, int alpha,
                     const Kernel::CBaseBitmap* mask, int blendMode, BOOL preserveAlpha)
{
    if (!target || !tip || blendMode != BlendMode::kNormal || target->GetBitsPerPixel() != 32 ||
        tip->GetBitsPerPixel() != 8 || !target->HasConsistentPixels() || !tip->HasConsistentPixels())
        return FALSE;
    const CRect area = target->GetEffectiveBBox(), tipArea = tip->GetEffectiveBBox();
    // The mask is matched to the target's clip rectangle, not its full size, and is read from its
    // own row 0 and column 0.
    if (mask && (mask->GetBitsPerPixel() != 8 || mask->Width() != area.Width() || mask->Height() != area.Height() ||
                 !mask->HasConsistentPixels()))
        return FALSE;
    // The smaller extent wins, so a tip larger than the target's clip is cut at the right and
    // bottom.
    const int width = std::min(area.Width(), tipArea.Width()), height = std::min(area.Height(), tipArea.Height());
    const std::uint64_t source[3] = {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
    const int opacity = std::clamp(alpha, 0, 255);
    const bool preserve = preserveAlpha != FALSE;
    for (int j = 0; j < height; ++j) {
        const BYTE* cover = tip->Row(tipArea.top + j) + tipArea.left;
        const BYTE* weigh = mask ? mask->Row(j) : nullptr;
        BYTE* pixel = target->Row(area.top + j) + std::ptrdiff_t(area.left) * 4;
        for (int i = 0; i < width; ++i, pixel += 4) {
            // Cover 200 under mask 128 gives 100, and opacity 128 then makes the weight 50. A
            // weight of 0 leaves the pixel untouched.
            const int coverage = weigh ? Div255(cover[i] * weigh[i]) : cover[i];
            BlendBrushPixel32(pixel, source, Div255(coverage * opacity), preserve);
        }
    }
    return TRUE;
}
