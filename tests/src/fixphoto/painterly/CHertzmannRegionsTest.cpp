// Region mode: colour classes, the mode filter's frame, the empty marker, the bleed, and strokes
// that stay inside their class.
#include "PainterlyFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace PainterlyTest;
using FilterTest::Blank;

namespace {

Kernel::CPtr<CHertzmannSettings> RegionSettings(int tolerance = 70)
{
    Kernel::CPtr<CHertzmannSettings> settings = OnePass(6);
    settings->SetRegionMode(TRUE);
    settings->SetRegionTolerance(tolerance);
    return settings;
}

TEST(CHertzmannRegionsTest, AOneColourPhotoIsOneClassAndPaintsAsTheWholeImageDoes)
{
    const Kernel::CPtr<CMemoryBitmap> plain = Blank(40, 30, 32, 0xFF336699);
    const Kernel::CPtr<CHertzmannSettings> regions = RegionSettings();
    CHertzmannEngine engine;
    engine.SetSettings(regions);
    int classes = 0;
    ASSERT_TRUE(engine.SegmentColours(*plain, classes));
    EXPECT_EQ(classes, 1);
    const Kernel::CPtr<Kernel::CBaseBitmap> byRegion = Render(*regions, plain);
    const Kernel::CPtr<CHertzmannSettings> whole = RegionSettings();
    whole->SetRegionMode(FALSE);
    const Kernel::CPtr<Kernel::CBaseBitmap> all = Render(*whole, plain);
    ASSERT_TRUE(byRegion && all);
    EXPECT_EQ(FirstDifference(*byRegion, *all), "same");
}

TEST(CHertzmannRegionsTest, StrokesStayInsideTheirClass)
{
    // Red on the left, blue on the right: painted whole, strokes cross the border; by region,
    // every pixel keeps its own side's colour.
    const Kernel::CPtr<CMemoryBitmap> halves = Blank(60, 40, 32, 0xFF2020E0);
    for (int y = 0; y < 40; ++y)
        for (int x = 30; x < 60; ++x)
            std::memcpy(halves->Row(y) + 4 * x, "\xE0\x20\x20\xFF", 4);
    const auto crossings = [&](const Kernel::CBaseBitmap& painting) {
        int crossed = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const BYTE* p = painting.Row(y) + 4 * x;
                crossed += (x < 30) != (p[2] > p[0]);
            }
        return crossed;
    };
    const Kernel::CPtr<CHertzmannSettings> settings = RegionSettings();
    settings->SetBrushSize(10, 0);
    settings->GetPass(0).m_directionMode = 2;
    settings->GetPass(0).m_baseAngle = 90;
    const Kernel::CPtr<Kernel::CBaseBitmap> byRegion = Render(*settings, halves);
    settings->SetRegionMode(FALSE);
    const Kernel::CPtr<Kernel::CBaseBitmap> whole = Render(*settings, halves);
    ASSERT_TRUE(byRegion && whole);
    EXPECT_EQ(crossings(*byRegion), 0);
    EXPECT_GT(crossings(*whole), 0);
}

TEST(CHertzmannRegionsTest, AnEightBitPhotoPaintsByRegionIntoAnEightBitPainting)
{
    const Kernel::CPtr<CMemoryBitmap> photo = FilterTest::PhotoCrop(48, 36);
    const Kernel::CPtr<CMemoryBitmap> grey = Blank(48, 36, 8, 0);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 48; ++x)
            grey->Row(y)[x] = photo->Row(y)[4 * x + 1];
    const Kernel::CPtr<Kernel::CBaseBitmap> result = Render(*RegionSettings(40), grey);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetBitsPerPixel(), 8);
    long long difference = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 48; ++x)
            difference += std::abs(result->Row(y)[x] - grey->Row(y)[x]);
    EXPECT_LT(difference / (48 * 36), 40);
}

TEST(CHertzmannRegionsTest, AClassPixelEqualToTheEmptyMarkerIsCopiedAsTwo)
{
    const Kernel::CPtr<CMemoryBitmap> source = Blank(4, 3, 32, 0xFF808080);
    const DWORD one = 1;
    std::memcpy(source->Row(1) + 4, &one, 4);
    const Kernel::CPtr<CMemoryBitmap> labels = Blank(4, 3, 8, 0);
    for (int y = 0; y < 3; ++y)
        std::memset(labels->Row(y), y == 2 ? 2 : 1, 4);
    const Kernel::CPtr<CMemoryBitmap> tile = Blank(4, 3);
    const Kernel::CPtr<CHertzmannSettings> settings = RegionSettings();
    CHertzmannEngine engine;
    engine.SetSettings(settings);
    EXPECT_EQ(engine.ExtractRegion(*source, *labels, 1, 0, *tile), CRect(0, 0, 4, 2));
    DWORD value = 0;
    std::memcpy(&value, tile->Row(1) + 4, 4);
    EXPECT_EQ(value, 2u);
    std::memcpy(&value, tile->Row(2), 4);
    EXPECT_EQ(value, 1u);
    std::memcpy(&value, tile->Row(0), 4);
    EXPECT_EQ(value, 0xFF808080u);
}

TEST(CHertzmannRegionsTest, TheModeFilterNeverRewritesTheFrameAndCountsEveryByteValue)
{
    const Kernel::CPtr<CMemoryBitmap> labels = Blank(12, 10, 8, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            labels->Row(y)[x] = BYTE((x * 7 + y * 13) % 3 == 0 ? 250 : 180 + (x + y) % 40);
    const Kernel::CPtr<CMemoryBitmap> before = labels->Clone();
    CHertzmannEngine::ModeFilterLabels(*labels);
    bool changed = false;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool frame = x == 0 || x >= 10 || y == 0 || y >= 8;
            if (frame)
                EXPECT_EQ(labels->Row(y)[x], before->Row(y)[x]) << x << ", " << y;
            else
                changed = changed || labels->Row(y)[x] != before->Row(y)[x];
        }
    EXPECT_TRUE(changed);
}

TEST(CHertzmannRegionsTest, SegmentationEndsForAnyToleranceAndLabelsEveryPixel)
{
    const Kernel::CPtr<CMemoryBitmap> gradient = FilterTest::Gradient(64, 48);
    for (int tolerance : {0, -5, 1, 70}) {
        SCOPED_TRACE(tolerance);
        const Kernel::CPtr<CHertzmannSettings> settings = RegionSettings(tolerance);
        CHertzmannEngine engine;
        engine.SetSettings(settings);
        int classes = 0;
        const Kernel::CPtr<CMemoryBitmap> labels = engine.SegmentColours(*gradient, classes);
        ASSERT_TRUE(labels);
        EXPECT_GE(classes, 1);
        EXPECT_LE(classes, 255);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_NE(labels->Row(y)[x], 0) << x << ", " << y;
    }
    // A tolerance of 0 paints too.
    EXPECT_TRUE(Render(*RegionSettings(0), FilterTest::PhotoCrop(32, 24)));
}

TEST(CHertzmannRegionsTest, BleedingFillsUpToFourEmptyPlacesEachWay)
{
    const Kernel::CPtr<CMemoryBitmap> line = Blank(15, 1, 8, 1);
    line->Row(0)[7] = 90;
    CHertzmannEngine::BleedIntoEmpty(*line);
    const std::vector<BYTE> got(line->Row(0), line->Row(0) + 15);
    EXPECT_EQ(got, (std::vector<BYTE>{1, 1, 1, 90, 90, 90, 90, 90, 90, 90, 90, 90, 1, 1, 1}));
}

} // namespace
