// The chain's counts of its working copy: after each run of steps the counts it gives of the
// whole copy and of the part equal a count of the pixels then, and a photo's kept counts serve
// only that photo.
#include "outside/raster/BrightnessContrastParams.h"
#include "outside/raster/HSLParams.h"
#include "src/fixphoto/filters/ChainCounts.h"
#include "src/fixphoto/filters/CorrectionCopy.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every term is worked out from the coordinates, so a call repeated with the same arguments gives
// the same pixels. The noise lies between 0 and 22, which keeps the channels within 40..201,
// 60..185 and 39..210 and lets no cast to BYTE wrap.
LtUserMemBitmapPtr Noisy(int width, int height, int bitsPerPixel, int seed = 0)
{
    return BitmapTest::Make(width, height, bitsPerPixel, [=](int x, int y, BYTE* p) {
        const int noise = (x * 7919 + y * 104729 + seed * 31 + (x * y) % 97) % 23;
        p[0] = static_cast<BYTE>(40 + (x * 140) / width + noise);
        p[1] = static_cast<BYTE>(60 + (y * 110) / height + (noise * 3) % 17);
        p[2] = static_cast<BYTE>(210 - ((x + y) * 150) / (width + height) - noise);
        // Alpha runs through the whole range and is 0 at some pixels, for example at (0, 0), which
        // the 32-bit case with alpha 0 needs.
        if (bitsPerPixel == 32)
            p[3] = static_cast<BYTE>((x * 37 + y * 11) % 256);
    });
}

// A fresh count of part of the bitmap.
ChannelCounts Counted(const Kernel::CBaseBitmap& bitmap, const CRect& part)
{
    ChannelCounts counts;
    // The parameters stay at their defaults because the filter is made just to count. The
    // static_cast is unchecked and relies on CreateFilter giving a CCurveFilter here.
    const std::unique_ptr<CCurveFilter> counter(static_cast<CCurveFilter*>(CBrightnessContrastParams().CreateFilter()));
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value.
    EXPECT_TRUE(counter->CountChannels(bitmap, part, counts.values));
    return counts;
}

bool Same(const ChannelCounts& a, const ChannelCounts& b)
{
    for (int channel = 0; channel < 3; ++channel)
        for (int v = 0; v < 256; ++v)
            if (a.values[channel][v] != b.values[channel][v])
                return false;
    return true;
}

// A step of the chain: a curve whose counts follow it, or a filter that changes the pixels
// otherwise.
struct Step {
    // Brightness is looked at first: a step with both values set would run the curve alone.
    int brightness; // a brightness curve when not 0
    int saturation; // a saturation change when not 0
};

