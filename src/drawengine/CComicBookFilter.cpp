/*
 * Posterises in four stages that share the progress: a brightness map of the area, its blur, an
 * edge map cloned from the blurred one, and the write-back. The bitmap is changed in the last
 * stage alone, so a failure or abort before it leaves the pixels as they were, while an abort
 * during it leaves the finished rows changed. Map rows and columns count from 0 at the area's
 * top-left corner.
 */
#include "src/drawengine/CComicBookFilter.h"

#include "outside/kernel/ClipScope.h"
#include "outside/kernel/Colour.h"
#include "outside/kernel/PixelMath.h"
#include "outside/raster/GaussianBlurParams.h"
#include "outside/raster/ProgressSplit.h"
#include "src/drawengine/CFindAllEdgesFilter.h"
#include "src/drawengine/CMemoryBitmap.h"

#include <algorithm>

std::array<BYTE, 256> CComicBookFilter::ToneTable(int levels)
{
    std::array<BYTE, 256> table{};
    // With 3 levels a band is 85.33 wide: 100 falls in band 1 and gives 127, 200 in band 2 and
    // gives 255. Dividing 256 rather than 255 keeps input 255 in the last band.
    const double band = 256.0 / levels;
    for (int i = 0; i < 256; ++i)
        table[i] = BYTE(int(i / band) * 255 / (levels - 1));
    return table;
}

int CComicBookFilter::Apply(FilterParamBlock& block)
{
    // One level would divide by zero in ToneTable.
    if (IsOff() || m_levels < 2 || m_levels > 255)
        return kApplyDone;
    Kernel::CBaseBitmap* bitmap = block.destination;
    const int depth = bitmap ? bitmap->GetBitsPerPixel() : 0;
    if (!bitmap || !bitmap->HasConsistentPixels() || (depth != 8 && depth != 24 && depth != 32))
        return kApplyUnusable;
    // Set before the box is read, so the area stays within the block's rectangle.
    const Kernel::ClipScope clip(*bitmap, block.destinationRect);
    const CRect area = bitmap->GetEffectiveBBox();
    const bool colour = depth != 8;
    const int bytes = depth / 8, width = area.Width(), height = area.Height();
    const ProgressSplit split(GetProgress(), 4);

    // The brightness map: HSV's value is the largest channel.
    split.Stage(0);
    Kernel::CPtr<CMemoryBitmap> map = new CMemoryBitmap;
    if (!map->Create(width, height, 8, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft))
        return kApplyUnusable;
    StartProgress(height);
    for (int y = 0; y < height; ++y) {
        const BYTE* pixel = bitmap->Row(area.top + y) + std::ptrdiff_t(area.left) * bytes;
        BYTE* value = map->Row(y);
        for (int x = 0; x < width; ++x, pixel += bytes)
            value[x] = colour ? std::max({pixel[0], pixel[1], pixel[2]}) : pixel[0];
        StepProgress();
        if (AbortRequested(block))
            return kApplyAborted;
    }

    split.Stage(1);
    CGaussianBlurFilter blur(kBlurRadius, TRUE);
    blur.SetProgress(GetProgress());
    const int blurred = blur.Do(map.GetPtr());
    if (blurred != kFilterDone)
        return blurred == kFilterCancelled ? kApplyAborted : kApplyUnusable;

    split.Stage(2);
    // The edge filter works in place and the last stage needs the blurred values too, hence the
    // copy.
    Kernel::CPtr<CMemoryBitmap> edges = map->Clone();
    if (!edges)
        return kApplyUnusable;
    CFindAllEdgesFilter findEdges(TRUE);
    findEdges.SetProgress(GetProgress());
    FilterParamBlock edgeBlock;
    edgeBlock.destination = edges.GetPtr();
    edgeBlock.abort = block.abort;
    if (const int found = findEdges.Apply(edgeBlock); found != kApplyDone)
        return found;

    split.Stage(3);
    const std::array<BYTE, 256> table = ToneTable(m_levels);
    StartProgress(height);
    for (int y = 0; y < height; ++y) {
        BYTE* pixel = bitmap->Row(area.top + y) + std::ptrdiff_t(area.left) * bytes;
        const BYTE* value = map->Row(y);
        const BYTE* edge = edges->Row(y);
        for (int x = 0; x < width; ++x, pixel += bytes) {
            // Flat areas have edge 255 and keep their tone; a tone of 255 at edge 128 becomes 128.
            const int k = Div255(table[value[x]] * edge[x]);
            if (!colour) {
                pixel[0] = BYTE(k);
                continue;
            }
            double hue = 0, saturation = 0, brightness = 0;
            // Bytes lie in the order blue, green, red; a fourth byte is not touched.
            Kernel::RGBToHSV(pixel[2], pixel[1], pixel[0], hue, saturation, brightness);
            int red = 0, green = 0, blue = 0;
            Kernel::HSVToRGB(hue, saturation, k / 255.0, red, green, blue);
            pixel[0] = BYTE(blue);
            pixel[1] = BYTE(green);
            pixel[2] = BYTE(red);
        }
        StepProgress();
        if (AbortRequested(block))
            return kApplyAborted;
    }
    return kApplyDone;
}
