// The framework the raster filters share: the progress window a run fills, the argument record
// of a run and the area a run keeps to.
#include "RasterTestBitmap.h"

#include "outside/raster/BrightnessContrastParams.h"
#include "outside/raster/EffectFilter.h"

#include <memory>

using RasterTest::BufferBitmap;

namespace {

TEST(EffectFilterProgress, StepsFillTheDesiredWindowAndNeverGoBack)
{
    struct Case {
        int low, high, steps;
        std::vector<int> positions;
    };
    // In the window 33 to 67 each of two steps is worth 17, giving 50 and then 67. Steps beyond
    // the announced number stay at the upper end, and with no steps announced the first one goes
    // straight there.
    const Case cases[] = {
        {0, 100, 4, {25, 50, 75, 100, 100}},
        {33, 67, 2, {50, 67, 67}},
        {67, 100, 3, {78, 89, 100}},
        {0, 100, 0, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
        CEffectFilterProgress progress;
        progress.SetProgressDesiredRange(c.low, c.high);
        progress.SetProgressRange(c.steps);
        std::vector<int> positions;
        // Some cases list more positions than steps, so the loop follows the positions and also
        // makes the surplus calls.
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            progress.StepProgress();
            positions.push_back(progress.GetPosition());
        }
        EXPECT_EQ(positions, c.positions);
    }
    CEffectFilterProgress progress;
    progress.SetProgressDesiredRange(50, 100);
    progress.SetProgressRange(1);
    progress.StepProgress();
    EXPECT_EQ(progress.GetPosition(), 100);
    EXPECT_TRUE(progress.IsComplete());
    // A later, lower window leaves the position where it was.
    progress.SetProgressDesiredRange(0, 10);
    progress.StepProgress();
    EXPECT_EQ(progress.GetPosition(), 100);
    // A fresh progress object has no cancel source and so never reports itself cancelled.
    EXPECT_FALSE(CEffectFilterProgress().IsCancelled());
    EXPECT_EQ(CEffectFilterProgress().GetCancel(), nullptr);
}

TEST(FilterParamBlock, StartsEmptyWithAWhiteColour)
{
    const FilterParamBlock block;
    EXPECT_EQ(block.destination, nullptr);
    EXPECT_EQ(block.source, nullptr);
    EXPECT_TRUE(block.maskRect.IsRectNull() && block.sourceRect.IsRectNull() && block.destinationRect.IsRectNull());
    // The OR is zero only if every one of the five fields is zero.
    EXPECT_EQ(block.flags | block.mode | block.channel | block.option | block.reserved, 0u);
    EXPECT_EQ(block.background, 0xFFFFFFu);
}

TEST(FilterParamBlock, RunsInPlaceOnTheDestinationRectangle)
{
    CBrightnessContrastParams params;
    // Full brightness takes grey 10 to 255, so each pixel shows plainly whether the filter reached
    // it.
    params.SetBrightness(100);
    const std::unique_ptr<CEffectFilter> filter(params.CreateFilter());
    const RasterTest::Fixture grey{"grey", [](int, int, int& r, int& g, int& b) { r = g = b = 10; }};
    BufferBitmap bitmap = RasterTest::Make(grey, 24, Kernel::kColourOrderBGR, 8, 8);
    // Covers only rows 0 to 3, while the destination rectangle below runs to row 5. The run must
    // therefore follow the block and not the bitmap's clip.
    bitmap.SetClipRect(CRect(0, 0, 8, 4));

    FilterParamBlock block;
    block.destination = block.source = &bitmap;
    block.sourceRect = CRect(0, 0, 8, 8);
    block.destinationRect = CRect(2, 2, 4, 6);
    ASSERT_EQ(filter->Do(block), kFilterDone);
    // PtInRect leaves out the right and bottom edges, so columns 2 and 3 of rows 2 to 5 change.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(bitmap.At(x, y)[1], CRect(2, 2, 4, 6).PtInRect(CPoint(x, y)) ? 255 : 10) << x << "," << y;
    // The bitmap's own clip is back in place after the run, so a caller's setting survives it.
    EXPECT_EQ(bitmap.GetClipRect(), CRect(0, 0, 8, 4));

    // The copy has the same pixels but is another object, and that alone makes the block invalid:
    // source and destination must be the same bitmap.
    BufferBitmap other = bitmap;
    block.source = &other;
    EXPECT_EQ(filter->Do(block), kFilterInvalidArguments);
    block.source = nullptr;
    block.destination = nullptr;
    // Both pointers are null and thus equal, so the error is about the missing bitmap and not
    // about the arguments.
    EXPECT_EQ(filter->Do(block), kFilterInvalidBitmap);
}

TEST(EffectFilter, ClipRectangleEmptyMeansTheWholeBitmap)
{
    CBrightnessContrastParams params;
    params.SetBrightness(100);
    const std::unique_ptr<CEffectFilter> filter(params.CreateFilter());
    const RasterTest::Fixture grey{"grey", [](int, int, int& r, int& g, int& b) { r = g = b = 10; }};
    BufferBitmap bitmap = RasterTest::Make(grey, 32, Kernel::kColourOrderRGB, 5, 3);
    // No clip was ever set on this bitmap, so all 15 pixels must change.
    ASSERT_EQ(filter->Do(&bitmap), kFilterDone);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(bitmap.At(x, y)[0], 255);
}

} // namespace