TEST(ChainCounts, WholeAndPartEqualACountOfTheCopyAfterEachStep)
{
    struct Case {
        const char* name;
        int bitsPerPixel;
        CRect area; // empty for the whole photo
        std::vector<Step> steps;
        bool kept;  // whether the photo's counts are kept already
    };
    // The cases cross kept and not yet kept counts with an area and the whole photo. The
    // saturation step between two curves makes the chain drop counts that it can't carry over and
    // then follow a curve again.
    const Case cases[] = {
        {"no step", 24, CRect(20, 30, 200, 150), {}, false},
        {"two curves over an area", 24, CRect(20, 30, 200, 150), {{30, 0}, {-50, 0}}, false},
        {"two curves over the whole photo", 32, CRect(), {{30, 0}, {-50, 0}}, false},
        {"curves with kept counts", 24, CRect(20, 30, 200, 150), {{30, 0}, {60, 0}}, true},
        {"a curve after another change", 24, CRect(20, 30, 200, 150), {{30, 0}, {0, 40}, {-20, 0}}, true},
        {"32 bits with alpha 0 left out", 32, CRect(0, 0, 120, 90), {{40, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LtUserMemBitmapPtr photo = Noisy(240, 180, c.bitsPerPixel);
        const Kernel::CPtr<PhotoCounts> kept(new PhotoCounts);
        if (c.kept) {
            // The photo is counted before the chain is built, so that the chain finds the counts
            // in place. Without this the store is handed over empty.
            const Kernel::CPtr<Kernel::CBaseBitmap> whole = photo->CreateKernelBitmap();
            kept->Set(photo, Counted(*whole, CRect(0, 0, 240, 180)));
        }
        Kernel::CPtr<LtUserMemBitmap> copy;
        CRect working;
        BOOL is32Bit = FALSE;
        MakeCorrectionCopy(photo, c.area.IsRectEmpty() ? nullptr : &c.area, copy, working, is32Bit);
        // The wrapped bitmap is what both the steps and the fresh counts work on, so a step's
        // change is seen by the next count.
        const Kernel::CPtr<Kernel::CBaseBitmap> bitmap = WrapCorrectionCopy(copy, working, is32Bit);
        ChainCounts chain(*bitmap, photo, kept);
        CBrightnessContrastParams none;
        const std::unique_ptr<CCurveFilter> counter(static_cast<CCurveFilter*>(none.CreateFilter()));
        // An ASSERT that fails in here leaves the lambda and not the test, so the remaining steps
        // still run.
        const auto expectCounts = [&](const std::string& when) {
            SCOPED_TRACE(when);
            ChannelCounts whole, part;
            ASSERT_TRUE(chain.Whole(*counter, whole));
            ASSERT_TRUE(chain.Part(*counter, part));
            EXPECT_TRUE(Same(whole, Counted(*bitmap, CRect(0, 0, 240, 180))));
            // The part is compared over the working rectangle that MakeCorrectionCopy filled in,
            // not over the area of the case.
            EXPECT_TRUE(Same(part, Counted(*bitmap, working)));
        };
        expectCounts("before the steps");
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            chain.BeginStep();
            if (c.steps[i].brightness != 0) {
                CBrightnessContrastParams params;
                params.SetBrightness(c.steps[i].brightness);
                const std::unique_ptr<CCurveFilter> curve(static_cast<CCurveFilter*>(params.CreateFilter()));
                // The part is asked for inside the step while the pixels are still unchanged. The
                // check after the step then covers counts taken before the curve and carried
                // through it.
                ChannelCounts before;
                ASSERT_TRUE(chain.Part(*counter, before));
                ASSERT_EQ(curve->Do(bitmap.GetPtr()), kFilterDone);
                // A curve sends all pixels of one value to one new value, so counts can move
                // without a look at the pixels: if 250 and 251 both become 255, their counts add
                // up there.
                chain.Map(curve->GetCurves());
            } else {
                CHSLParams params;
                params.SetSaturation(CHSLParams::kMasterChannel, c.steps[i].saturation);
                // No Map call follows, because a saturation change mixes the channels and the old
                // counts say nothing about the new ones. The chain has to answer from the changed
                // pixels.
                ASSERT_EQ(std::unique_ptr<CEffectFilter>(params.CreateFilter())->Do(bitmap.GetPtr()), kFilterDone);
            }
            chain.EndStep(true);
            expectCounts("after step " + std::to_string(i + 1));
        }
    }
}

TEST(ChainCounts, APhotosKeptCountsServeThatPhotoAlone)
{
    // Both photos have the same size and depth and differ in their noise, so size alone can't tell
    // them apart.
    const LtUserMemBitmapPtr photo = Noisy(90, 60, 24), other = Noisy(90, 60, 24, 1);
    const Kernel::CPtr<PhotoCounts> kept(new PhotoCounts);
    ChannelCounts counts;
    EXPECT_FALSE(kept->Get(photo.GetPtr(), counts));

    // The first run counts the whole photo and keeps it.
    Kernel::CPtr<LtUserMemBitmap> copy;
    CRect working;
    BOOL is32Bit = FALSE;
    // The area is smaller than the photo, so that counts of the part kept by mistake would fail
    // the comparison below.
    const CRect area(10, 10, 40, 30);
    MakeCorrectionCopy(photo, &area, copy, working, is32Bit);
    const Kernel::CPtr<Kernel::CBaseBitmap> bitmap = WrapCorrectionCopy(copy, working, is32Bit);
    ChainCounts chain(*bitmap, photo, kept);
    CBrightnessContrastParams none;
    const std::unique_ptr<CCurveFilter> counter(static_cast<CCurveFilter*>(none.CreateFilter()));
    ChannelCounts whole;
    // Asking for the whole is what fills the store: Get answered false before it and must answer
    // true after it.
    ASSERT_TRUE(chain.Whole(*counter, whole));
    ASSERT_TRUE(kept->Get(photo.GetPtr(), counts));
    const Kernel::CPtr<Kernel::CBaseBitmap> photoBitmap = photo->CreateKernelBitmap();
    EXPECT_TRUE(Same(counts, Counted(*photoBitmap, CRect(0, 0, 90, 60))));
    // A different photo and a null one are both refused, even though the store now holds counts.
    EXPECT_FALSE(kept->Get(other.GetPtr(), counts));
    EXPECT_FALSE(kept->Get(nullptr, counts));
}

} // namespace
