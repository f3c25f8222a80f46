// Contexts over a target the window host provides: the paint structure, drawing and blits
// through the target's painter.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/GdiInternal.h"
#include "platform/ui/Window.h"
#include "platform/ui/Wnd.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/ImageTarget.h"

namespace {

using TestSupport::ImageTarget;

// The surface the provider draws on. The provider is a plain function without state of its own, so
// the fixture passes it the image, and gets the requests back, through these two globals.
QImage* g_window = nullptr;
std::vector<WindowDeviceContextKind> g_requests;

// Plays the window host: notes which kind of context was asked for, fills in the paint structure
// if one is given and returns a target over the fixture's image. It ignores the window, which is
// why the tests can construct their contexts with a null one.
std::unique_ptr<DeviceContextTarget> ProvideWindowTarget(CWnd*, WindowDeviceContextKind kind, PAINTSTRUCT* paint)
{
    g_requests.push_back(kind);
    if (paint) {
        paint->rcPaint = RECT{2, 2, 6, 6};
        paint->fErase = TRUE;
    }
    return std::make_unique<ImageTarget>(g_window);
}

class WindowContexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.fill(qRgb(255, 255, 255));
        g_window = &m_window;
        g_requests.clear();
        SetWindowDeviceContextProvider(&ProvideWindowTarget);
    }
    void TearDown() override
    {
        // m_window dies with the fixture, so the provider and the pointer must be gone before
        // another test asks for a window context.
        SetWindowDeviceContextProvider(nullptr);
        g_window = nullptr;
    }
    QImage m_window{QSize(8, 8), QImage::Format_RGB32};
};

} // namespace

TEST_F(WindowContexts, PaintContextCarriesThePaintStructure)
{
    {
        // Scoped so that painting has ended before the image is read.
        CPaintDC dc(nullptr);
        EXPECT_EQ(dc.m_ps.hdc, dc.GetSafeHdc());
        EXPECT_EQ(CRect(dc.m_ps.rcPaint), CRect(2, 2, 6, 6));
        EXPECT_TRUE(dc.m_ps.fErase);
        // The width of the whole surface, not the 4 of the paint rectangle.
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 8);
        dc.FillSolidRect(&dc.m_ps.rcPaint, RGB(0, 0, 255));
    }
    EXPECT_EQ(m_window.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(m_window.pixel(5, 5), qRgb(0, 0, 255));
    // The right and bottom edges of the paint rectangle are exclusive, so (6, 6) keeps the white
    // background.
    EXPECT_EQ(m_window.pixel(6, 6), qRgb(255, 255, 255));
    { CClientDC client(nullptr); }
    ASSERT_EQ(g_requests.size(), 2u);
    EXPECT_EQ(g_requests[0], WindowDeviceContextKind::Paint);
    EXPECT_EQ(g_requests[1], WindowDeviceContextKind::Client);
}

TEST_F(WindowContexts, BackBufferBlitsOntoTheWindow)
{
    for (bool topDown : {true, false}) {
        // Wiped for each row order, or the second pass could succeed on the pixels of the first.
        m_window.fill(qRgb(255, 255, 255));
        BitmapCanvas backBuffer(4, 4, 24, topDown);
        backBuffer.dc.FillSolidRect(0, 0, 4, 4, RGB(10, 20, 30));
        backBuffer.dc.SetPixel(2, 0, RGB(200, 0, 0));
        CClientDC dc(nullptr);
        // The blit covers columns 2 to 5, and the clip takes away the last of them.
        dc.IntersectClipRect(0, 0, 5, 8);
        ASSERT_TRUE(dc.BitBlt(2, 1, 4, 4, &backBuffer.dc, 0, 0, SRCCOPY));
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        EXPECT_EQ(m_window.pixel(2, 1), qRgb(10, 20, 30));
        // Buffer pixel (2, 0) lands on (2 + 2, 1 + 0). With the rows reversed it would appear at
        // (4, 4), which is checked for the plain fill colour.
        EXPECT_EQ(m_window.pixel(4, 1), qRgb(200, 0, 0)) << "rows keep their order";
        EXPECT_EQ(m_window.pixel(4, 2), qRgb(10, 20, 30));
        EXPECT_EQ(m_window.pixel(4, 4), qRgb(10, 20, 30));
        EXPECT_EQ(m_window.pixel(5, 1), qRgb(255, 255, 255)) << "clipped";
        EXPECT_EQ(m_window.pixel(1, 1), qRgb(255, 255, 255));
    }
}

