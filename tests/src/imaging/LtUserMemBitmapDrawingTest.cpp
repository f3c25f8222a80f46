// LtUserMemBitmap on device contexts: Paint, ConvertToDDB, CreateDC and ReleaseDC.
#include "platform/gdi/Gdi.h"
#include "src/imaging/DIBSectionBitmap.h"
#include "src/imaging/LtUserMemBitmap.h"

#include "tests/src/imaging/BitmapTestSupport.h"
#include "tests/support/DeviceCanvas.h"
#include "tests/support/ImageTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Canvas = TestSupport::DeviceCanvas;
using TestSupport::FirstDifference;

// What a canvas is cleared to where a test does not care.
constexpr COLORREF kClear = RGB(1, 1, 1);

// The colour the numbered bitmap has at (x, y).
COLORREF Numbered(int x, int y) { return RGB(7, y * 10 + 1, x * 10 + 1); }

// Each case paints on a fresh canvas and compares all 64 pixels with a formula, so stray pixels
// are caught as well as wrong ones. Numbered colours have red 7 and the background has red 1, so
// the two can never be confused.
TEST(LtUserMemBitmapPaint, CopiesClipsAndStretches)
{
    const COLORREF background = RGB(1, 1, 1);
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(4, 4, 24);
    struct Case {
        const char* name;
        const RECT* source;
        const RECT* sourceClip;
        const RECT* destination;
        const RECT* destinationClip;
        COLORREF (*expected)(int, int);
    };
    // The source clip is given in bitmap coordinates and the destination clip in canvas
    // coordinates. Null rectangles, as in the first case, mean the whole bitmap at its own size at
    // the origin.
    static const RECT whole{0, 0, 4, 4}, shifted{2, 2, 6, 6}, leftHalf{0, 0, 2, 4}, topRows{0, 0, 8, 2},
        doubled{0, 0, 8, 8};
    const Case cases[] = {
        {"identity", nullptr, nullptr, nullptr, nullptr,
         [](int x, int y) { return x < 4 && y < 4 ? Numbered(x, y) : RGB(1, 1, 1); }},
        {"moved", &whole, nullptr, &shifted, nullptr,
         [](int x, int y) {
             return x >= 2 && y >= 2 && x < 6 && y < 6 ? Numbered(x - 2, y - 2) : RGB(1, 1, 1);
         }},
        {"source clip", &whole, &leftHalf, &shifted, nullptr,
         [](int x, int y) {
             // The clip keeps bitmap columns 0 and 1. The move by 2 puts them at canvas columns 2
             // and 3, so the clip cuts the picture and does not rescale it.
             return x >= 2 && y >= 2 && x < 4 && y < 6 ? Numbered(x - 2, y - 2) : RGB(1, 1, 1);
         }},
        {"destination clip", &whole, nullptr, &doubled, &topRows,
         [](int x, int y) { return y < 2 ? Numbered(x / 2, y / 2) : RGB(1, 1, 1); }},
    };
    // In the last case 4 pixels are stretched over 8, so canvas pixel (5, 1) shows bitmap pixel
    // (2, 0). The clip to two rows leaves that scale alone.
    for (const Case& c : cases) {
        Canvas canvas(8, 8, background);
        ASSERT_TRUE(bitmap->Paint(canvas.dc, c.source, c.sourceClip, c.destination, c.destinationClip, SRCCOPY))
            << c.name;
        EXPECT_EQ(FirstDifference(canvas.dc, 8, 8, c.expected), "") << c.name;
    }
}

TEST(LtUserMemBitmapPaint, BottomUpAndRgbBitmapsShowTheRightWayRound)
{
    LtUserMemBitmapPtr bitmap(new LtUserMemBitmap);
    ASSERT_TRUE(bitmap->Create(CSize(2, 2), 24, 0, Imaging::kBottomLeft));
    // Memory row 0 is the bottom row; bytes are red, green, blue.
    BYTE* bottom = bitmap->GetScanLine(0);
    bottom[0] = 200, bottom[1] = 10, bottom[2] = 20;
    Canvas canvas(2, 2, kClear);
    // Rectangles count rows from the top of the picture even for a bottom-up bitmap, so row 1 here
    // is memory row 0, where the colour was written.
    const RECT part{0, 1, 1, 2};
    ASSERT_TRUE(bitmap->Paint(canvas.dc, &part, &part, SRCCOPY));
    EXPECT_EQ(GetPixel(canvas.dc, 0, 1), RGB(200, 10, 20));
    // The pixel above was not part of the rectangle and keeps the background; a picture painted
    // upside down would fail here or on the line before.
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(1, 1, 1));
}

