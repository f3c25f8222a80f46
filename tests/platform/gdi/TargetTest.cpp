// Contexts over a target the window host provides: the paint structure, drawing and blits
// through the target's painter.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "platform/ui/Window.h"
#include "platform/ui/Wnd.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

// Stands in for a window: an image the painter draws on.
class ImageTarget : public DeviceContextTarget {
public:
    explicit ImageTarget(QImage* image) : m_painter(image), m_size{image->width(), image->height()} {}
    QPainter* GetPainter() override { return &m_painter; }
    SIZE GetDeviceSize() const override { return m_size; }

private:
    QPainter m_painter;
    SIZE m_size;
};

QImage* g_window = nullptr;
std::vector<WindowDeviceContextKind> g_requests;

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
        SetWindowDeviceContextProvider(nullptr);
        g_window = nullptr;
    }
    QImage m_window{QSize(8, 8), QImage::Format_RGB32};
};

} // namespace

TEST_F(WindowContexts, PaintContextCarriesThePaintStructure)
{
    {
        CPaintDC dc(nullptr);
        EXPECT_EQ(dc.m_ps.hdc, dc.GetSafeHdc());
        EXPECT_EQ(CRect(dc.m_ps.rcPaint), CRect(2, 2, 6, 6));
        EXPECT_TRUE(dc.m_ps.fErase);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 8);
        dc.FillSolidRect(&dc.m_ps.rcPaint, RGB(0, 0, 255));
    }
    EXPECT_EQ(m_window.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(m_window.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(m_window.pixel(6, 6), qRgb(255, 255, 255));
    { CClientDC client(nullptr); }
    ASSERT_EQ(g_requests.size(), 2u);
    EXPECT_EQ(g_requests[0], WindowDeviceContextKind::Paint);
    EXPECT_EQ(g_requests[1], WindowDeviceContextKind::Client);
}

TEST_F(WindowContexts, BackBufferBlitsOntoTheWindow)
{
    for (bool topDown : {true, false}) {
        m_window.fill(qRgb(255, 255, 255));
        BitmapCanvas backBuffer(4, 4, 24, topDown);
        backBuffer.dc.FillSolidRect(0, 0, 4, 4, RGB(10, 20, 30));
        backBuffer.dc.SetPixel(2, 0, RGB(200, 0, 0));
        CClientDC dc(nullptr);
        dc.IntersectClipRect(0, 0, 5, 8);
        ASSERT_TRUE(dc.BitBlt(2, 1, 4, 4, &backBuffer.dc, 0, 0, SRCCOPY));
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        EXPECT_EQ(m_window.pixel(2, 1), qRgb(10, 20, 30));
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
    auto column = [](int x) { return x < 0 || x > 3 ? qRgb(255, 255, 255) : qRgb(40 * (x + 1), 0, 0); };
    struct Case {
        const char* what;
        int sourceX, sourceWidth, width;
        std::vector<QRgb> row;
    };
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
    const BYTE premultiplied[4] = {0, 0, 128, 128};
    std::copy(premultiplied, premultiplied + 4, picture.Pixel(0, 0));
    CClientDC dc(nullptr);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(dc.AlphaBlend(0, 0, 1, 1, &picture.dc, 0, 0, 1, 1, blend));
    QRgb pixel = m_window.pixel(0, 0);
    EXPECT_NEAR(qRed(pixel), 128 + 127, 2);
    EXPECT_NEAR(qGreen(pixel), 127, 2);
    EXPECT_NEAR(qBlue(pixel), 127, 2);
}

TEST(HeadlessPaint, APaintContextTakesTheUpdateAreaWithoutAScreen)
{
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
    ASSERT_TRUE(::GetUpdateRect(hwnd, &update, FALSE));
    {
        CPaintDC dc(CWnd::FromHandle(hwnd));
        EXPECT_EQ(CRect(dc.m_ps.rcPaint), CRect(part));
    }
    EXPECT_FALSE(::GetUpdateRect(hwnd, &update, FALSE)) << "the next message loop pass has nothing to paint";
    ::DestroyWindow(hwnd);
}
