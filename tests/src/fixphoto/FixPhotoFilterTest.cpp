// The fix-photo filter chain: its values, its red-eye list, its step order and progress, its
// cancel and the part of the photo it corrects.
#include "outside/raster/BrightnessContrastParams.h"
#include "platform/core/Sync.h"
#include "src/base/StatusInfo.h"
#include "src/fixphoto/filters/CorrectionCopy.h"
#include "src/fixphoto/filters/FixPhotoFilter.h"
#include "src/fixphoto/filters/FixPhotoProgressSink.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/LtUserMemBitmapKernelWrapper.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The channels stay within 40..189, 60..179 and 111..200, away from both ends, so a moderate
// brightness change alters every pixel. Alpha lies between 56 and 255 and is thus never 0. Equal
// arguments give equal pixels, which lets a test build the photo again to see whether its source
// was left alone.
LtUserMemBitmapPtr Photo(int width, int height, int bitsPerPixel)
{
    return BitmapTest::Make(width, height, bitsPerPixel, [bitsPerPixel](int x, int y, BYTE* p) {
        p[0] = static_cast<BYTE>(40 + x % 150);
        p[1] = static_cast<BYTE>(60 + y % 120);
        p[2] = static_cast<BYTE>(200 - (x + y) % 90);
        if (bitsPerPixel == 32)
            p[3] = static_cast<BYTE>(255 - x % 200);
    });
}

bool SamePixels(const LtUserMemBitmap& a, const LtUserMemBitmap& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBitsPerPixel() != b.GetBitsPerPixel())
        return false;
    // Just the pixel bytes of a row are compared; padding at the end of a row may differ. Alpha
    // counts as part of a 32-bit pixel.
    const int rowBytes = a.GetWidth() * a.GetBitsPerPixel() / 8;
    for (int y = 0; y < a.GetHeight(); ++y) {
        if (std::memcmp(a.GetScanLine(y), b.GetScanLine(y), rowBytes) != 0)
            return false;
    }
    return true;
}

// The rectangle of pixels that differ between two bitmaps of one size; empty when none do.
CRect ChangedBounds(const LtUserMemBitmap& a, const LtUserMemBitmap& b)
{
    CRect bounds;
    const int bytes = a.GetBitsPerPixel() / 8;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (std::memcmp(a.GetScanLine(y) + x * bytes, b.GetScanLine(y) + x * bytes, bytes) == 0)
                continue;
            // Right and bottom are exclusive: differing pixels at (99, 99) and (110, 110) join to
            // the rectangle (99, 99, 111, 111).
            const CRect pixel(x, y, x + 1, y + 1);
            bounds = bounds.IsRectEmpty() ? pixel : (bounds | pixel);
        }
    }
    return bounds;
}

// Keeps positions apart from the reports that clear the status, so that the list of positions can
// be checked for order without the closing report in it.
class RecordingSink : public FixPhotoProgressSink {
public:
    void ShowProgress(const StatusInfo& status) override
    {
        if (status.m_active)
            positions.push_back(status.m_position);
        else
            ++cleared;
    }
    std::vector<int> positions;
    int cleared = 0;
};

// Areas carry an identifier of their own, so two calls with one rectangle still give two different
// areas. A test that needs equal areas has to copy one.
RedEyeArea RectArea(const CRect& rect)
{
    RedEyeArea area;
    area.SetRect(rect);
    return area;
}

// Records the steps that run, and can signal the cancel event once a given step has run.
class RecordingFilter : public FixPhotoFilter {
public:
    std::vector<int> ran;
    // Borrowed from the test, which must keep the event alive during Apply. Null signals nothing.
    HANDLE cancelAfterBrightness = nullptr;

// Each override runs the real step and notes its number if the step answered TRUE, so a step that
// is left out or stopped doesn't appear in the list. Step 4 is written out by hand below because
// it also signals the cancel event.
#define RECORDING_STEP(number, name)                                                                              \
    BOOL name(const CRect* area, Kernel::CBaseBitmap* bitmap, HANDLE event, CEffectFilterProgress* progress)        \
        override                                                                                                    \
    {                                                                                                               \
        const BOOL result = FixPhotoFilter::name(area, bitmap, event, progress);                                    \
        if (result)                                                                                                 \
            ran.push_back(number);                                                                                  \
        return result;                                                                                              \
    }
    RECORDING_STEP(1, ApplyAutoContrast)
    RECORDING_STEP(2, ApplyAutoLevels)
    RECORDING_STEP(3, ApplyEqualize)
    RECORDING_STEP(5, ApplyLighting)
    RECORDING_STEP(6, ApplyColourBalance)
    RECORDING_STEP(7, ApplySaturation)
    RECORDING_STEP(8, ApplySharpen)
    RECORDING_STEP(9, ApplyRedEye)
#undef RECORDING_STEP
    BOOL ApplyBrightnessContrast(const CRect* area, Kernel::CBaseBitmap* bitmap, HANDLE event,
                                 CEffectFilterProgress* progress) override
    {
        // The step is finished and noted before the event is signalled. The list therefore ends
        // with 4 when the chain stops at its next look at the event.
        const BOOL result = FixPhotoFilter::ApplyBrightnessContrast(area, bitmap, event, progress);
        if (result)
            ran.push_back(4);
        if (cancelAfterBrightness)
            SetEvent(cancelAfterBrightness);
        return result;
    }
};

