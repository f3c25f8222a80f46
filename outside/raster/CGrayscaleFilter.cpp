/*
 * Converts the clipped part of a 32-bit bitmap to grey in place, row by row, reporting progress
 * and looking for an abort between rows.
 */
#include "outside/raster/CGrayscaleFilter.h"

#include "outside/kernel/ClipScope.h"
#include "outside/kernel/PixelMath.h"

int CGrayscaleFilter::Apply(FilterParamBlock& block)
{
    if (const int check = CheckBlock(block, {32}); check != kApplyProceed)
        return check;
    Kernel::CBaseBitmap* bitmap = block.destination;
    const Kernel::ClipScope clip(*bitmap, block.destinationRect);
    const CRect area = bitmap->GetEffectiveBBox();
    // White gives 27 + 150 + 75 = 252, as each shift drops its own fraction.
    const int w0 = m_blue * 256 / 100, w1 = m_green * 256 / 100, w2 = m_red * 256 / 100;
    StartProgress(area.Height());
    bool aborted = false;
    for (int y = area.top; y < area.bottom && !aborted; ++y) {
        BYTE* pixel = bitmap->Row(y) + std::ptrdiff_t(area.left) * 4;
        for (int x = area.left; x < area.right; ++x, pixel += 4) {
            const BYTE grey = BYTE(ClampByte(((pixel[0] * w0) >> 8) + ((pixel[1] * w1) >> 8) + ((pixel[2] * w2) >> 8)));
            pixel[0] = pixel[1] = pixel[2] = grey;
        }
        // The row is already written here, so an abort leaves the rows down to this one grey.
        SetProgressStep(y - area.top + 1);
        aborted = AbortRequested(block);
    }
    EndProgress();
    return aborted ? kApplyAborted : kApplyDone;
}