TEST(LtUserMemBitmapPaint, AContextOfTwiceTheDensityShowsTheSharperPicture)
{
    // The sharper picture's pixels differ from the plain one's doubled, so each shows which drew.
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(2, 2, 24);
    LtUserMemBitmapPtr sharper = BitmapTest::Numbered(4, 4, 24);
    ASSERT_TRUE(bitmap->SetSharperPicture(sharper));
    // Column 1 of the plain picture, both rows, goes to a place of the same size. In the sharper
    // picture the same part is columns 2 and 3 and all four rows.
    const RECT part{1, 0, 2, 2}, placed{3, 1, 4, 3};
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        // The surface has ratio times as many real pixels but keeps its logical size of 6 by 4, so
        // the same rectangles are used at both densities.
        QImage surface(QSize(6, 4) * ratio, QImage::Format_RGB32);
        surface.setDevicePixelRatio(ratio);
        surface.fill(Qt::black);
        HDC dc = CreateTargetDC(std::make_unique<TestSupport::ImageTarget>(&surface));
        EXPECT_EQ(GetDevicePixelRatio(dc), ratio);
        ASSERT_TRUE(bitmap->Paint(dc, &part, &placed, SRCCOPY));
        DeleteDC(dc);
        for (int y = 0; y < 2 * ratio; ++y)
            for (int x = 0; x < ratio; ++x) {
                // At ratio 2 the first pixel must have blue 2 * 10 + 1 = 21 from the sharper
                // picture; the plain one, merely doubled, would show 11.
                const COLORREF expected = ratio == 2 ? Numbered(2 + x, y) : Numbered(1, y);
                // QImage::pixel counts real pixels, so the logical corner (3, 1) is multiplied by
                // the ratio.
                const QRgb shown = surface.pixel(3 * ratio + x, ratio + y);
                EXPECT_EQ(RGB(qRed(shown), qGreen(shown), qBlue(shown)), expected) << x << "," << y;
            }
        EXPECT_EQ(surface.pixel(3 * ratio - 1, ratio), qRgb(0, 0, 0)) << "nothing left of the place";
    }
}

