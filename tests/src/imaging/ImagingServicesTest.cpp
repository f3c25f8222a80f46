/*
 * Checks four imaging helpers: the decoder choice, the drop shadow, the channel histogram and the
 * background saver. Pictures are built in memory with known pixels, so expected counts and changed
 * areas can be worked out by hand. The histogram and saver tests reuse one object across several
 * runs, so they also show what a new run does to the earlier result. The saver works on its own
 * thread, so its results are read only after a wait.
 */
#include "platform/core/Sync.h"
#include "src/imaging/AsyncImageSaver.h"
#include "src/imaging/Histogram.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/imaging/ProcessorInfo.h"
#include "src/imaging/Shadow.h"
#include "tests/src/imaging/BitmapTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ProcessorInfo, ChoiceIsRecordedOnce)
{
    ProcessorInfo& info = ProcessorInfo::Instance();
    EXPECT_EQ(&info, &ProcessorInfo::Instance());
    EXPECT_GE(info.GetProcessorCount(), 1);
    // The instance lives as long as the process, so this must be the first choice made in it; an
    // earlier FALSE would stick and the next expectation would fail.
    info.ChooseIppCodePath(TRUE);
    const int first = info.GetJpegCodePath();
    EXPECT_EQ(first, 1) << "the fast decoder is available here";
    info.ChooseIppCodePath(FALSE);
    EXPECT_EQ(info.GetJpegCodePath(), first);
}

TEST(Shadow, DrawsOnlyTheStripsInsideTheClip)
{
    for (int depth : {24, 32}) {
        LtUserMemBitmapPtr bitmap = BitmapTest::Make(30, 30, depth, [depth](int, int, BYTE* p) {
            p[0] = p[1] = p[2] = 200;
            if (depth == 32)
                p[3] = 255;
        });
        const CRect picture(5, 5, 20, 20);
        Shadow none;
        none.Draw(picture, CRect(0, 0, 30, 30), bitmap);
        EXPECT_EQ(BitmapTest::FirstDifference(bitmap, [&](int x, int y) { return BitmapTest::Pixel(bitmap, x, y); }),
                  "");
        LtUserMemBitmapPtr before = bitmap->Clone();
        Shadow shadow(4);
        EXPECT_EQ(shadow.GetSize(), 4);
        // The clip ends at x = 22, which cuts the right strip (x 20 to 23) in half, so a draw that
        // ignored the clip would show up at x = 22 and 23.
        shadow.Draw(picture, CRect(0, 0, 22, 30), bitmap);
        bool darkened = false;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                // With size 4 the shadow starts 4 pixels below the top and right of the left edge
                // of the picture (5 + 4 = 9) and reaches 4 beyond its far edges (20 + 4 = 24).
                const bool inStrips = (x >= 20 && x < 24 && y >= 9 && y < 24) || (y >= 20 && y < 24 && x >= 9 && x < 20);
                const bool changed = BitmapTest::Pixel(bitmap, x, y) != BitmapTest::Pixel(before, x, y);
                if (changed) {
                    EXPECT_TRUE(inStrips && x < 22) << depth << " bits: pixel (" << x << ", " << y << ")";
                }
                darkened = darkened || changed;
            }
        EXPECT_TRUE(darkened);
        EXPECT_LT(bitmap->GetScanLine(15)[20 * (depth / 8)], bitmap->GetScanLine(15)[21 * (depth / 8)])
            << "darkest next to the picture";
    }
}

TEST(Histogram, CountsAndAbort)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Filled(4, 2, {10, 20, 30});
    Kernel::CPtr<Histogram> histogram(new Histogram);
    EXPECT_TRUE(histogram->IsIncomplete());
    ASSERT_TRUE(histogram->Compute(bitmap, nullptr, nullptr));
    EXPECT_FALSE(histogram->IsIncomplete());
    EXPECT_EQ(histogram->GetCounts(Histogram::Red)[30], 8);
    EXPECT_EQ(histogram->GetCounts(Histogram::Blue)[10], 8);
    // 20 is the plain mean of 10, 20 and 30; the common 0.299/0.587/0.114 weighting would give
    // about 21.9 and land in another bin.
    EXPECT_EQ(histogram->GetCounts(Histogram::Luminance)[20], 8);
    const CRect half(0, 0, 2, 2);
    ASSERT_TRUE(histogram->Compute(bitmap, &half, nullptr));
    // The 2 by 2 rectangle holds 4 pixels. A result of 12 would mean the counts of the first run
    // had not been cleared.
    EXPECT_EQ(histogram->GetCounts(Histogram::Green)[20], 4);
    // Created already signalled, so the computation meets the abort request from the start.
    HANDLE abort = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_FALSE(histogram->Compute(bitmap, nullptr, abort));
    EXPECT_TRUE(histogram->IsIncomplete());
    CloseHandle(abort);
}

TEST(AsyncImageSaver, RecordsThePathOnlyAfterASuccessfulWrite)
{
    TestSupport::TestFolder folder;
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(8, 8, 24);
    AsyncImageSaver saver;
    const CString good = CString::FromUtf8((folder / "a.png").string());
    ASSERT_TRUE(saver.Start(*bitmap, good, FILE_PNG, 0, 0, 0));
    WaitForSingleObject(saver.GetThreadHandle(), INFINITE);
    EXPECT_EQ(saver.GetSavedPath(), good);
    // A written copy is let go; one that could not be written stays for the caller.
    EXPECT_FALSE(saver.GetUnsavedBitmap());
    ImageFileInfo info;
    EXPECT_TRUE(GetImageFileInfo(good, info));
    // The folder "no" was never created, so the thread starts but the write fails. The empty path
    // afterwards shows that the earlier success is not carried over.
    ASSERT_TRUE(saver.Start(*bitmap, CString::FromUtf8((folder / "no" / "a.png").string()), FILE_PNG, 0, 0, 0));
    saver.Wait();
    EXPECT_TRUE(saver.GetSavedPath().IsEmpty());
    ASSERT_TRUE(saver.GetUnsavedBitmap());
    EXPECT_EQ(std::memcmp(saver.GetUnsavedBitmap()->GetScanLine(3), bitmap->GetScanLine(3), 24), 0);
    auto busy = std::make_unique<AsyncImageSaver>();
    ASSERT_TRUE(busy->Start(*BitmapTest::Numbered(200, 200, 24), CString::FromUtf8((folder / "b.jpg").string()),
                            FILE_JPEG, 24, 80, 0));
    // Destroys the saver with no wait before it, so the destructor has to cope with a thread that
    // may still be writing. The source picture was a temporary and is gone from the caller by now.
    busy.reset();
}

} // namespace