TEST_F(WindowContexts, ASourceRectangleReachingPastTheBitmapDrawsOnlyItsPixelsUnscaled)
{
    // Columns of their own colour, so that a scaled copy would show a column twice or lose one.
    BitmapCanvas backBuffer(4, 2, 24);
    for (int x = 0; x < 4; ++x)
        backBuffer.dc.FillSolidRect(x, 0, 1, 2, RGB(40 * (x + 1), 0, 0));
    const QRgb untouched = qRgb(255, 255, 255);
    // The colour expected from a source column; columns outside the bitmap leave the window as it
    // was.
    auto column = [](int x) { return x < 0 || x > 3 ? qRgb(255, 255, 255) : qRgb(40 * (x + 1), 0, 0); };
    struct Case {
        const char* what;
        // The source range may start before column 0 and end after column 3.
        int sourceX, sourceWidth, width;
        std::vector<QRgb> row;
    };
    // One to one from -2, destination columns 0 and 1 fall on source columns -2 and -1, 2 to 5 on
    // the four real ones, and 6 and 7 past the end. Doubled from -1, each source column takes two
    // pixels: the first pair falls outside, then columns 0 and 1 follow.
    const Case cases[] = {
        // An update area a few pixels larger than the back buffer on every side, as a renderer
        // widened by its frame width asks for it.
        {"one to one, past both ends", -2, 8, 8,
         {untouched, untouched, column(0), column(1), column(2), column(3), untouched, untouched}},
        {"doubled, past the left end", -1, 3, 6,
         {untouched, untouched, column(0), column(0), column(1), column(1)}},
    };
    for (const Case& c : cases) {
        m_window.fill(untouched);
        CClientDC dc(nullptr);
        // Both rectangles have to be trimmed in proportion; trimming the source alone would
        // stretch the remaining columns over the full width.
        ASSERT_TRUE(dc.StretchBlt(0, 0, c.width, 2, &backBuffer.dc, c.sourceX, 0, c.sourceWidth, 2, SRCCOPY));
        std::vector<QRgb> row;
        for (int x = 0; x < c.width; ++x)
            row.push_back(m_window.pixel(x, 1));
        EXPECT_EQ(row, c.row) << c.what;
    }
}

TEST_F(WindowContexts, AlphaBlendOntoTheWindowTakesPremultipliedPixels)
{
    BitmapCanvas picture(1, 1);
    // Red at half coverage, already multiplied by its alpha: 255 * 128 / 255 = 128.
    const BYTE premultiplied[4] = {0, 0, 128, 128};
    std::copy(premultiplied, premultiplied + 4, picture.Pixel(0, 0));
    CClientDC dc(nullptr);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(dc.AlphaBlend(0, 0, 1, 1, &picture.dc, 0, 0, 1, 1, blend));
    QRgb pixel = m_window.pixel(0, 0);
    // White shows through with 255 * (1 - 128 / 255) = 127, which brings red to 255. Multiplying
    // the source by its alpha once more would leave red near 64 + 127 = 191.
    EXPECT_NEAR(qRed(pixel), 128 + 127, 2);
    EXPECT_NEAR(qGreen(pixel), 127, 2);
    EXPECT_NEAR(qBlue(pixel), 127, 2);
}

