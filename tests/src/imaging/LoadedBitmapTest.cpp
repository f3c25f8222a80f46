/*
 * Checks what happens to a bitmap between loading and use: the checksum, the preparation step, and
 * the colour statistics. Preparation works in place and returns 1 when done or 0 when cancelled or
 * given no bitmap, so the tests read the result from the bitmap they passed in. Cancellation goes
 * through an event handle that may be null. The bitmaps are tiny, so that each expected byte can
 * be worked out by hand.
 */
#include "platform/core/Sync.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/LoadedBitmap.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

namespace {

// An event that is closed when the test ends.
struct Event {
    // Manual reset and initially clear: once set it stays signalled, however often the code under
    // test looks at it.
    HANDLE handle = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ~Event() { CloseHandle(handle); }
};

TEST(LoadedBitmap, ChecksumCoversPixelBytesOnly)
{
    // A 1 pixel row at 24 bits has 3 pixel bytes and 1 byte of padding. Both padding values must
    // give the same sum, which is the standard CRC-32 of "abc".
    for (BYTE padding : {BYTE{0}, BYTE{0xEE}}) {
        LtUserMemBitmapPtr bitmap = BitmapTest::Filled(1, 1, {'a', 'b', 'c'});
        bitmap->GetScanLine(0)[3] = padding;
        DWORD crc = 0;
        EXPECT_EQ(GetBitmapCRC(bitmap, crc), 1);
        EXPECT_EQ(crc, 0x352441C2u);
    }
    DWORD untouched = 7;
    EXPECT_EQ(GetBitmapCRC(nullptr, untouched), 0);
    // On failure the output is left as it was, so callers must look at the return value and not at
    // the sum.
    EXPECT_EQ(untouched, 7u);
}

TEST(LoadedBitmap, CancelledPreparationChangesNothing)
{
    Event cancel;
    SetEvent(cancel.handle);
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(4, 4, 24);
    // A resize to 2 by 2 is requested as well, so an unchanged 4 by 4 picture shows that the
    // cancel was seen before any work.
    EXPECT_EQ(PrepareLoadedBitmap(bitmap, TRUE, TRUE, ImageFileInfo{}, TRUE, CSize(2, 2), TRUE, FALSE, FALSE, FALSE,
                                  cancel.handle),
              0);
    EXPECT_EQ(BitmapTest::SameAs(bitmap, BitmapTest::Numbered(4, 4, 24)), "");
    EXPECT_EQ(PrepareLoadedBitmap(nullptr, TRUE, TRUE, ImageFileInfo{}, FALSE, CSize(), FALSE, FALSE, FALSE, FALSE,
                                  nullptr),
              0);
}

TEST(LoadedBitmap, TransparentColourBecomesAlphaZero)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Make(3, 1, 24, [](int x, int, BYTE* p) {
        p[0] = x == 1 ? 30 : 1;
        p[1] = 20;
        p[2] = 10;
    });
    // RGB takes red first while the pixels are stored blue first, so this matches the bytes 30,
    // 20, 10 of pixel 1. The other pixels differ in blue alone, so comparing fewer than three
    // channels would clear them too.
    bitmap->SetTransparentColour(TRUE, RGB(10, 20, 30));
    ASSERT_EQ(PrepareLoadedBitmap(bitmap, TRUE, TRUE, ImageFileInfo{}, FALSE, CSize(), FALSE, FALSE, FALSE, FALSE,
                                  nullptr),
              1);
    ASSERT_EQ(bitmap->GetBitsPerPixel(), 32);
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 0, 0), "(1, 20, 10, 255)");
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 1, 0), "(30, 20, 10, 0)");
}

