// The one-click corrections' filters: each picture corrected on a copy of its own, the source
// untouched (a picture nobody else holds corrected where it lies), a region corrected alone while the levels come from the whole picture, and a stop
// that leaves nothing behind.
#include "platform/core/Sync.h"
#include "src/fixphoto/items/AutoCorrectionFilters.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Dull on the left (values 90..109), a little brighter on the right (130..149): every filter
// stretches it, and a part of it measured alone would give other levels.
LtUserMemBitmapPtr Dull(int bitsPerPixel = 24, int shift = 0)
{
    return BitmapTest::Make(40, 20, bitsPerPixel, [bitsPerPixel, shift](int x, int y, BYTE* p) {
        const int base = (x < 20 ? 90 : 130) + shift;
        p[0] = static_cast<BYTE>(base + (x + y) % 20);
        p[1] = static_cast<BYTE>(base + (2 * x + y) % 20);
        p[2] = static_cast<BYTE>(base + (x + 3 * y) % 20);
        if (bitsPerPixel == 32)
            p[3] = static_cast<BYTE>(200 + x % 50);
    });
}

LtUserMemBitmapPtr CopyOf(const LtUserMemBitmapPtr& source)
{
    LtUserMemBitmapPtr copy(new LtUserMemBitmap);
    copy->CopyFrom(source.GetPtr(), FALSE);
    return copy;
}

// The range of one channel's values over the picture.
std::pair<int, int> RangeOf(const LtUserMemBitmap& bitmap, int channel)
{
    int low = 255, high = 0;
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            const int v = bitmap.GetScanLine(y)[x * bytes + channel];
            low = std::min(low, v);
            high = std::max(high, v);
        }
    return {low, high};
}

struct FilterCase {
    const char* name;
    std::function<std::unique_ptr<CorrectionFilter>()> make;
};

const FilterCase Filters[] = {
    {"auto contrast", [] { return std::make_unique<AutoContrastFilter>(); }},
    {"auto levels", [] { return std::make_unique<AutoLevelsFilter>(); }},
    {"equalize", [] { return std::make_unique<EqualizeFilter>(); }},
};

TEST(CorrectionFilter, EachFrameIsCorrectedOnItsOwnCopyAndTheSourcesStayAsTheyWere)
{
    for (const FilterCase& filter : Filters) {
        SCOPED_TRACE(filter.name);
        const LtUserMemBitmapPtr first = Dull();
        const LtUserMemBitmapPtr second = Dull(24, 40);
        const LtUserMemBitmapPtr firstBefore = CopyOf(first), secondBefore = CopyOf(second);
        LtUserMemBitmapArray frames;
        frames.Add(first);
        frames.Add(second);
        ASSERT_TRUE(filter.make()->ApplyToItem(nullptr, frames, nullptr));
        ASSERT_EQ(frames.GetSize(), 2);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(frames[i]);
            EXPECT_NE(frames[i].GetPtr(), (i == 0 ? first : second).GetPtr()) << "frame " << i;
            // The stretch reaches far beyond the dull source's range.
            const auto [low, high] = RangeOf(*frames[i], 1);
            EXPECT_LT(low, 60) << "frame " << i;
            EXPECT_GT(high, 200) << "frame " << i;
        }
        EXPECT_EQ(BitmapTest::SameAs(first.GetPtr(), firstBefore.GetPtr()), "");
        EXPECT_EQ(BitmapTest::SameAs(second.GetPtr(), secondBefore.GetPtr()), "");
        // Each frame alone gives what it gives in the list: no frame borrows another's levels.
        LtUserMemBitmapPtr alone;
        ASSERT_TRUE(filter.make()->Apply(second, &alone, nullptr, nullptr));
        EXPECT_EQ(BitmapTest::SameAs(frames[1].GetPtr(), alone.GetPtr()), "");
    }
}

// A picture that only the list holds, as the preparation's freshly loaded photo, is corrected
// where it lies, to the very pixels of a run on a copy; one held elsewhere too is copied.
TEST(CorrectionFilter, APictureOnlyTheListHoldsIsCorrectedWhereItLiesToTheSamePixels)
{
    for (const FilterCase& filter : Filters) {
        SCOPED_TRACE(filter.name);
        for (int bits : {24, 32}) {
            LtUserMemBitmapPtr expected;
            ASSERT_TRUE(filter.make()->Apply(Dull(bits), &expected, nullptr, nullptr));
            LtUserMemBitmapArray frames;
            frames.Add(Dull(bits));
            LtUserMemBitmap* const loaded = frames[0].GetPtr();
            const LtUserMemBitmapPtr held = Dull(bits, 40), heldBefore = CopyOf(held);
            frames.Add(held);
            ASSERT_TRUE(filter.make()->ApplyToBitmaps(frames, nullptr));
            EXPECT_EQ(frames[0].GetPtr(), loaded) << bits;
            EXPECT_EQ(BitmapTest::SameAs(frames[0].GetPtr(), expected.GetPtr()), "") << bits;
            EXPECT_NE(frames[1].GetPtr(), held.GetPtr()) << bits;
            EXPECT_EQ(BitmapTest::SameAs(held.GetPtr(), heldBefore.GetPtr()), "") << bits;
        }
    }
}

