// The background blur: its result against a Gaussian computed here, a restart that cancels the
// running blur, a cancelled blur that offers nothing, and the source that is never changed.
#include "RetouchFixture.h"
#include "src/fixphoto/retouch/GaussianBlur.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <algorithm>
#include <cmath>

using namespace RetouchTest;

namespace {

// Runs the blur's worker thread for real and checks what it leaves behind. Each test calls Start
// with a radius and a bitmap, then goes through a helper that waits for the thread handle before
// calling TakeResult, because the result is complete only once the thread has ended. Sampled
// pixels are compared with a slow floating-point reference, while the restart and cancel tests use
// a 3000 x 2000 bitmap with a wide radius so that the first blur is still busy when it is
// interrupted.
Kernel::CPtr<LtUserMemBitmap> Finished(GaussianBlur& blur)
{
    EXPECT_EQ(::WaitForSingleObject(blur.m_hThread, 20000), WAIT_OBJECT_0);
    return blur.TakeResult();
}

// The colour channel c at (x, y) blurred by a Gaussian of standard deviation radius over
// 3 radius pixels each way, the edge pixels repeated, in floating point.
double ReferenceBlur(const LtUserMemBitmap* source, int x, int y, int c, double radius)
{
    // For radius 2 the reach is 6, so each reference value sums a window of 13 x 13 pixels.
    const int reach = int(std::ceil(3 * radius));
    double sum = 0, weights = 0;
    for (int j = -reach; j <= reach; ++j)
        for (int i = -reach; i <= reach; ++i) {
            const double w = std::exp(-(i * i + j * j) / (2 * radius * radius));
            // Clamping repeats the edge: at x = 0 and i = -6 the column read is 0, not -6.
            const int sx = std::clamp(x + i, 0, source->GetWidth() - 1), sy = std::clamp(y + j, 0, source->GetHeight() - 1);
            sum += w * source->GetScanLine(sy)[4 * sx + c];
            weights += w;
        }
    // Dividing by the summed weights makes up for the cut-off tails, so a flat area keeps its
    // value.
    return sum / weights;
}

TEST(GaussianBlur, BlursAPrivateCopyOfThePhotoAsAGaussian)
{
    const Kernel::CPtr<LtUserMemBitmap> photo = Photo("DSCN0614_small.jpg");
    ASSERT_TRUE(photo);
    const Kernel::CPtr<LtUserMemBitmap> before = photo->Clone();
    Kernel::CPtr<GaussianBlur> blur = new GaussianBlur;
    ASSERT_TRUE(blur->Start(nullptr, 2.0, photo.GetPtr()));
    EXPECT_EQ(blur->GetThreadPriority(), THREAD_PRIORITY_LOWEST);
    const Kernel::CPtr<LtUserMemBitmap> result = Finished(*blur);
    ASSERT_TRUE(result);
    EXPECT_EQ(blur->GetRadius(), 2.0);
    EXPECT_EQ(BitmapTest::SameAs(photo.GetPtr(), before.GetPtr()), "");
    double worst = 0;
    // Steps of 7 and 5 keep the slow reference affordable while still reaching the edge at row 0
    // and column 0.
    for (int y = 0; y < photo->GetHeight(); y += 7)
        for (int x = 0; x < photo->GetWidth(); x += 5)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(Channel(result.GetPtr(), x, y, c) - ReferenceBlur(photo.GetPtr(), x, y, c, 2.0)));
    EXPECT_LE(worst, 1.5);
    EXPECT_FALSE(blur->TakeResult()) << "the result is moved out";
}

TEST(GaussianBlur, ASecondStartCancelsTheRunningBlurAndBlursAFreshCopy)
{
    const Kernel::CPtr<LtUserMemBitmap> large = BitmapTest::Make(3000, 2000, 32, [](int x, int y, BYTE* p) {
        p[0] = BYTE(x), p[1] = BYTE(y), p[2] = BYTE(x ^ y), p[3] = 255;
    });
    const Kernel::CPtr<LtUserMemBitmap> small = BitmapTest::Filled(40, 30, {90, 60, 30, 255});
    Kernel::CPtr<GaussianBlur> blur = new GaussianBlur;
    ASSERT_TRUE(blur->Start(nullptr, 30.0, large.GetPtr()));
    // The size of the result tells which blur it came from: 40 x 30 can only be the second.
    ASSERT_TRUE(blur->Start(nullptr, 3.0, small.GetPtr()));
    const Kernel::CPtr<LtUserMemBitmap> result = Finished(*blur);
    ASSERT_TRUE(result);
    EXPECT_EQ(CSize(result->GetWidth(), result->GetHeight()), CSize(40, 30));
    // With the edges repeated, a single-coloured bitmap blurs to itself, so the match can be
    // exact.
    EXPECT_EQ(BitmapTest::Pixel(result.GetPtr(), 20, 15), "(90, 60, 30, 255)");
    EXPECT_EQ(blur->GetRadius(), 3.0);
}

TEST(GaussianBlur, ACancelledBlurOffersNoResultButKeepsItsRadius)
{
    const Kernel::CPtr<LtUserMemBitmap> large = BitmapTest::Make(3000, 2000, 32, [](int x, int y, BYTE* p) {
        p[0] = BYTE(x), p[1] = BYTE(y), p[2] = BYTE(x ^ y), p[3] = 255;
    });
    const Kernel::CPtr<LtUserMemBitmap> before = large->Clone();
    Kernel::CPtr<GaussianBlur> blur = new GaussianBlur;
    ASSERT_TRUE(blur->Start(nullptr, 40.0, large.GetPtr()));
    ::SetEvent(blur->GetCancelEvent());
    // Cancelling still lets the thread end, so the wait succeeds and only the result is null.
    EXPECT_FALSE(Finished(*blur));
    EXPECT_EQ(blur->GetRadius(), 40.0);
    EXPECT_TRUE(SameBytes(large.GetPtr(), before.GetPtr()));
    blur->Stop();
    // Stop, unlike the cancel event, puts the radius back to 1.0.
    EXPECT_EQ(blur->GetRadius(), 1.0);
}

} // namespace
