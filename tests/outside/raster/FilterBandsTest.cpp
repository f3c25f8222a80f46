// The filters of the fix-photo chain on pictures large enough to be cut into bands of rows that
// threads work on at once: each gives the pixels it gave when one thread went through the rows,
// recorded as checksums of its output on a busy picture, reports its progress to 100, and a
// cancel stops every band within a few rows.
#include "FilterMakers.h"
#include "RasterTestBitmap.h"

#include "outside/raster/AdjustLightingParams.h"
#include "outside/raster/BrightnessContrastParams.h"
#include "outside/raster/ColourBalanceParams.h"
#include "outside/raster/EqualizeFilter.h"
#include "outside/raster/HSLParams.h"
#include "outside/raster/LevelsEffect.h"
#include "outside/raster/RedEyeParams.h"
#include "outside/raster/UnsharpMaskParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using RasterTest::BufferBitmap;
using RasterTest::FromParams;
using RasterTest::Maker;
using RasterTest::RecordingProgress;
using RasterTest::MeasuredLevels;

namespace {

// A photo-like picture: gradients over part of 0..255 with noise, and alpha through every value.
BufferBitmap Busy(int width, int height, int bitsPerPixel, int order)
{
    BufferBitmap bitmap(width, height, bitsPerPixel, order);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bitmap.At(x, y);
            const int noise = (x * 7919 + y * 104729 + (x * y) % 97) % 23;
            p[bitmap.RedAt()] = BYTE(30 + (x * 150) / width + noise);
            p[1] = BYTE(50 + (y * 120) / height + (noise * 3) % 17);
            p[bitmap.BlueAt()] = BYTE(200 - ((x + y) * 140) / (width + height) - noise);
            if (bitsPerPixel == 32)
                p[3] = BYTE((x * 37 + y * 11) % 256);
        }
    return bitmap;
}

std::uint64_t Checksum(const BufferBitmap& bitmap)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int i = 0; i < bitmap.Width() * bitmap.Bytes(); ++i)
            hash = (hash ^ bitmap.Row(y)[i]) * 1099511628211ull;
    return hash;
}

struct BandCase {
    const char* name;
    Maker make;
    // The output's checksums: 24 bits BGR whole, 32 bits RGB within the clip.
    std::uint64_t whole24, clipped32;
};

const std::vector<BandCase>& BandCases()
{
    static const std::vector<BandCase> cases = {
        {"brightness 20 contrast 30",
         FromParams<CBrightnessContrastParams>([](auto& p) { p.SetBrightness(20), p.SetContrast(30); }), 14061621938372756414ull, 5580402209539342665ull},
        {"auto contrast", MeasuredLevels(true), 45889794120452553ull, 14101359983398955924ull},
        {"auto levels", MeasuredLevels(false), 8747025577159726780ull, 6334102441566619468ull},
        {"equalize", [](Kernel::CBaseBitmap&) { return std::unique_ptr<CEffectFilter>(new CEqualizeFilter); }, 5318536540644636550ull, 15274713235511745169ull},
        {"lighting", FromParams<CAdjustLightingParams>([](auto& p) { p.SetHighlightIntensity(40), p.SetShadowIntensity(60); }),
         8288741295350362131ull, 13172983727697173966ull},
        {"colour balance", FromParams<CColourBalanceParams>([](auto& p) {
             p.SetCyanRedLevel(1, 30), p.SetMagentaGreenLevel(1, -20), p.SetYellowBlueLevel(1, 10);
             p.SetPreserveLuminosity(1);
         }),
         16477216436916216251ull, 3197424288798374776ull},
        {"saturation 40", FromParams<CHSLParams>([](auto& p) { p.SetSaturation(0, 40); }), 14897403668920486233ull, 14615775222107673ull},
        {"saturation -60", FromParams<CHSLParams>([](auto& p) { p.SetSaturation(0, -60); }), 10242836124107144026ull, 4289323755620056185ull},
        {"unsharp mask", FromParams<CUnsharpMaskParams>([](auto& p) { p.SetRadius(1.0), p.SetAmount(3.0), p.SetThreshold(0); }),
         16054167411333152609ull, 494781658061416290ull},
        {"red eye", FromParams<CRedEyeParams>([](auto& p) { p.AddRect(CRect(100, 100, 400, 300)); }), 15078004862951783215ull, 5774027460592845665ull},
    };
    return cases;
}

TEST(FilterBands, EachFilterGivesThePixelsOfOneThreadAndReportsTo100)
{
    for (const BandCase& c : BandCases()) {
        struct Run {
            int bitsPerPixel, order;
            CRect clip;
            std::uint64_t expected;
        };
        for (const Run& run : {Run{24, Kernel::kColourOrderBGR, CRect(), c.whole24},
                               Run{32, Kernel::kColourOrderRGB, CRect(37, 21, 1489, 1093), c.clipped32}}) {
            SCOPED_TRACE(std::string(c.name) + (run.clip.IsRectEmpty() ? ", whole" : ", clipped"));
            BufferBitmap bitmap = Busy(1500, 1100, run.bitsPerPixel, run.order);
            bitmap.SetClipRect(run.clip);
            RecordingProgress progress;
            const std::unique_ptr<CEffectFilter> filter = c.make(bitmap);
            filter->SetProgress(&progress);
            ASSERT_EQ(filter->Do(&bitmap), kFilterDone);
            EXPECT_EQ(Checksum(bitmap), run.expected);
            ASSERT_FALSE(progress.positions.empty());
            EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
            EXPECT_EQ(progress.positions.back(), 100);
        }
    }
}

// Asks to stop from the second look on, whichever thread looks.
class CancelFromSecondLook : public CEffectFilterProgress {
public:
    BOOL IsCancelled() override { return ++looks >= 2; }
    std::atomic<int> looks{0};
};

TEST(FilterBands, ACancelStopsEveryBandWithinAFewRows)
{
    const BufferBitmap original = Busy(2000, 2000, 24, Kernel::kColourOrderBGR);
    for (const BandCase& c : BandCases()) {
        if (std::string(c.name) == "red eye")
            continue;
        SCOPED_TRACE(c.name);
        BufferBitmap bitmap = original;
        const std::unique_ptr<CEffectFilter> filter = c.make(bitmap);
        CancelFromSecondLook progress;
        filter->SetProgress(&progress);
        EXPECT_EQ(filter->Do(&bitmap), kFilterCancelled);
        // Each of up to 8 bands goes a few rows before it looks, and then a few more.
        int changed = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            changed += std::equal(bitmap.Row(y), bitmap.Row(y) + bitmap.GetBytesPerScanline(), original.Row(y)) ? 0 : 1;
        EXPECT_LE(changed, 8 * 16);
    }
    // The counts for auto levels stop too.
    BufferBitmap bitmap = original;
    CancelFromSecondLook progress;
    CLevelsEffect levels;
    levels.SetProgress(&progress);
    EXPECT_FALSE(levels.AutoLevels(&bitmap, CRect(), nullptr, CRect()));
}

} // namespace