// Gives each of the nine steps something to do, which makes ten steps with the preparation. Other
// tests lean on these exact values: the comparison test changes each one to a different value, and
// the recorded checksums hold for this set alone.
void SetEverything(FixPhotoFilter& filter)
{
    filter.SetAutoContrast(TRUE);
    filter.SetAutoLevels(TRUE);
    filter.SetEqualize(TRUE);
    filter.SetBrightness(10);
    filter.SetContrast(-5);
    filter.SetHighlightIntensity(20);
    filter.SetShadowIntensity(30);
    filter.SetCyanRedLevel(10);
    filter.SetMagentaGreenLevel(-10);
    filter.SetYellowBlueLevel(5);
    filter.SetSaturation(25);
    filter.SetSharpenAmount(40);
    filter.AddRedEyeArea(RectArea(CRect(2, 2, 12, 12)));
}

TEST(FixPhotoFilter, NewFilterIsNeutralAndGivesAnIdenticalCopy)
{
    Kernel::CPtr<FixPhotoFilter> filter(new FixPhotoFilter);
    // The preparation counts as a step even when no correction is set.
    EXPECT_EQ(filter->CountSteps(), 1);
    EXPECT_TRUE(filter->IsNeutral());
    for (int bpp : {24, 32}) {
        const LtUserMemBitmapPtr source = Photo(40, 30, bpp);
        Kernel::CPtr<LtUserMemBitmap> result;
        RecordingSink sink;
        ASSERT_TRUE(filter->Apply(&sink, source, &result, nullptr, nullptr, FALSE, nullptr));
        ASSERT_TRUE(result);
        // The caller gets a picture of its own and not the source handed back, even though no
        // pixel changes.
        EXPECT_NE(result.GetPtr(), source.GetPtr());
        EXPECT_TRUE(SamePixels(*result, *source));
        // With one step in all, the preparation owns the whole range and its report is 100 at
        // once.
        EXPECT_EQ(sink.positions, std::vector<int>{100});
        EXPECT_EQ(sink.cleared, 1);
    }
}