TEST(CorrectionFilter, ARegionGrownByOnePixelIsCorrectedAsInAWholeRunAndTheRestIsUntouched)
{
    for (const FilterCase& filter : Filters) {
        if (std::string(filter.name) == "equalize")
            continue; // equalisation measures the part it corrects
        SCOPED_TRACE(filter.name);
        for (int bits : {24, 32}) {
            SCOPED_TRACE(bits);
            const LtUserMemBitmapPtr source = Dull(bits);
            LtUserMemBitmapPtr whole, part;
            ASSERT_TRUE(filter.make()->Apply(source, &whole, nullptr, nullptr));
            const CRect region(3, 4, 12, 9);
            ASSERT_TRUE(filter.make()->Apply(source, &part, nullptr, &region));
            CRect grown = region;
            grown.InflateRect(1, 1);
            const std::string difference = BitmapTest::FirstDifference(part.GetPtr(), [&](int x, int y) {
                const bool inside = grown.PtInRect(CPoint(x, y)) != FALSE;
                return BitmapTest::Pixel(inside ? whole.GetPtr() : source.GetPtr(), x, y);
            });
            EXPECT_EQ(difference, "");
            // The corrected part is really changed: the left half measured alone would not be.
            EXPECT_NE(BitmapTest::Pixel(part.GetPtr(), 5, 5), BitmapTest::Pixel(source.GetPtr(), 5, 5));
        }
    }
}

TEST(CorrectionFilter, AStopLeavesEveryFrameEmptyAndAnEmptyListIsRefused)
{
    CEvent stop(FALSE, TRUE);
    stop.SetEvent();
    for (const FilterCase& filter : Filters) {
        SCOPED_TRACE(filter.name);
        const std::unique_ptr<CorrectionFilter> made = filter.make();
        EXPECT_TRUE(made->IsStopped(stop.m_hObject));
        EXPECT_FALSE(made->IsStopped(nullptr));
        LtUserMemBitmapArray frames;
        EXPECT_FALSE(made->ApplyToBitmaps(frames, nullptr));
        frames.Add(Dull());
        frames.Add(Dull());
        EXPECT_FALSE(made->ApplyToBitmaps(frames, stop.m_hObject));
        ASSERT_EQ(frames.GetSize(), 2);
        EXPECT_FALSE(frames[0]);
        EXPECT_FALSE(frames[1]);
        LtUserMemBitmapPtr single = Dull();
        EXPECT_FALSE(made->Apply(Dull(), &single, stop.m_hObject, nullptr));
        EXPECT_FALSE(single);
    }
}

TEST(CorrectionFilter, PreparingCopiesTheWholeSourceAndClipsTheGrownRegionToIt)
{
    AutoContrastFilter filter;
    const LtUserMemBitmapPtr source = Dull(32);
    struct Case {
        CRect region;
        CRect expected;
    };
    const Case cases[] = {
        {CRect(3, 4, 12, 9), CRect(2, 3, 13, 10)},
        {CRect(0, 0, 5, 5), CRect(0, 0, 6, 6)},
        {CRect(35, 15, 60, 60), CRect(34, 14, 40, 20)},
    };
    for (const Case& c : cases) {
        LtUserMemBitmapPtr copy;
        CRect rectangle;
        BOOL is32Bit = FALSE;
        ASSERT_TRUE(filter.PrepareBitmap(source, &c.region, copy, rectangle, is32Bit, nullptr));
        EXPECT_EQ(rectangle, c.expected);
        EXPECT_TRUE(is32Bit);
        ASSERT_TRUE(copy);
        EXPECT_NE(copy->GetScanLine(0), source->GetScanLine(0));
        EXPECT_EQ(BitmapTest::SameAs(copy.GetPtr(), source.GetPtr()), "");
    }
    LtUserMemBitmapPtr copy;
    CRect rectangle;
    BOOL is32Bit = TRUE;
    ASSERT_TRUE(filter.PrepareBitmap(Dull(24), nullptr, copy, rectangle, is32Bit, nullptr));
    EXPECT_EQ(rectangle, CRect(0, 0, 40, 20));
    EXPECT_FALSE(is32Bit);
}

} // namespace
