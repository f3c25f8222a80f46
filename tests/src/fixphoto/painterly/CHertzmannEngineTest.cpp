// The stroke engine on a real photo and on small made bitmaps: repeatable renders, the error
// grid's edge cases, stroke tracing and culling, 8-bit sources, cancellation.
#include "PainterlyFixtures.h"

#include "outside/raster/EffectFilterProgress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using namespace PainterlyTest;
using FilterTest::Blank;
using FilterTest::PhotoCrop;

namespace {

// Cancels once it has been asked a number of times.
class CancelAfter : public CEffectFilterProgress {
public:
    // A limit far above what a render takes turns this class into a plain step counter, read
    // through Taken.
    explicit CancelAfter(int steps) : m_steps(steps) {}
    void StepProgress() override
    {
        CEffectFilterProgress::StepProgress();
        ++m_taken;
    }
    // The answer stays TRUE once the limit is reached, because the count never goes down.
    BOOL IsCancelled() override { return m_taken >= m_steps ? TRUE : FALSE; }
    int Taken() const { return m_taken; }

private:
    int m_steps;
    int m_taken = 0;
};

TEST(CHertzmannEngineTest, APhotoRendersAsStrokesOfItsOwnColoursTheSameEachTimeFromItsSeed)
{
    const Kernel::CPtr<CMemoryBitmap> photo = PhotoCrop(160, 120);
    const Kernel::CPtr<CHertzmannSettings> settings = OnePass(6);
    const Kernel::CPtr<Kernel::CBaseBitmap> first = Render(*settings, photo);
    // The second render repeats the first with the same settings and the default seed, so any
    // state carried over from one render to the next would show as a difference.
    const Kernel::CPtr<Kernel::CBaseBitmap> second = Render(*settings, photo);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Width(), 160);
    EXPECT_EQ(first->GetBitsPerPixel(), 32);
    EXPECT_EQ(FirstDifference(*first, *second), "same");
    EXPECT_NE(FirstDifference(*first, *photo), "same");
    // A painting of the photo: close to it on average, not a copy of it.
    double difference = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160 * 4; ++x)
            difference += std::abs(int(first->Row(y)[x]) - int(photo->Row(y)[x]));
    // The mean is taken over all 160 x 120 x 4 = 76800 bytes, the fourth byte of each pixel
    // included. Above 1 it is no copy, and below 30 it still resembles the photo.
    difference /= 160.0 * 120 * 4;
    EXPECT_GT(difference, 1.0);
    EXPECT_LT(difference, 30.0);
    // Only the seed differs here, so the strokes must depend on it.
    const Kernel::CPtr<Kernel::CBaseBitmap> other = Render(*settings, photo, 7);
    EXPECT_NE(FirstDifference(*first, *other), "same");
}

TEST(CHertzmannEngineTest, TwoThreadsRenderingAtOnceGetTheSameBytes)
{
    const Kernel::CPtr<CMemoryBitmap> photo = PhotoCrop(120, 90, "DSCN0614_small.jpg");
    const Kernel::CPtr<CHertzmannSettings> settings = OnePass(5);
    settings->SetPassCount(2);
    settings->SetBrushSize(3, 1);
    // Colour jitter and a second pass make the picture depend on more random draws; threads that
    // shared one random state would disturb each other's sequence and miss the bytes of the render
    // done alone.
    settings->SetColourJitter(30, 0);
    const Kernel::CPtr<Kernel::CBaseBitmap> alone = Render(*settings, photo);
    // Each thread writes a slot of its own, and the slots are read only after both joins. The
    // photo and the settings are shared, so rendering must not change them.
    Kernel::CPtr<Kernel::CBaseBitmap> results[2];
    std::thread a([&] { results[0] = Render(*settings, photo); });
    std::thread b([&] { results[1] = Render(*settings, photo); });
    a.join();
    b.join();
    ASSERT_TRUE(alone && results[0] && results[1]);
    EXPECT_EQ(FirstDifference(*alone, *results[0]), "same");
    EXPECT_EQ(FirstDifference(*alone, *results[1]), "same");
}