namespace {

// A 2 x 1 bitmap of a red and a blue pixel; its sharper picture splits each into four of their
// own colours, which no upscale of the bitmap could give.
constexpr QRgb kPictureRed = qRgb(200, 0, 0), kPictureBlue = qRgb(0, 0, 200);

// Gives each of the eight pixels its own colour, with red at 10, 70, 130 and 190 across and green
// at 20 and 120 down, so a shifted, flipped or rescaled copy cannot match.
QImage SharperTwoPixels()
{
    QImage sharper(4, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            sharper.setPixel(x, y, qRgb(10 + 60 * x, 20 + 100 * y, 30));
    return sharper;
}

void PaintTwoPixels(BitmapCanvas& picture)
{
    // The bytes run blue, green, red, alpha, so the first pixel is the red one.
    const BYTE pixels[2][4] = {{0, 0, 200, 255}, {200, 0, 0, 255}};
    std::copy(pixels[0], pixels[0] + 4, picture.Pixel(0, 0));
    std::copy(pixels[1], pixels[1] + 4, picture.Pixel(1, 0));
}

} // namespace

TEST(SharperPictures, ASurfaceOfTwiceThePixelsDrawsTheSharperPictureAndOthersTheBitmap)
{
    const QRgb red = kPictureRed, blue = kPictureBlue;
    const QImage sharper = SharperTwoPixels();
    // With two device pixels a point, the red pixel covers device columns 0 and 1 and the blue one
    // 2 and 3.
    auto upscaled = [&](int x, int) { return x < 2 ? red : blue; };
    auto sharp = [&](int x, int y) { return sharper.pixel(x, y); };
    struct Case {
        const char* what;
        // Device pixels for each point of the drawing coordinates.
        qreal ratio;
        bool withSharper;
        bool drawnOn;
        bool alphaBlend;
        // Takes device pixel coordinates on the surface and gives the colour due there.
        std::function<QRgb(int, int)> expected;
    };
    const Case cases[] = {
        {"one pixel a point keeps the bitmap", 1, true, false, false, [&](int x, int) { return x == 0 ? red : blue; }},
        {"two a point copy the sharper picture", 2, true, false, false, sharp},
        {"two a point blend the sharper picture", 2, true, false, true, sharp},
        {"no sharper picture: the bitmap upscaled", 2, false, false, false, upscaled},
        {"a bitmap drawn on since drops its sharper picture", 2, true, true, false, upscaled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapCanvas picture(2, 1);
        PaintTwoPixels(picture);
        if (c.withSharper) {
            ASSERT_TRUE(GdiLayer::SetSharperPicture(picture.bitmap, sharper));
        }
        // Paints the blue pixel blue again: the bitmap looks the same, so a changed result can
        // only come from the act of drawing, which drops the sharper picture.
        if (c.drawnOn)
            picture.dc.SetPixel(1, 0, RGB(0, 0, 200));
        // Sized in device pixels, 4 x 2 at ratio 2, while the blits below keep to 2 x 1 points.
        QImage surface(QSize(2, 1) * c.ratio, QImage::Format_RGB32);
        surface.setDevicePixelRatio(c.ratio);
        surface.fill(Qt::white);
        {
            CDC dc;
            // The handle is detached and deleted at the end of the block, so the context is gone
            // before the surface is read.
            dc.Attach(CreateTargetDC(std::make_unique<ImageTarget>(&surface)));
            // Full constant alpha over opaque pixels: the blend must give exactly what a copy
            // gives.
            const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            ASSERT_TRUE(c.alphaBlend ? dc.AlphaBlend(0, 0, 2, 1, &picture.dc, 0, 0, 2, 1, blend)
                                     : dc.BitBlt(0, 0, 2, 1, &picture.dc, 0, 0, SRCCOPY));
            ::DeleteDC(dc.Detach());
        }
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                ASSERT_EQ(surface.pixel(x, y), c.expected(x, y)) << "first differing pixel " << x << "," << y;
    }
}

TEST(SharperPictures, OnlyAPictureOfTwiceTheSizeIsTaken)
{
    BitmapCanvas picture(3, 2);
    // The same size, twice the width alone, and one column too many; for a 3 x 2 bitmap just 6 x 4
    // is accepted.
    for (const QSize size : {QSize(3, 2), QSize(6, 3), QSize(7, 4)})
        EXPECT_FALSE(GdiLayer::SetSharperPicture(picture.bitmap, QImage(size, QImage::Format_ARGB32)));
    EXPECT_TRUE(GdiLayer::SetSharperPicture(picture.bitmap, QImage(QSize(6, 4), QImage::Format_ARGB32)));
    EXPECT_FALSE(GdiLayer::SetSharperPicture(nullptr, QImage(QSize(6, 4), QImage::Format_ARGB32)));
}

namespace {

// A small scene of the kinds of drawing a back buffer takes: a fill, a diagonal line (its steps
// one pixel high only where the surface is drawn at its own resolution), a single point and a
// picture with a sharper form.
void DrawScene(CDC& dc, CDC& picture)
{
    CBrush green;
    green.CreateSolidBrush(RGB(0, 160, 0));
    const CRect all(0, 0, 6, 4);
    dc.FillRect(&all, &green);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(250, 250, 0));
    CPen* previous = dc.SelectObject(&pen);
    dc.MoveTo(0, 0);
    dc.LineTo(6, 3);
    // The pen is destroyed when the function returns, so the caller's context must not still have
    // it selected.
    dc.SelectObject(previous);
    // Away from both the line and the picture, so the test can read this point back by itself.
    dc.SetPixel(0, 3, RGB(0, 0, 250));
    // Comes after the line, which passes through (4, 2) and would otherwise run across the
    // picture.
    dc.BitBlt(4, 2, 2, 1, &picture, 0, 0, SRCCOPY);
}

} // namespace

TEST(DenseMemoryContexts, ABackBufferMadeForTheWindowShowsWhatDrawingOnTheWindowShows)
{
    const QImage sharper = SharperTwoPixels();
    BitmapCanvas picture(2, 1);
    PaintTwoPixels(picture);
    ASSERT_TRUE(GdiLayer::SetSharperPicture(picture.bitmap, sharper));
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        // A white surface of 6 x 4 points, which is 12 x 8 device pixels at ratio 2.
        auto surface = [&] {
            QImage image(QSize(6, 4) * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            return image;
        };
        // The same scene reaches one image straight and the other by way of a back buffer; the two
        // must match pixel for pixel.
        QImage direct = surface(), buffered = surface();
        {
            CDC window;
            window.Attach(CreateTargetDC(std::make_unique<ImageTarget>(&direct)));
            DrawScene(window, picture.dc);
            ::DeleteDC(window.Detach());
        }
        {
            CDC window;
            window.Attach(CreateTargetDC(std::make_unique<ImageTarget>(&buffered)));
            CDC memory;
            ASSERT_TRUE(memory.CreateCompatibleDC(&window));
            CBitmap buffer;
            // Made for the window and not for the memory context's initial bitmap, this takes over
            // the window's density.
            ASSERT_TRUE(buffer.CreateCompatibleBitmap(&window, 6, 4));
            BITMAP size{};
            ASSERT_NE(::GetObject(static_cast<HBITMAP>(buffer.m_hObject), sizeof(size), &size), 0);
            // GetObject answers in points: 6 x 4 even at ratio 2, where the bitmap holds 12 x 8
            // pixels. Code that computes its layout from the bitmap's size thus needs no knowledge
            // of the density.
            EXPECT_EQ(size.bmWidth, 6);
            EXPECT_EQ(size.bmHeight, 4);
            CBitmap* previous = memory.SelectObject(&buffer);
            DrawScene(memory, picture.dc);
            // Reading back uses points as well; at ratio 2 this point covers device rows 6 and 7.
            EXPECT_EQ(memory.GetPixel(0, 3), RGB(0, 0, 250));
            ASSERT_TRUE(window.BitBlt(0, 0, 6, 4, &memory, 0, 0, SRCCOPY));
            // buffer is destroyed before memory, being declared after it, so it has to be
            // deselected first.
            memory.SelectObject(previous);
            ::DeleteDC(window.Detach());
        }
        EXPECT_EQ(TestSupport::FirstDifference(direct, buffered), "");
        // The picture arrives as its sharper form at two pixels a point, as the bitmap at one.
        for (int y = 0; y < ratio; ++y)
            for (int x = 0; x < 2 * ratio; ++x)
                EXPECT_EQ(buffered.pixel(4 * ratio + x, 2 * ratio + y),
                          ratio == 2 ? sharper.pixel(x, y) : (x == 0 ? kPictureRed : kPictureBlue))
                    << x << "," << y;
    }
}

TEST(DenseMemoryContexts, ABitmapHoldsThePixelsOfTheSurfaceItIsMadeFor)
{
    // Made for no surface or for one of one pixel a point, a bitmap is as it always was; made
    // for a surface of twice the pixels, or for a memory context made for one, it holds as many.
    for (const int ratio : {0, 1, 2}) {
        SCOPED_TRACE(ratio);
        // Ratio 0 means no surface at all; the image then gets a ratio of 1 and stays unused.
        QImage window(QSize(4, 4) * std::max(ratio, 1), QImage::Format_RGB32);
        window.setDevicePixelRatio(std::max(ratio, 1));
        CDC target;
        if (ratio > 0)
            target.Attach(CreateTargetDC(std::make_unique<ImageTarget>(&window)));
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(ratio > 0 ? &target : nullptr));
        // Density has to pass on both directly from the surface and through the memory context
        // made for it. At ratio 0 the first entry is null.
        for (CDC* made : {ratio > 0 ? &target : nullptr, &memory}) {
            CBitmap bitmap;
            ASSERT_TRUE(bitmap.CreateCompatibleBitmap(made, 3, 2));
            // Looks behind the handle, because width and height of the object count pixels while
            // Size() gives points: at ratio 2 they are 6 x 4 and 3 x 2.
            auto* object = GdiLayer::LookupAs<GdiLayer::Bitmap>(bitmap.m_hObject, OBJ_BITMAP);
            ASSERT_NE(object, nullptr);
            const int expected = std::max(ratio, 1);
            EXPECT_EQ(object->ratio, expected);
            EXPECT_EQ(QSize(object->width, object->height), QSize(3, 2) * expected);
            EXPECT_EQ(object->Size(), QSize(3, 2));
            // Drawing code asks the context how dense it is.
            CDC drawing;
            // Made for no surface, so a ratio of 2 can come only from the bitmap selected into it.
            ASSERT_TRUE(drawing.CreateCompatibleDC(nullptr));
            CBitmap* previous = drawing.SelectObject(&bitmap);
            EXPECT_EQ(::GetDevicePixelRatio(drawing.m_hDC), expected);
            drawing.SelectObject(previous);
        }
        // A null context counts as one pixel a point.
        EXPECT_EQ(::GetDevicePixelRatio(ratio > 0 ? target.m_hDC : nullptr), std::max(ratio, 1));
        EXPECT_EQ(::GetDevicePixelRatio(memory.m_hDC), std::max(ratio, 1));
        if (ratio > 0)
            ::DeleteDC(target.Detach());
    }
}