// Alpha 254 counts as neither fully opaque nor fully transparent, so one step below 255 is enough
// to keep 32 bits. Each reduction flag acts on its own kind of picture only: alpha 0 with just the
// opaque flag stays at 32.
TEST(LoadedBitmap, ReductionOfOpaqueAndTransparentPictures)
{
    struct Case {
        int alpha;
        BOOL reduceIfOpaque, reduceIfTransparent;
        int bitsPerPixel;
    } cases[] = {
        {255, TRUE, FALSE, 24}, {255, FALSE, FALSE, 32}, {254, TRUE, FALSE, 32}, {0, FALSE, TRUE, 24}, {0, TRUE, FALSE, 32},
    };
    for (const Case& c : cases) {
        LtUserMemBitmapPtr bitmap = BitmapTest::Filled(2, 2, {1, 2, 3, c.alpha});
        EXPECT_EQ(PrepareLoadedBitmap(bitmap, TRUE, TRUE, ImageFileInfo{}, FALSE, CSize(), FALSE, TRUE,
                                      c.reduceIfOpaque, c.reduceIfTransparent, nullptr),
                  1);
        EXPECT_EQ(bitmap->GetBitsPerPixel(), c.bitsPerPixel) << "alpha " << c.alpha;
        if (c.bitsPerPixel == 32) {
            // Byte 7 is the alpha of the second pixel (1 * 4 + 3).
            EXPECT_EQ(bitmap->GetScanLine(1)[7], c.alpha) << "alpha is not recomputed";
        }
    }
}

TEST(LoadedBitmap, PreparationTurnsAndResizes)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(8, 4, 24);
    LtUserMemBitmapPtr none;
    // Gives the picture a view perspective other than 1, so that the 1 expected after preparation
    // is a real change.
    ASSERT_TRUE(bitmap->ChangeViewPerspective(none, 4));
    ASSERT_EQ(PrepareLoadedBitmap(bitmap, TRUE, FALSE, ImageFileInfo{}, TRUE, CSize(4, 2), TRUE, FALSE, FALSE, FALSE,
                                  nullptr),
              1);
    EXPECT_EQ(bitmap->GetViewPerspective(), 1);
    EXPECT_EQ(bitmap->GetWidth(), 4);
    EXPECT_EQ(bitmap->GetHeight(), 2);
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 24);
}

TEST(LoadedBitmap, StatisticsStayInsideTheBitmap)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Make(2, 1, 24, [](int x, int, BYTE* p) {
        p[0] = static_cast<BYTE>(x ? 11 : 0);
        p[1] = 100;
        p[2] = 255;
    });
    // The rectangle is cut down to the 2 by 1 bitmap. Blue averages (0 + 11) / 2 = 5.5 and is
    // rounded down to 5.
    EXPECT_EQ(GetAverageColour(bitmap, CRect(-5, -5, 10, 10)), RGB(255, 100, 5));
    // With no pixel inside the rectangle the answer is white, not a division by zero.
    EXPECT_EQ(GetAverageColour(bitmap, CRect(5, 5, 10, 10)), 0xFFFFFFu);
    LtUserMemBitmap paletted;
    ASSERT_TRUE(paletted.Create(CSize(3, 1), 8, 1, 1));
    EXPECT_EQ(GetAverageColour(&paletted, CRect(0, 0, 3, 1)), 0xFFFFFFu) << "too few bytes a pixel";

    int red[256] = {}, green[256] = {}, blue[256] = {};
    EXPECT_EQ(CountChannels(bitmap, red, green, blue, nullptr), 1);
    // Counting adds to the arrays and does not clear them: two pixels counted twice give 4.
    // Callers have to zero the arrays first.
    EXPECT_EQ(CountChannels(bitmap, red, green, blue, nullptr), 1);
    EXPECT_EQ(red[255], 4);
    EXPECT_EQ(green[100], 4);
    EXPECT_EQ(blue[0], 2);
    EXPECT_EQ(blue[11], 2);
    Event cancel;
    SetEvent(cancel.handle);
    EXPECT_EQ(CountChannels(bitmap, red, green, blue, cancel.handle), 0);
    // The event was set before the call, so nothing was added.
    EXPECT_EQ(red[255], 4);
    EXPECT_EQ(CountChannels(&paletted, red, green, blue, nullptr), 0);
}

} // namespace