TEST(CHertzmannEngineTest, TheClipRectangleIsTheWorkingAreaAndASmallerOneThanTheGridIsOneCell)
{
    const Kernel::CPtr<CMemoryBitmap> photo = PhotoCrop(64, 48);
    // The area is 15 - 10 = 5 pixels wide and 9 - 5 = 4 high, and the result takes this size, not
    // the photo's 64 x 48.
    photo->SetClipRect(CRect(10, 5, 15, 9));
    const Kernel::CPtr<CHertzmannSettings> settings = OnePass(8);
    CHertzmannEngine engine;
    engine.SetSettings(settings);
    const Kernel::CPtr<Kernel::CBaseBitmap> result = engine.Render(photo);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Width(), 5);
    EXPECT_EQ(result->Height(), 4);
    // One cell, one seed: the whole area is one stroke.
    EXPECT_EQ(engine.GetStrokes().size(), 1u);
}

TEST(CHertzmannEngineTest, TransparentBlackGetsNoStrokesAndAThresholdTooLargeForAnyCellAddsNone)
{
    // All four bytes of each pixel are 0, alpha included, and with no stroke laid the result must
    // equal the source.
    const Kernel::CPtr<CMemoryBitmap> black = Blank(40, 30, 32, 0);
    CHertzmannEngine engine;
    const Kernel::CPtr<CHertzmannSettings> settings = OnePass(4);
    engine.SetSettings(settings);
    const Kernel::CPtr<Kernel::CBaseBitmap> result = engine.Render(black);
    ASSERT_TRUE(result);
    EXPECT_TRUE(engine.GetStrokes().empty());
    EXPECT_EQ(FirstDifference(*result, *black), "same");

    // A second pass with an enormous threshold adds nothing to the first pass's strokes.
    const Kernel::CPtr<CMemoryBitmap> photo = PhotoCrop(40, 30);
    settings->SetPassCount(2);
    settings->SetErrorThreshold(1000000, 1);
    CHertzmannEngine two;
    two.SetSettings(settings);
    ASSERT_TRUE(two.Render(photo));
    // Counted before the settings go back to one pass, because both engines are given the same
    // settings object.
    const std::size_t both = two.GetStrokes().size();
    settings->SetPassCount(1);
    CHertzmannEngine one;
    one.SetSettings(settings);
    ASSERT_TRUE(one.Render(photo));
    // Without this check two empty stroke lists would count as equal and the comparison below
    // would say nothing.
    EXPECT_GT(both, 0u);
    EXPECT_EQ(both, one.GetStrokes().size());
}

TEST(CHertzmannEngineTest, StrokeLengthsAndDirections)
{
    const Kernel::CPtr<CMemoryBitmap> photo = PhotoCrop(80, 60);
    struct Case {
        const char* name;
        int maxLength;
        int direction;
    };
    for (const Case& c : {Case{"length 0: seeds alone", 0, 1}, Case{"mode 3: one angle a pass", 6, 3},
                          Case{"mode -1: straight up", 6, -1}}) {
        SCOPED_TRACE(c.name);
        const Kernel::CPtr<CHertzmannSettings> settings = OnePass(4);
        // GetPass gives access to the pass itself, so these assignments change the settings the
        // engine is about to use.
        settings->GetPass(0).m_maxStrokeLength = c.maxLength;
        settings->GetPass(0).m_directionMode = c.direction;
        CHertzmannEngine engine;
        engine.SetSettings(settings);
        ASSERT_TRUE(engine.Render(photo));
        // An empty list would skip the loop below and let the case pass without a single check.
        ASSERT_FALSE(engine.GetStrokes().empty());
        CPoint firstStep;
        bool haveStep = false;
        for (const auto& stroke : engine.GetStrokes()) {
            if (c.maxLength == 0) {
                // Culling never empties a stroke of one point.
                EXPECT_EQ(stroke->points.size(), 1u);
                continue;
            }
            // A stroke of one point has no step and so no direction to compare.
            if (stroke->points.size() < 2)
                continue;
            const CPoint step = stroke->points[1] - stroke->points[0];
            if (c.direction == -1) {
                // Rows count downwards, so straight up is a negative y; the step is 4 pixels long,
                // the number given to OnePass.
                EXPECT_EQ(step, CPoint(0, -4));
            }
            if (!haveStep) {
                firstStep = step;
                haveStep = true;
            }
            // Both remaining modes use one angle for the whole pass, so the first step of each
            // longer stroke must equal that of the first such stroke found.
            EXPECT_EQ(step, firstStep);
        }
    }
}