TEST(HeadlessPaint, APaintContextTakesTheUpdateAreaWithoutAScreen)
{
    // No provider is set here, so the area to paint comes from what InvalidateRect recorded for
    // the window.
    WNDCLASS type{};
    type.lpfnWndProc = ::DefWindowProc;
    type.lpszClassName = u"HeadlessPaintTarget";
    ::RegisterClass(&type);
    const HWND hwnd = ::CreateWindowEx(0, type.lpszClassName, u"", WS_OVERLAPPED, 0, 0, 40, 30, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    const RECT part{5, 5, 15, 10};
    ::InvalidateRect(hwnd, &part, TRUE);
    RECT update{};
    // FALSE asks for the area without erasing the background; the query leaves the area pending
    // for the paint context.
    ASSERT_TRUE(::GetUpdateRect(hwnd, &update, FALSE));
    {
        // Beginning to paint takes over the update area and marks it as done. If it stayed
        // pending, the window would be asked to paint again and again.
        CPaintDC dc(CWnd::FromHandle(hwnd));
        EXPECT_EQ(CRect(dc.m_ps.rcPaint), CRect(part));
    }
    EXPECT_FALSE(::GetUpdateRect(hwnd, &update, FALSE)) << "the next message loop pass has nothing to paint";
    ::DestroyWindow(hwnd);
}