TEST(FixPhotoFilter, RunsTheStepsInTheirFixedOrderWithProgressTo100)
{
    RecordingFilter filter;
    SetEverything(filter);
    // Nine corrections and the preparation.
    EXPECT_EQ(filter.CountSteps(), 10);
    const LtUserMemBitmapPtr source = Photo(80, 60, 24);
    Kernel::CPtr<LtUserMemBitmap> result;
    RecordingSink sink;
    ASSERT_TRUE(filter.Apply(&sink, source, &result, nullptr, nullptr, FALSE, nullptr));
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(filter.ran, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(SamePixels(*result, *source));
    ASSERT_FALSE(sink.positions.empty());
    // Equal neighbours are allowed here, as a step may report the same rounded position more than
    // once.
    EXPECT_TRUE(std::is_sorted(sink.positions.begin(), sink.positions.end()));
    // The first of ten equal shares ends at 10, and nothing is reported before the preparation is
    // done.
    EXPECT_EQ(sink.positions.front(), 10);
    EXPECT_EQ(sink.positions.back(), 100);
}

TEST(FixPhotoFilter, ProgressSharesAreRoundedThirdsForThreeSteps)
{
    Kernel::CPtr<FixPhotoFilter> filter(new FixPhotoFilter);
    filter->SetBrightness(10);
    filter->AddRedEyeArea(RectArea(CRect(0, 0, 8, 8)));
    // The preparation, brightness and red eye. The ends of the shares are 100/3 and 200/3, rounded
    // to 33 and 67.
    EXPECT_EQ(filter->CountSteps(), 3);
    RecordingSink sink;
    Kernel::CPtr<LtUserMemBitmap> result;
    ASSERT_TRUE(filter->Apply(&sink, Photo(32, 64, 24), &result, nullptr, nullptr, FALSE, nullptr));
    // The preparation fills 0-33, brightness 33-67 and red eye 67-100.
    ASSERT_GE(sink.positions.size(), 3u);
    EXPECT_EQ(sink.positions.front(), 33);
    // The first 67 marks the end of the brightness step, so all reports before it must lie in that
    // step's share or at its start.
    const auto brightnessEnd = std::find(sink.positions.begin(), sink.positions.end(), 67);
    ASSERT_NE(brightnessEnd, sink.positions.end());
    EXPECT_TRUE(std::all_of(sink.positions.begin(), brightnessEnd, [](int p) { return p >= 33 && p <= 67; }));
    EXPECT_EQ(sink.positions.back(), 100);
    EXPECT_TRUE(std::is_sorted(sink.positions.begin(), sink.positions.end()));
}

TEST(FixPhotoFilter, SharpenValuesRoundToEvenAmountsAndStillRun)
{
    // The amounts fit a division by 20 with halves going to the even neighbour: 30 gives 1.5 and
    // becomes 2, 50 gives 2.5 and also becomes 2, 70 gives 3.5 and becomes 4. Rounding halves up
    // would give 3 for 50 and 1 for 10.
    const std::pair<int, int> cases[] = {{10, 0}, {30, 2}, {50, 2}, {70, 4}, {100, 5}};
    for (const auto& [sharpen, amount] : cases) {
        SCOPED_TRACE(sharpen);
        EXPECT_EQ(FixPhotoFilter::SharpenToAmount(sharpen), amount);
        RecordingFilter filter;
        filter.SetSharpenAmount(sharpen);
        // The step is counted by the value that was set and not by the rounded amount: a value of
        // 10 has amount 0 and still makes a second step.
        EXPECT_EQ(filter.CountSteps(), 2);
        Kernel::CPtr<LtUserMemBitmap> result;
        ASSERT_TRUE(filter.Apply(nullptr, Photo(20, 20, 24), &result, nullptr, nullptr, FALSE, nullptr));
        EXPECT_EQ(filter.ran, std::vector<int>{8});
    }
}

TEST(FixPhotoFilter, WorksOnTheAreaGrownByOnePixelWithinTheBitmap)
{
    struct Case {
        CRect area;
        CRect working;
    };
    // The first area has room on all sides. The second reaches over the left and bottom edges:
    // grown it would be (-21, 149, 31, 401), which is cut to (0, 149, 31, 160). The third already
    // fills the photo and can't grow.
    const Case cases[] = {
        {CRect(100, 100, 110, 110), CRect(99, 99, 111, 111)},
        {CRect(-20, 150, 30, 400), CRect(0, 149, 31, 160)},
        {CRect(0, 0, 200, 160), CRect(0, 0, 200, 160)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area.left);
        FixPhotoFilter filter;
        filter.SetBrightness(40);
        const LtUserMemBitmapPtr source = Photo(200, 160, 32);
        Kernel::CPtr<LtUserMemBitmap> copy;
        CRect working;
        BOOL is32Bit = FALSE;
        // Prepare is called directly to see the working rectangle itself; the run of Apply below
        // then shows that the corrected pixels fill the same rectangle.
        ASSERT_TRUE(filter.Prepare(source, &c.area, copy, working, is32Bit, nullptr, nullptr));
        EXPECT_EQ(working, c.working);
        EXPECT_TRUE(is32Bit);

        Kernel::CPtr<LtUserMemBitmap> result;
        ASSERT_TRUE(filter.Apply(nullptr, source, &result, nullptr, &c.area, FALSE, nullptr));
        // The bounds match only if pixels on every edge of the grown rectangle changed, so the
        // margin of one pixel is corrected too and nothing outside it is touched.
        EXPECT_EQ(ChangedBounds(*result, *source), c.working);
    }
}

TEST(FixPhotoFilter, CancelBetweenStepsFourAndFiveStopsTheChain)
{
    RecordingFilter filter;
    SetEverything(filter);
    // Reset by hand, so the signal remains for every later look at the event in the chain.
    CEvent cancel(FALSE, TRUE);
    filter.cancelAfterBrightness = cancel;
    // The result starts with a picture in it, so that the null found at the end must come from
    // Apply.
    Kernel::CPtr<LtUserMemBitmap> result = Photo(4, 4, 24);
    EXPECT_FALSE(filter.Apply(nullptr, Photo(60, 40, 24), &result, cancel, nullptr, FALSE, nullptr));
    EXPECT_EQ(filter.ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(result);
}

TEST(FixPhotoFilter, ACancelledEventStopsThePreparationBeforeItCopiesAnything)
{
    RecordingFilter filter;
    filter.SetBrightness(10);
    const LtUserMemBitmapPtr source = Photo(40, 30, 24);
    // A plain colour that the photo doesn't contain shows at once if any source pixel is copied
    // into the reused picture.
    const LtUserMemBitmapPtr reusable = BitmapTest::Filled(40, 30, {7, 7, 7});
    filter.SetReusableResult(reusable);
    // The whole picture is declared different, so a preparation that ran would have to copy all of
    // it.
    filter.SetReusableDifference(CRect(0, 0, 40, 30));
    CEvent cancel(FALSE, TRUE);
    cancel.SetEvent();
    RecordingSink sink;
    Kernel::CPtr<LtUserMemBitmap> result;
    EXPECT_FALSE(filter.Apply(&sink, source, &result, cancel, nullptr, FALSE, nullptr));
    EXPECT_TRUE(filter.ran.empty());
    EXPECT_FALSE(result);
    // An empty text means that no pixel differs from the expected colour.
    EXPECT_EQ(BitmapTest::FirstDifference(reusable.GetPtr(), [](int, int) { return std::string("(7, 7, 7)"); }), "");
}

// The chain as it ran before pictures were reused: the whole photo copied in one piece first.
class WholeCopyFilter : public FixPhotoFilter {
public:
    // Takes no notice of the reused picture or the cancel event, which makes it a plain reference
    // for the runs that reuse one.
    BOOL Prepare(const Kernel::CPtr<LtUserMemBitmap>& source, const CRect* area, Kernel::CPtr<LtUserMemBitmap>& copy,
                 CRect& working, BOOL& is32Bit, HANDLE, CEffectFilterProgress* progress) override
    {
        MakeCorrectionCopy(source, area, copy, working, is32Bit);
        // The progress object may be null. Where there is one, a single step fills the share of
        // the preparation.
        if (progress) {
            progress->SetProgressRange(1);
            progress->StepProgress();
        }
        return TRUE;
    }
};

// One earlier picture and the area of the next run. The stale rectangle is used twice: the test
// spoils these pixels and then tells the filter about the same rectangle.
struct ReuseCase {
    const char* name;
    int bitsPerPixel;
    CRect area;       // empty for the whole photo
    CRect stale;      // where the reused picture holds other pixels, told to the filter
    CSize reusedSize; // the reused picture's size
    bool reused;      // whether the result is the reused picture
};

TEST(FixPhotoFilter, AReusedPictureGivesTheSamePixelsAsAWholeCopy)
{
    const CSize size(80, 60);
    // Stale pixels outside the new area have to be brought back from the source, and those inside
    // it have to be replaced before they are corrected. The first two cases separate these
    // situations. The last offers a picture of the wrong size, which can't be used, so a fresh one
    // is expected.
    const ReuseCase cases[] = {
        {"area apart from the stale part", 24, CRect(10, 10, 40, 30), CRect(50, 40, 70, 55), size, true},
        {"area over the stale part", 24, CRect(10, 10, 40, 30), CRect(30, 20, 60, 50), size, true},
        {"whole photo", 24, CRect(), CRect(5, 5, 20, 20), size, true},
        {"32 bits a pixel", 32, CRect(10, 10, 40, 30), CRect(0, 0, 80, 8), size, true},
        {"reused picture of another size", 24, CRect(10, 10, 40, 30), CRect(), CSize(60, 50), false},
    };
    for (const ReuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LtUserMemBitmapPtr source = Photo(size.cx, size.cy, c.bitsPerPixel);
        const CRect* area = c.area.IsRectEmpty() ? nullptr : &c.area;
        WholeCopyFilter reference;
        Kernel::CPtr<FixPhotoFilter> filter(new FixPhotoFilter);
        // Both filters get the same values, so the way the copy is made is the one difference
        // between them. The cast gives the list a single pointer type.
        for (FixPhotoFilter* f : {static_cast<FixPhotoFilter*>(&reference), filter.GetPtr()}) {
            f->SetBrightness(30);
            f->SetSaturation(20);
            f->SetSharpenAmount(40);
        }
        Kernel::CPtr<LtUserMemBitmap> expected;
        ASSERT_TRUE(reference.Apply(nullptr, source, &expected, nullptr, area, FALSE, nullptr));

        // A picture of an earlier run: the photo with another change in the stale part.
        const LtUserMemBitmapPtr reusable = c.reusedSize == size ? source->Clone() : Photo(60, 50, c.bitsPerPixel);
        const int bytes = c.bitsPerPixel / 8;
        for (int y = c.stale.top; y < c.stale.bottom; ++y)
            std::memset(reusable->GetScanLine(y) + c.stale.left * bytes, 0xAB, c.stale.Width() * bytes);
        filter->SetReusableResult(reusable);
        filter->SetReusableDifference(c.stale);
        Kernel::CPtr<LtUserMemBitmap> result;
        ASSERT_TRUE(filter->Apply(nullptr, source, &result, nullptr, area, FALSE, nullptr));
        // Compares the pointers, that is, whether the very picture that was offered comes back.
        EXPECT_EQ(result == reusable, c.reused);
        EXPECT_EQ(BitmapTest::SameAs(result.GetPtr(), expected.GetPtr()), "");
        // The photo is built anew for this check, which would catch a run that wrote into its
        // source.
        EXPECT_EQ(BitmapTest::SameAs(source.GetPtr(), Photo(size.cx, size.cy, c.bitsPerPixel).GetPtr()), "");
    }
}

// A whole photo is copied and corrected by several threads; strips of it small enough for one
// thread each give the same pixels, whether the copy is fresh or made into a reused picture.
TEST(FixPhotoFilter, AWholePhotoCorrectedOnSeveralThreadsHasTheOneThreadPixels)
{
    // The strips start at 0, 150 and so on up to 900, seven in all, and the last has just 100
    // rows.
    constexpr int kWidth = 1600, kHeight = 1000, kStripRows = 150;
    for (int bitsPerPixel : {24, 32}) {
        SCOPED_TRACE(std::to_string(bitsPerPixel) + " bits");
        const LtUserMemBitmapPtr source = Photo(kWidth, kHeight, bitsPerPixel);
        // A new filter for each run, so nothing is carried from one strip to the next. Brightness
        // and saturation work out a pixel from that pixel alone, so it doesn't matter where the
        // strips are cut.
        const auto corrector = [] {
            Kernel::CPtr<FixPhotoFilter> filter(new FixPhotoFilter);
            filter->SetBrightness(30);
            filter->SetSaturation(20);
            return filter;
        };
        const LtUserMemBitmapPtr expected = source->Clone();
        const int rowBytes = kWidth * bitsPerPixel / 8;
        for (int top = 0; top < kHeight; top += kStripRows) {
            // The run corrects a margin of one row beyond the strip as well. The copy below takes
            // just the strip's own rows, so each row of the expected picture comes from exactly
            // one run.
            const CRect strip(0, top, kWidth, std::min(kHeight, top + kStripRows));
            Kernel::CPtr<LtUserMemBitmap> part;
            ASSERT_TRUE(corrector()->Apply(nullptr, source, &part, nullptr, &strip, FALSE, nullptr));
            for (int y = strip.top; y < strip.bottom; ++y)
                std::memcpy(expected->GetScanLine(y), part->GetScanLine(y), rowBytes);
        }
        for (bool reuse : {false, true}) {
            SCOPED_TRACE(reuse ? "into a reused picture" : "fresh copy");
            const Kernel::CPtr<FixPhotoFilter> filter = corrector();
            // In the fresh run this picture isn't given to the filter and serves to show that the
            // result is another one.
            const LtUserMemBitmapPtr reusable = source->Clone();
            if (reuse) {
                // Rows 100 to 899 are spoilt over their full width, exactly the rectangle that is
                // told to the filter. Any row missed by the restoring copy would differ at the
                // end.
                for (int y = 100; y < 900; ++y)
                    std::memset(reusable->GetScanLine(y), 0xAB, rowBytes);
                filter->SetReusableResult(reusable);
                filter->SetReusableDifference(CRect(0, 100, kWidth, 900));
            }
            Kernel::CPtr<LtUserMemBitmap> whole;
            ASSERT_TRUE(filter->Apply(nullptr, source, &whole, nullptr, nullptr, FALSE, nullptr));
            EXPECT_EQ(whole == reusable, reuse);
            EXPECT_EQ(BitmapTest::SameAs(whole.GetPtr(), expected.GetPtr()), "");
        }
    }
}

TEST(FixPhotoFilter, ASourceWithoutPixelsGivesNoResultAndRunsNoStep)
{
    RecordingFilter filter;
    SetEverything(filter);
    // Holds a picture at first, so the null below shows that a failed run clears the result.
    Kernel::CPtr<LtUserMemBitmap> result = Photo(4, 4, 24);
    EXPECT_FALSE(filter.Apply(nullptr, Kernel::CPtr<LtUserMemBitmap>(new LtUserMemBitmap), &result, nullptr, nullptr,
                              FALSE, nullptr));
    EXPECT_TRUE(filter.ran.empty());
    EXPECT_FALSE(result);
    // A null source is refused in the same way as a bitmap without pixels.
    EXPECT_FALSE(filter.Apply(nullptr, nullptr, &result, nullptr, nullptr, FALSE, nullptr));
    EXPECT_TRUE(filter.ran.empty());
}

TEST(FixPhotoFilter, ChainResultEqualsItsFiltersRunInTurn)
{
    Kernel::CPtr<FixPhotoFilter> filter(new FixPhotoFilter);
    // Brightness and contrast belong to one step, so one filter made from both values has to match
    // the chain.
    filter->SetBrightness(-20);
    filter->SetContrast(15);
    const LtUserMemBitmapPtr source = Photo(50, 40, 32);
    Kernel::CPtr<LtUserMemBitmap> result;
    ASSERT_TRUE(filter->Apply(nullptr, source, &result, nullptr, nullptr, FALSE, nullptr));

    const LtUserMemBitmapPtr expected = source->Clone();
    CBrightnessContrastParams params;
    params.SetBrightness(-20);
    params.SetContrast(15);
    // The kernel bitmap gives access to the pixels of the expected picture, which the filter
    // changes in place. Both temporary objects live until the end of the statement.
    std::unique_ptr<CEffectFilter>(params.CreateFilter())->Do(expected->CreateKernelBitmap().GetPtr());
    EXPECT_TRUE(SamePixels(*result, *expected));
}

TEST(FixPhotoFilter, RedEyeAreasStaySortedByIdentifierAndAreFound)
{
    FixPhotoFilter filter;
    // Seven areas with identifiers of their own, made up front so that each order adds the same
    // ones. Their rectangles differ by position, which tells them apart in the comparison below.
    std::vector<RedEyeArea> areas(7);
    for (std::size_t i = 0; i < areas.size(); ++i)
        areas[i].SetRect(CRect(int(i), 0, int(i) + 5, 5));
    // Added newest first, oldest first and shuffled: the list is ordered by identifier each time.
    for (const std::vector<int>& order : {std::vector<int>{6, 5, 4, 3, 2, 1, 0}, std::vector<int>{0, 1, 2, 3, 4, 5, 6},
                                          std::vector<int>{3, 0, 6, 2, 5, 1, 4}}) {
        // The list is emptied first, as the areas of the order before would otherwise be added a
        // second time.
        filter.RemoveAllRedEyeAreas();
        for (int i : order)
            filter.AddRedEyeArea(areas[i]);
        ASSERT_EQ(filter.GetRedEyeAreaCount(), 7);
        RedEyeArea previous, current;
        for (int i = 0; i < 7; ++i) {
            ASSERT_TRUE(filter.GetRedEyeArea(i, current));
            if (i > 0) {
                // Strictly less, so a repeated identifier fails as well as a wrong order.
                EXPECT_LT(previous.GetId(), current.GetId());
            }
            previous = current;
        }
        for (const RedEyeArea& area : areas) {
            // The index found must lead back to the area that was added, since the search relies
            // on the list being sorted.
            const int index = filter.FindRedEyeArea(area.GetId());
            ASSERT_GE(index, 0);
            ASSERT_TRUE(filter.GetRedEyeArea(index, current));
            EXPECT_TRUE(current.IsEqual(area));
        }
    }
    // A new area has an identifier that was never added, and the search answers -1 for it.
    EXPECT_EQ(filter.FindRedEyeArea(RedEyeArea().GetId()), -1);
    filter.RemoveAllRedEyeAreas();
    EXPECT_EQ(filter.FindRedEyeArea(areas[0].GetId()), -1);
}

TEST(FixPhotoFilter, RedEyeIndexErrorsAnswerFalse)
{
    FixPhotoFilter filter;
    filter.AddRedEyeArea(RectArea(CRect(1, 1, 4, 4)));
    // The copy starts out equal to another area than the one in the list, so a failed Get that
    // wrote to it would be noticed.
    RedEyeArea untouched = RectArea(CRect(7, 7, 9, 9)), copy = untouched;
    // With one area in the list, 0 is the one valid index. The values tried are one below it, the
    // count itself and one far beyond.
    for (int index : {-1, 1, 100}) {
        EXPECT_FALSE(filter.GetRedEyeArea(index, copy));
        EXPECT_TRUE(copy.IsEqual(untouched));
        EXPECT_FALSE(filter.SetRedEyeArea(index, untouched));
        EXPECT_FALSE(filter.RemoveRedEyeArea(index));
    }
    // The refused calls must not have removed or added anything.
    EXPECT_EQ(filter.GetRedEyeAreaCount(), 1);
    EXPECT_TRUE(filter.RemoveRedEyeArea(0));
    EXPECT_EQ(filter.GetRedEyeAreaCount(), 0);
}

TEST(FixPhotoFilter, CompareValuesAndAreaOrderButNotDescriptors)
{
    Kernel::CPtr<FixPhotoFilter> filter(new FixPhotoFilter);
    SetEverything(*filter);
    filter->SetCrop(CRect(1, 2, 30, 40));
    // A clone shares the descriptor with its original, as the pointer comparison below shows.
    const Kernel::CPtr<FixPhotoFilter> clone = filter->Clone();
    EXPECT_TRUE(filter->IsEqual(clone));
    EXPECT_EQ(clone->GetFilterType().GetPtr(), filter->GetFilterType().GetPtr());
    EXPECT_FALSE(filter->IsEqual(nullptr));

    // Only the descriptor differs.
    Kernel::CPtr<FixPhotoFilter> fresh(new FixPhotoFilter);
    SetEverything(*fresh);
    // SetEverything added a red-eye area with a new identifier. It is replaced by a copy of the
    // other filter's area, because the two filters would otherwise differ in more than the
    // descriptor.
    fresh->RemoveAllRedEyeAreas();
    RedEyeArea area;
    filter->GetRedEyeArea(0, area);
    fresh->AddRedEyeArea(area);
    fresh->SetCrop(CRect(1, 2, 30, 40));
    EXPECT_NE(fresh->GetFilterType().GetPtr(), filter->GetFilterType().GetPtr());
    EXPECT_TRUE(fresh->IsEqual(filter));

    // Each value on its own makes a difference.
    const std::vector<std::function<void(FixPhotoFilter&)>> changes = {
        [](FixPhotoFilter& f) { f.SetAutoContrast(FALSE); },   [](FixPhotoFilter& f) { f.SetAutoLevels(FALSE); },
        [](FixPhotoFilter& f) { f.SetEqualize(FALSE); },       [](FixPhotoFilter& f) { f.SetBrightness(11); },
        [](FixPhotoFilter& f) { f.SetContrast(0); },           [](FixPhotoFilter& f) { f.SetHighlightIntensity(0); },
        [](FixPhotoFilter& f) { f.SetShadowIntensity(1); },    [](FixPhotoFilter& f) { f.SetCyanRedLevel(0); },
        [](FixPhotoFilter& f) { f.SetMagentaGreenLevel(0); }, [](FixPhotoFilter& f) { f.SetYellowBlueLevel(0); },
        [](FixPhotoFilter& f) { f.SetSaturation(0); },         [](FixPhotoFilter& f) { f.SetSharpenAmount(0); },
        [](FixPhotoFilter& f) { f.SetCrop(CRect()); },         [](FixPhotoFilter& f) { f.RemoveAllRedEyeAreas(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Each change is made to a new clone, so one difference can't hide behind the one before.
        // Every value set here differs from the one SetEverything gave, for instance 11 against 10
        // for brightness.
        const Kernel::CPtr<FixPhotoFilter> changed = filter->Clone();
        changes[i](*changed);
        EXPECT_FALSE(filter->IsEqual(changed)) << "change " << i;
    }

    // The same areas in another order.
    Kernel::CPtr<FixPhotoFilter> first(new FixPhotoFilter), second(new FixPhotoFilter);
    // The two areas are made once and added to both filters, so their identifiers agree.
    const RedEyeArea a = RectArea(CRect(0, 0, 5, 5)), b = RectArea(CRect(10, 10, 15, 15));
    for (auto* f : {first.GetPtr(), second.GetPtr()}) {
        f->AddRedEyeArea(a);
        f->AddRedEyeArea(b);
    }
    EXPECT_TRUE(first->IsEqual(second));
    RedEyeArea zero, one;
    second->GetRedEyeArea(0, zero);
    second->GetRedEyeArea(1, one);
    // SetRedEyeArea puts an area at an index without sorting the list again, which is how the test
    // gets the same two areas in reverse. IsEqual therefore compares place by place.
    second->SetRedEyeArea(0, one);
    second->SetRedEyeArea(1, zero);
    EXPECT_FALSE(first->IsEqual(second));
}

TEST(FixPhotoFilter, CopyFromTakesEverythingAndSharesTheDescriptor)
{
    FixPhotoFilter source;
    SetEverything(source);
    source.SetCrop(CRect(3, 3, 9, 9));
    Kernel::CPtr<FixPhotoFilter> target(new FixPhotoFilter);
    // An area of the target's own, which must be gone after the copy: the count below is 1 and not
    // 2.
    target->AddRedEyeArea(RectArea(CRect(50, 50, 60, 60)));
    target->CopyFrom(source);
    // IsEqual leaves the descriptor out, so that is compared separately below.
    EXPECT_TRUE(target->IsEqual(source.Clone()));
    EXPECT_EQ(target->GetRedEyeAreaCount(), 1);
    EXPECT_EQ(target->GetFilterType().GetPtr(), source.GetFilterType().GetPtr());
    EXPECT_EQ(target->CountSteps(), 10);
    EXPECT_FALSE(target->IsNeutral());
}

TEST(FixPhotoFilter, IsCancelledOnlyForASignalledEvent)
{
    EXPECT_FALSE(FixPhotoFilter::IsCancelled(nullptr));
    // Starts unsignalled; an event that merely exists doesn't cancel anything.
    CEvent event(FALSE, TRUE);
    EXPECT_FALSE(FixPhotoFilter::IsCancelled(event));
    event.SetEvent();
    EXPECT_TRUE(FixPhotoFilter::IsCancelled(event));
}

// A photo large enough for every filter of the chain to go in bands of rows: gradients over part
// of 0..255 with noise, so that the automatic levels and the equalisation have work to do.
LtUserMemBitmapPtr BusyPhoto(int width, int height, int bitsPerPixel)
{
    // The noise comes from arithmetic on the coordinates and not from a random source, since the
    // recorded checksums need the same photo in every run. The channels lie within 40..201,
    // 60..185 and 39..210, so there is room at both ends to stretch them.
    return BitmapTest::Make(width, height, bitsPerPixel, [=](int x, int y, BYTE* p) {
        const int noise = (x * 7919 + y * 104729 + (x * y) % 97) % 23;
        p[0] = static_cast<BYTE>(40 + (x * 140) / width + noise);
        p[1] = static_cast<BYTE>(60 + (y * 110) / height + (noise * 3) % 17);
        p[2] = static_cast<BYTE>(210 - ((x + y) * 150) / (width + height) - noise);
        if (bitsPerPixel == 32)
            p[3] = static_cast<BYTE>((x * 37 + y * 11) % 256);
    });
}

// Each byte is mixed in before the multiplication, so the result depends on the order of the bytes
// as well as on their values. The unsigned product wraps at 64 bits by definition. Padding at the
// ends of rows is left out, as its content isn't part of the picture.
std::uint64_t Checksum(const LtUserMemBitmap& bitmap)
{
    std::uint64_t hash = 14695981039346656037ull;
    const int rowBytes = bitmap.GetWidth() * bitmap.GetBitsPerPixel() / 8;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int i = 0; i < rowBytes; ++i)
            hash = (hash ^ bitmap.GetScanLine(y)[i]) * 1099511628211ull;
    return hash;
}

struct LargeChainCase {
    const char* name;
    int bitsPerPixel;
    CRect area; // empty for the whole photo
    // The checksum of the whole result, including the pixels outside the area. It changes with the
    // pixels of any step, with the values in SetEverything and with the formula in BusyPhoto.
    std::uint64_t expected;
};

// The first entry is also used by its index in the last test of this file, so its place in the
// table matters.
const LargeChainCase kLargeChainCases[] = {
    {"24 bits, an area", 24, CRect(300, 200, 1900, 1300), 1260186217430851120ull},
    {"24 bits, the whole photo", 24, CRect(), 735822751061837469ull},
    {"32 bits, an area", 32, CRect(100, 50, 2000, 1500), 2864159042655761485ull},
};

TEST(FixPhotoFilter, NineStepsOnALargePhotoGiveTheirRecordedPixels)
{
    for (const LargeChainCase& c : kLargeChainCases) {
        SCOPED_TRACE(c.name);
        const LtUserMemBitmapPtr source = BusyPhoto(2400, 1600, c.bitsPerPixel);
        // A new filter for each case, so that nothing from a run at another depth or area is left
        // in it.
        FixPhotoFilter filter;
        SetEverything(filter);
        Kernel::CPtr<LtUserMemBitmap> result;
        ASSERT_TRUE(filter.Apply(nullptr, source, &result, nullptr, c.area.IsRectEmpty() ? nullptr : &c.area, FALSE,
                                 nullptr));
        EXPECT_EQ(Checksum(*result), c.expected);
    }
}

TEST(FixPhotoFilter, KeptPhotoCountsGiveThePixelsOfACountInEveryRun)
{
    const LtUserMemBitmapPtr source = BusyPhoto(600, 400, 24);
    const CRect area(50, 40, 400, 300);
    FixPhotoFilter settings;
    SetEverything(settings);
    Kernel::CPtr<LtUserMemBitmap> expected;
    // The expected picture comes from a clone without a store for counts, so this run has to
    // measure the photo itself.
    ASSERT_TRUE(settings.Clone()->Apply(nullptr, source, &expected, nullptr, &area, FALSE, nullptr));
    const Kernel::CPtr<PhotoCounts> kept(new PhotoCounts);
    // The store is shared by all runs while the filter is new each time, so whatever passes from
    // one run to the next does so through the store.
    const auto run = [&](const LtUserMemBitmapPtr& photo) {
        const Kernel::CPtr<FixPhotoFilter> filter = settings.Clone();
        filter->SetPhotoCounts(kept);
        Kernel::CPtr<LtUserMemBitmap> result;
        EXPECT_TRUE(filter->Apply(nullptr, photo, &result, nullptr, &area, FALSE, nullptr));
        return result;
    };
    // The first run counts the photo and keeps the counts, the second measures with them.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BitmapTest::SameAs(run(source).GetPtr(), expected.GetPtr()), "");
        ChannelCounts counts;
        EXPECT_TRUE(kept->Get(source.GetPtr(), counts));
    }
    // The runs measure with the kept counts: those of a dark photo kept for this one change its levels.
    ChannelCounts dark;
    // Puts all 240000 pixels of the photo at value 10 in each channel. The total is right for its
    // size, but the spread is not that of its pixels.
    for (int channel = 0; channel < 3; ++channel)
        dark.values[channel][10] = 600 * 400;
    kept->Set(source, dark);
    // Were the counts taken afresh in each run, the false ones would have no effect and the
    // pictures would be equal.
    EXPECT_NE(BitmapTest::SameAs(run(source).GetPtr(), expected.GetPtr()), "");
    // Another photo is counted for itself, whatever the counts kept for the one before.
    const LtUserMemBitmapPtr other = BusyPhoto(600, 400, 24);
    // Fills the first 100 rows in one call, which relies on the rows lying one after another in
    // memory from row 0 on. The area starts at row 40, so the change reaches into it too.
    std::memset(other->GetScanLine(0), 0x80, static_cast<std::size_t>(other->GetBytesPerLine()) * 100);
    Kernel::CPtr<LtUserMemBitmap> otherExpected;
    ASSERT_TRUE(settings.Clone()->Apply(nullptr, other, &otherExpected, nullptr, &area, FALSE, nullptr));
    // The store still holds the false counts of the first photo at this point, so using them here
    // would show in the pixels.
    EXPECT_EQ(BitmapTest::SameAs(run(other).GetPtr(), otherExpected.GetPtr()), "");
}

TEST(FixPhotoFilter, NineStepsOverAnAreaIntoThePictureShownBeforeGiveTheRecordedPixels)
{
    const LargeChainCase& c = kLargeChainCases[0];
    const LtUserMemBitmapPtr source = BusyPhoto(2400, 1600, c.bitsPerPixel);
    FixPhotoFilter settings;
    SetEverything(settings);
    const Kernel::CPtr<PhotoCounts> kept(new PhotoCounts);
    // An earlier run over another area, whose picture the next run corrects into.
    const CRect before(1000, 900, 2300, 1550);
    const Kernel::CPtr<FixPhotoFilter> first = settings.Clone();
    first->SetPhotoCounts(kept);
    Kernel::CPtr<LtUserMemBitmap> shown;
    ASSERT_TRUE(first->Apply(nullptr, source, &shown, nullptr, &before, FALSE, nullptr));
    CRect shownDifference;
    BOOL is32Bit = FALSE;
    // The earlier run changed more than the area it was given, namely (999, 899, 2301, 1551) with
    // its margin of one pixel. The rectangle is therefore asked for instead of passing the area
    // itself, which would leave the margin stale.
    FindCorrectionArea(source.GetPtr(), &before, shownDifference, is32Bit);
    const Kernel::CPtr<FixPhotoFilter> second = settings.Clone();
    second->SetPhotoCounts(kept);
    second->SetReusableResult(shown);
    second->SetReusableDifference(shownDifference);
    // Kept to compare addresses and not to reach the picture, as the test gives up its own
    // reference on the next line.
    const LtUserMemBitmap* reused = shown.GetPtr();
    shown = nullptr;
    Kernel::CPtr<LtUserMemBitmap> result;
    ASSERT_TRUE(second->Apply(nullptr, source, &result, nullptr, &c.area, FALSE, nullptr));
    EXPECT_EQ(result.GetPtr(), reused);
    // The same checksum as for a fresh copy, so neither the earlier correction nor the counts kept
    // by the first run leave a trace in the result.
    EXPECT_EQ(Checksum(*result), c.expected);
}

} // namespace