TEST(LtUserMemBitmapBlend, BlendsByAlphaAndTakesTheSharperPictureOnAContextOfTwiceTheDensity)
{
    // Columns opaque, clear and of alpha 102 in turn; the sharper picture's blue counts its own
    // columns, so that each shows which picture drew.
    const auto alphaOf = [](int column) { return column == 0 ? 255 : column == 1 ? 0 : 102; };
    LtUserMemBitmapPtr bitmap = BitmapTest::Make(3, 1, 32, [&](int x, int, BYTE* p) {
        p[0] = 10, p[1] = 200, p[2] = 40, p[3] = static_cast<BYTE>(alphaOf(x));
    });
    LtUserMemBitmapPtr sharper = BitmapTest::Make(6, 2, 32, [&](int x, int, BYTE* p) {
        // Two sharper columns cover one plain column, so x / 2 gives both pictures the same alpha
        // at the same place. Only blue tells them apart.
        p[0] = static_cast<BYTE>(100 + x), p[1] = 200, p[2] = 40, p[3] = static_cast<BYTE>(alphaOf(x / 2));
    });
    ASSERT_TRUE(bitmap->SetSharperPicture(sharper));
    const QRgb ground = qRgb(20, 60, 90);
    const RECT placed{1, 1, 4, 2};
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        QImage surface(QSize(5, 3) * ratio, QImage::Format_RGB32);
        surface.setDevicePixelRatio(ratio);
        surface.fill(ground);
        HDC dc = CreateTargetDC(std::make_unique<TestSupport::ImageTarget>(&surface));
        ASSERT_TRUE(bitmap->Blend(dc, placed));
        DeleteDC(dc);
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x) {
                const QRgb shown = surface.pixel(x, y);
                const int column = x - ratio, row = y - ratio;
                // Outside the placed 3 by 1 rectangle the ground must be exactly unchanged. The
                // mask drops the top byte, which holds no colour.
                if (column < 0 || row < 0 || column >= 3 * ratio || row >= ratio) {
                    EXPECT_EQ(shown & 0xFFFFFFu, ground & 0xFFFFFFu) << x << "," << y << " lies outside the place";
                    continue;
                }
                const int alpha = alphaOf(column / ratio);
                const int blue = ratio == 2 ? 100 + column : 10;
                // Source colours are not premultiplied. At alpha 102 the plain blue gives (10 *
                // 102 + 90 * 153) / 255 = 58; at alpha 0 the ground shows through although the
                // colour bytes are not zero.
                const auto over = [alpha](int source, int below) { return (source * alpha + below * (255 - alpha)) / 255.0; };
                // A difference of 1 is allowed because the blend may round where this formula
                // keeps the fraction.
                EXPECT_NEAR(qBlue(shown), over(blue, qBlue(ground)), 1) << x << "," << y;
                EXPECT_NEAR(qGreen(shown), over(200, qGreen(ground)), 1) << x << "," << y;
                EXPECT_NEAR(qRed(shown), over(40, qRed(ground)), 1) << x << "," << y;
            }
    }
}

// A bitmap that was never created reports failure from every drawing call, as FALSE or null, so
// callers can test the result without checking the bitmap first.
TEST(LtUserMemBitmapPaint, NothingWithoutAValidBitmap)
{
    LtUserMemBitmap empty;
    Canvas canvas(2, 2, kClear);
    EXPECT_FALSE(empty.Paint(canvas.dc, nullptr, SRCCOPY));
    EXPECT_FALSE(empty.Blend(canvas.dc, RECT{0, 0, 1, 1}));
    EXPECT_EQ(empty.ConvertToDDB(canvas.dc), nullptr);
    EXPECT_EQ(empty.CreateDC(), nullptr);
}

TEST(LtUserMemBitmapPaint, DeviceDependentCopyHoldsThePicture)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(3, 2, 32);
    Canvas canvas(1, 1, kClear);
    // The canvas only supplies the device; its 1 by 1 size does not limit the copy, which is 3 by
    // 2. The caller owns the copy.
    HBITMAP copy = bitmap->ConvertToDDB(canvas.dc);
    ASSERT_NE(copy, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, copy);
    EXPECT_EQ(FirstDifference(dc, 3, 2, Numbered), "");
    // The copy has to be taken out of the context before it is deleted, since GDI does not delete
    // a bitmap that is still selected.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(copy);
}

