/*
 * Run asks the derived filter for its gains and offsets through MakeTables, converts them to fixed
 * point in the byte order of the bitmap, and then applies them row by row through ForEachRow,
 * whose result it returns. The pixel loop needs only integer arithmetic and table reads.
 */
#include "outside/raster/LumaTableFilter.h"

#include "outside/kernel/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Rec. 601 weights in units of 1/16384; they add up to 16384.
constexpr int kRedWeight = 4899, kGreenWeight = 9617, kBlueWeight = 1868;
// From the weighted sum to the luma in 1/16 steps.
constexpr int kLumaShift = 14 - 4;
// This sum bounds the table index: white gives 255 * 16384 >> 10 = 4080, the last of the kEntries
// entries.
static_assert(kRedWeight + kGreenWeight + kBlueWeight == 1 << 14);
static_assert(CLumaTableFilter::kLumaSteps == 1 << 4);
// Gains and offsets in units of 1/65536.
constexpr double kFixedOne = 65536.0;

} // namespace

int CLumaTableFilter::Run(Kernel::CBaseBitmap& bitmap, const CRect& area)
{
    Tables tables;
    // A channel that MakeTables leaves alone passes through unchanged.
    for (int channel = 0; channel < 3; ++channel) {
        tables.gain[channel].assign(kEntries, 1.0);
        tables.offset[channel].assign(kEntries, 0.0);
    }
    MakeTables(tables);
    const PixelLayout layout = LayoutOf(bitmap);
    // Fixed-point tables by byte position, gain and offset side by side; the half for rounding is
    // in the offset.
    std::vector<int> fixedTables(3 * 2 * kEntries);
    // Maps byte position to channel: with blue first it is {2, 1, 0}, otherwise {0, 1, 2}. Green
    // is taken to be the middle byte in both.
    const int channelAt[3] = {layout.blue == 0 ? 2 : 0, 1, layout.blue == 0 ? 0 : 2};
    for (int position = 0; position < 3; ++position) {
        int* table = fixedTables.data() + position * 2 * kEntries;
        const int channel = channelAt[position];
        for (int entry = 0; entry < kEntries; ++entry) {
            // The limits keep the pixel sum within an int: 255 * 4 * 65536 plus 1024 * 65536 is
            // about 134 million.
            const double gain = std::clamp(tables.gain[channel][entry], -4.0, 4.0);
            const double offset = std::clamp(tables.offset[channel][entry], -1024.0, 1024.0);
            table[2 * entry] = static_cast<int>(std::lround(gain * kFixedOne));
            table[2 * entry + 1] = static_cast<int>(std::lround(offset * kFixedOne)) + (1 << 15);
        }
    }
    const int* const first = fixedTables.data();
    const int* const second = first + 2 * kEntries;
    const int* const third = second + 2 * kEntries;
    const int redAt = layout.red, blueAt = layout.blue, bytes = layout.bytes;
    return ForEachRow(bitmap, area, [&](BYTE* p, int width) {
        for (int x = 0; x < width; ++x, p += bytes) {
            const int c0 = p[0], c1 = p[1], c2 = p[2];
            // The luma and all three old values are read before any byte is written, since each
            // output depends on the unchanged pixel. A grey of 100 selects entry 1600, which is
            // 100 * 16.
            const int entry = (p[redAt] * kRedWeight + c1 * kGreenWeight + p[blueAt] * kBlueWeight) >> kLumaShift;
            const int* a = first + 2 * entry;
            const int* b = second + 2 * entry;
            const int* c = third + 2 * entry;
            p[0] = static_cast<BYTE>(ClampByte((c0 * a[0] + a[1]) >> 16));
            p[1] = static_cast<BYTE>(ClampByte((c1 * b[0] + b[1]) >> 16));
            p[2] = static_cast<BYTE>(ClampByte((c2 * c[0] + c[1]) >> 16));
        }
    });
}
