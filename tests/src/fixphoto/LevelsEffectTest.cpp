// The program's levels effect measures the whole picture while it corrects a part.
#include "src/fixphoto/filters/LevelsEffect.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Dark on the left (values 50..59), bright on the right (values 200..209).
LtUserMemBitmapPtr HalfDark()
{
    // The three bytes of a pixel are equal. At x = 15, y = 0 the value is 200 + 15 % 10 = 205. Ten
    // neighbouring columns run through all ten remainders, so each half holds its full range in
    // every row.
    return BitmapTest::Make(20, 10, 24, [](int x, int y, BYTE* p) {
        p[0] = p[1] = p[2] = static_cast<BYTE>((x < 10 ? 50 : 200) + (x + y) % 10);
    });
}

TEST(LevelsEffect, HistogramCoversTheWholeBitmapAndKeepsTheClip)
{
    const LtUserMemBitmapPtr bitmap = HalfDark();
    const Kernel::CPtr<Kernel::CBaseBitmap> kernel = bitmap->CreateKernelBitmap();
    // The clip covers 5 x 5 = 25 pixels, all of them in the dark half.
    kernel->SetClipRect(CRect(0, 0, 5, 5));
    unsigned whole[3][256] = {}, clipped[3][256] = {};
    LevelsEffect effect;
    ASSERT_TRUE(effect.GetHistogram(kernel.GetPtr(), &whole[0][0], 3));
    // Measuring the whole bitmap must not cost the caller the clip: it is the same after the call
    // as before.
    EXPECT_EQ(kernel->GetClipRect(), CRect(0, 0, 5, 5));
    CLevelsEffect plain;
    ASSERT_TRUE(plain.GetHistogram(kernel.GetPtr(), &clipped[0][0], 3));
    unsigned wholeCount = 0, clippedCount = 0;
    for (int v = 0; v < 256; ++v)
        wholeCount += whole[1][v], clippedCount += clipped[1][v];
    // 20 x 10 pixels give 200 entries per channel, against the 25 that the plain effect counts
    // inside the clip.
    EXPECT_EQ(wholeCount, 200u);
    EXPECT_EQ(clippedCount, 25u);
    // The value 205 occurs only in the bright half, outside the clip.
    EXPECT_GT(whole[1][205], 0u);
    EXPECT_FALSE(effect.GetHistogram(nullptr, &whole[0][0], 3));
}

TEST(LevelsEffect, AutoLevelsOfAPartUseTheWholePicturesRange)
{
    const LtUserMemBitmapPtr bitmap = HalfDark();
    const Kernel::CPtr<Kernel::CBaseBitmap> kernel = bitmap->CreateKernelBitmap();
    // The clip is exactly the dark half, where the values run from 50 to 59.
    kernel->SetClipRect(CRect(0, 0, 10, 10));
    LevelsEffect effect;
    ASSERT_TRUE(effect.AutoLevels(kernel.GetPtr(), CRect(), nullptr, CRect()));
    EXPECT_EQ(effect.GetLow(0), 50);
    // The high level 209 comes from the bright half, though the clip leaves that half out. The
    // plain effect below stops at 59, the brightest value within the clip.
    EXPECT_EQ(effect.GetHigh(0), 209);
    CLevelsEffect plain;
    ASSERT_TRUE(plain.AutoLevels(kernel.GetPtr(), CRect(), nullptr, CRect()));
    EXPECT_EQ(plain.GetLow(0), 50);
    EXPECT_EQ(plain.GetHigh(0), 59);
}

} // namespace