// The context covers a rectangle of the bitmap and has its own origin there. The whole context is
// filled each time, so what changes in the bitmap depends on the copy-back flag and the limit
// alone.
TEST(LtUserMemBitmapDC, DrawingLandsOnlyWhenCopiedBack)
{
    // 2 pixels wide and 3 high, so context pixel (1, 2) is bitmap pixel (2, 3).
    const RECT area{1, 1, 3, 4};
    struct Case {
        BOOL copyBack;
        const RECT* limit;
        RECT changed;
    } cases[] = {
        {TRUE, nullptr, {1, 1, 3, 4}},
        {FALSE, nullptr, {0, 0, 0, 0}},
        {TRUE, new RECT{2, 0, 9, 2}, {2, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(4, 5, 24);
        HDC dc = bitmap->CreateDC(&area);
        ASSERT_NE(dc, nullptr);
        // The context starts with the pixels of its rectangle.
        EXPECT_EQ(GetPixel(dc, 0, 0), Numbered(1, 1));
        EXPECT_EQ(GetPixel(dc, 1, 2), Numbered(2, 3));
        HBRUSH brush = CreateSolidBrush(RGB(250, 240, 230));
        RECT all{0, 0, 2, 3};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        // The limit is in bitmap coordinates. {2, 0, 9, 2} meets the area {1, 1, 3, 4} in {2, 1,
        // 3, 2}, so the single pixel (2, 1) is copied back.
        EXPECT_TRUE(bitmap->ReleaseDC(dc, c.copyBack, c.limit));
        const CRect changed(c.changed);
        EXPECT_EQ(BitmapTest::FirstDifference(bitmap,
                                              [&](int x, int y) {
                                                  // The brush RGB(250, 240, 230) reads back as bytes
                                                  // in blue, green, red order. An empty rectangle
                                                  // contains no point, so the case without copy-back
                                                  // expects the numbered picture throughout.
                                                  return changed.PtInRect(CPoint(x, y))
                                                             ? std::string("(230, 240, 250)")
                                                             : "(" + std::to_string(x * 10 + 1) + ", " +
                                                                   std::to_string(y * 10 + 1) + ", 7)";
                                              }),
                  "");
        delete c.limit;
    }
}

// A bitmap releases only contexts it created itself and still has open. The refusal by the other
// bitmap must leave the context usable, as its owner releases it afterwards.
TEST(LtUserMemBitmapDC, UnknownContextsAreRefused)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(2, 2, 32);
    LtUserMemBitmapPtr other = BitmapTest::Numbered(2, 2, 32);
    HDC dc = bitmap->CreateDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_FALSE(other->ReleaseDC(dc, TRUE));
    EXPECT_FALSE(bitmap->ReleaseDC(nullptr, TRUE));
    const RECT outside{5, 5, 8, 8};
    EXPECT_EQ(bitmap->CreateDC(&outside), nullptr);
    EXPECT_TRUE(bitmap->ReleaseDC(dc, FALSE));
    // The first release ended the context, so a second one is refused and does not delete it
    // twice.
    EXPECT_FALSE(bitmap->ReleaseDC(dc, FALSE));
    // A context still open when the bitmap goes is deleted with it.
    EXPECT_NE(other->CreateDC(), nullptr);
}

TEST(DIBSectionBitmap, WrapsTheSectionPixels)
{
    // Declared before the wrappers, so it is destroyed after them and the section outlives what
    // points into it.
    Canvas canvas(3, 2, RGB(10, 20, 30));
    Kernel::CPtr<Kernel::CBaseBitmap> kernel = DIBSectionBitmap::FromSection(canvas.bitmap);
    ASSERT_TRUE(kernel);
    EXPECT_EQ(kernel->Width(), 3);
    EXPECT_EQ(kernel->Height(), 2);
    EXPECT_EQ(kernel->GetBitsPerPixel(), 32);
    EXPECT_EQ(kernel->GetBitmapOrigin(), Kernel::kOriginTopLeft);
    LtUserMemBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromBaseBitmap(kernel, TRUE));
    // Offset 8 is the third pixel of a 4 byte row, so this is canvas pixel (2, 1).
    EXPECT_EQ(BitmapTest::Bytes(bitmap.GetScanLine(1) + 8, 3), "(30, 20, 10)");
    SetPixel(canvas.dc, 2, 1, RGB(1, 2, 3));
    // The new colour shows without another call, so section, kernel bitmap and wrapping bitmap all
    // use the same memory.
    EXPECT_EQ(BitmapTest::Bytes(bitmap.GetScanLine(1) + 8, 3), "(3, 2, 1)");

    HBRUSH notABitmap = CreateSolidBrush(0);
    // A handle of another GDI type must be recognised and refused even when cast to HBITMAP.
    EXPECT_FALSE(DIBSectionBitmap::FromSection(reinterpret_cast<HBITMAP>(notABitmap)));
    DeleteObject(notABitmap);
    HBITMAP dependent = CreateCompatibleBitmap(canvas.dc, 2, 2);
    // A real bitmap handle is not enough either: one made by CreateCompatibleBitmap is refused as
    // well.
    EXPECT_FALSE(DIBSectionBitmap::FromSection(dependent));
    DeleteObject(dependent);
    EXPECT_FALSE(DIBSectionBitmap::FromSection(nullptr));
}

} // namespace