TEST(CHertzmannEngineTest, AnEightBitSourceGivesAnEightBitPainting)
{
    const Kernel::CPtr<CMemoryBitmap> photo = PhotoCrop(60, 40);
    const Kernel::CPtr<CMemoryBitmap> grey = Blank(60, 40, 8, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            grey->Row(y)[x] = photo->Row(y)[4 * x + 1];
    const Kernel::CPtr<CHertzmannSettings> settings = OnePass(4);
    const Kernel::CPtr<Kernel::CBaseBitmap> result = Render(*settings, grey);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetBitsPerPixel(), 8);
    EXPECT_EQ(result->Width(), 60);
    int far = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            far += std::abs(result->Row(y)[x] - grey->Row(y)[x]) > 60;
    // A pixel counts as far off when it differs by more than 60 levels, and fewer than 240 of the
    // 2400 may, which leaves room for strokes that run over an edge.
    EXPECT_LT(far, 60 * 40 / 10);
}

TEST(CHertzmannEngineTest, ReliefDeepensEdgesAndLeavesTheBorderAndFlatAreas)
{
    // A bright square on dark grey: the relief changes the pixels along its edges only.
    const Kernel::CPtr<CMemoryBitmap> square = Blank(40, 40, 32, 0xFF404040);
    for (int y = 14; y < 26; ++y)
        for (int x = 14; x < 26; ++x)
            std::memcpy(square->Row(y) + 4 * x, "\xC0\xC0\xC0\xFF", 4);
    // The relief is written into a copy, so each pixel it leaves alone still equals the source and
    // can be compared byte for byte.
    const Kernel::CPtr<CMemoryBitmap> result = square->Clone();
    CHertzmannEngine::ApplyRelief(*square, *result, 10);
    int changed = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // A band two pixels to either side of the square's edge, which lies at 14 and 26:
            // pixel (13, 20) is in the band, while (20, 20) in the flat middle and (5, 5) outside
            // are not and must stay unchanged.
            const bool near = x >= 12 && x < 28 && y >= 12 && y < 28 && !(x >= 16 && x < 24 && y >= 16 && y < 24);
            const bool differs = std::memcmp(result->Row(y) + 4 * x, square->Row(y) + 4 * x, 4) != 0;
            if (!near) {
                EXPECT_FALSE(differs) << x << ", " << y;
            }
            changed += differs;
            EXPECT_EQ(result->Row(y)[4 * x + 3], 0xFF);
        }
    // Pixels in the band may change but need not, so only their total is checked.
    EXPECT_GT(changed, 20);
}

TEST(CHertzmannEngineTest, ACancelDuringTheLastPassGivesNoBitmap)
{
    const Kernel::CPtr<CMemoryBitmap> photo = PhotoCrop(100, 80);
    const Kernel::CPtr<CHertzmannSettings> settings = OnePass(6);
    settings->SetPassCount(2);
    settings->SetBrushSize(3, 1);
    // This limit is never reached, so the first render runs to its end and Taken then tells how
    // many steps a full render has.
    CancelAfter counting(1000000);
    ASSERT_TRUE(Render(*settings, photo, 1, &counting));
    // Cancelled a few steps before the end: inside the second pass.
    CancelAfter cancel(counting.Taken() - 5);
    EXPECT_FALSE(Render(*settings, photo, 1, &cancel));
    // Shows that the render was well under way when it stopped, so the missing bitmap comes from a
    // late cancel and not from an early refusal.
    EXPECT_GT(cancel.Taken(), counting.Taken() / 2);
}

TEST(CHertzmannEngineTest, TexturedRepaintVariesVisibleStrokesAroundTheirColour)
{
    // The source has a single colour, so any spread in the result comes from the paint noise and
    // not from the picture.
    const Kernel::CPtr<CMemoryBitmap> flat = Blank(48, 48, 32, 0xFF506070);
    const Kernel::CPtr<CHertzmannSettings> settings = OnePass(8);
    settings->GetPass(0).m_coverage = 0.0;
    settings->GetPass(0).m_paintNoise = 60;
    const Kernel::CPtr<Kernel::CBaseBitmap> result = Render(*settings, flat);
    ASSERT_TRUE(result);
    // The two start at the wrong ends so that the first pixel sets them both.
    int lowest = 255, highest = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            lowest = std::min<int>(lowest, result->Row(y)[4 * x]);
            highest = std::max<int>(highest, result->Row(y)[4 * x]);
            EXPECT_EQ(result->Row(y)[4 * x + 3], 0xFF);
        }
    // The noise spans at most the amplitude around the colour.
    EXPECT_GT(highest - lowest, 20);
    // The limit is one level more than the 60 set as m_paintNoise, and the lower limit of 20 shows
    // that the noise is really there.
    EXPECT_LE(highest - lowest, 61);
}

} // namespace
