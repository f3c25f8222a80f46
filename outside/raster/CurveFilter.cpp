#include "outside/raster/CurveFilter.h"

#include <vector>

void CCurveFilter::MakeIdentity(BYTE curve[256])
{
    for (int v = 0; v < 256; ++v)
        curve[v] = static_cast<BYTE>(v);
}

void CCurveFilter::CountChannels(const Kernel::CBaseBitmap& bitmap, const CRect& area, unsigned counts[3][256])
{
    const PixelLayout layout = LayoutOf(bitmap);
    const CRect inside = area & CRect(0, 0, bitmap.Width(), bitmap.Height());
    // Two tallies a byte position, taking pixels in turn, so that neighbours of one value do not
    // wait on each other's counts.
    std::vector<unsigned> tallies(2 * 3 * 256, 0);
    unsigned* tally[2][3];
    for (int set = 0; set < 2; ++set) {
        for (int channel = 0; channel < 3; ++channel)
            tally[set][channel] = tallies.data() + (set * 3 + channel) * 256;
    }
    const int width = inside.Width(), bytes = layout.bytes;
    for (int y = inside.top; y < inside.bottom; ++y) {
        const BYTE* p = bitmap.Row(y) + static_cast<std::ptrdiff_t>(inside.left) * bytes;
        int x = 0;
        if (!layout.alpha) {
            for (; x + 1 < width; x += 2, p += 6) {
                ++tally[0][0][p[0]];
                ++tally[0][1][p[1]];
                ++tally[0][2][p[2]];
                ++tally[1][0][p[3]];
                ++tally[1][1][p[4]];
                ++tally[1][2][p[5]];
            }
        }
        for (; x < width; ++x, p += bytes) {
            if (layout.alpha && p[3] == 0)
                continue;
            ++tally[x & 1][0][p[0]];
            ++tally[x & 1][1][p[1]];
            ++tally[x & 1][2][p[2]];
        }
    }
    // Byte positions to channels.
    const int channelAt[3] = {layout.blue == 0 ? 2 : 0, 1, layout.blue == 0 ? 0 : 2};
    for (int position = 0; position < 3; ++position) {
        for (int v = 0; v < 256; ++v)
            counts[channelAt[position]][v] += tally[0][position][v] + tally[1][position][v];
    }
}

int CCurveFilter::Run(Kernel::CBaseBitmap& bitmap, const CRect& area)
{
    Curves curves;
    if (!MakeCurves(bitmap, area, curves))
        return kFilterInvalidArguments;
    if (IsCancelled())
        return kFilterCancelled;
    const PixelLayout layout = LayoutOf(bitmap);
    const BYTE* const first = curves[layout.blue == 0 ? 2 : 0];
    const BYTE* const second = curves[1];
    const BYTE* const third = curves[layout.blue == 0 ? 0 : 2];
    const int bytes = layout.bytes;
    return ForEachRow(bitmap, area, [&](BYTE* p, int width) {
        for (int x = 0; x < width; ++x, p += bytes) {
            p[0] = first[p[0]];
            p[1] = second[p[1]];
            p[2] = third[p[2]];
        }
    });
}
