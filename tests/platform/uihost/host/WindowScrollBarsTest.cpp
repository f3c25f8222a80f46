// A window's own scroll bars on screen: the client area makes room for them, they are painted
// from the scroll state, and presses and drags on them arrive as WM_VSCROLL and WM_HSCROLL.
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/Wnd.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowScrollBars.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Tests that send Qt mouse events to a window's widget and check the scroll messages its handlers
// record. The fixture gives each test a 300 x 200 window with a vertical bar over the range 0 to
// 99. Events go in through Send or Click, the message queue is pumped, and then the records in
// ScrolledWnd are read. The handlers never set a scroll position, so the thumb moves only when a
// test moves it.
const bool g_qt = TestSupport::UseQtHost();

struct Scroll {
    UINT message;
    int code;
    int pos;
    // Asked of the window while the message is handled, so it can be compared with the position
    // the message itself carried.
    int trackPos;
};

class ScrolledWnd : public CWnd {
public:
    std::vector<Scroll> scrolls;
    std::vector<CPoint> clicks;
    std::vector<CSize> sizes;

protected:
    void OnVScroll(UINT code, UINT pos, CScrollBar*) { Note(WM_VSCROLL, SB_VERT, code, pos); }
    void OnHScroll(UINT code, UINT pos, CScrollBar*) { Note(WM_HSCROLL, SB_HORZ, code, pos); }
    void OnLButtonDown(UINT, CPoint point) { clicks.push_back(point); }
    // Receives the client size, not the window size, so the last entry shows whether a bar is
    // taking up room.
    void OnSize(UINT, int cx, int cy) { sizes.emplace_back(cx, cy); }
    DECLARE_MESSAGE_MAP()

private:
    void Note(UINT message, int bar, UINT code, UINT pos)
    {
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        // The tracking position belongs to the drag in progress, so it is read here in the handler
        // and not after the test has pumped.
        GetScrollInfo(m_hWnd, bar, &info);
        scrolls.push_back(Scroll{message, static_cast<int>(code), static_cast<int>(pos), info.nTrackPos});
    }
};

BEGIN_MESSAGE_MAP(ScrolledWnd, CWnd)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_SIZE()
END_MESSAGE_MAP()

class WindowScrollBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), u"Scrolled",
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = 99;
        // The highest position is nMax - nPage + 1, here 99 - 20 + 1 = 80, the value the tests use
        // for the end of the track.
        info.nPage = 20;
        info.nPos = 0;
        // The window was created without WS_VSCROLL; setting a range larger than the page is what
        // brings the bar up.
        SetScrollInfo(wnd.m_hWnd, SB_VERT, &info, TRUE);
        widget = GetHostWidget(wnd.m_hWnd);
        ASSERT_NE(widget, nullptr);
        TestSupport::PumpMessages();
        // Only the scrolls are dropped. The sizes are kept, because the first test reads the one
        // reported when the bar appeared.
        wnd.scrolls.clear();
    }
    void TearDown() override
    {
        wnd.DestroyWindow();
        TestSupport::PumpMessages();
    }
    // Delivers the event to the widget directly, before returning. The buttons argument is the
    // state after the event, so a release passes none.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, widget->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
    void Click(QPoint at)
    {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        TestSupport::PumpMessages();
    }

    ScrolledWnd wnd;
    QWidget* widget = nullptr;
};

TEST_F(WindowScrollBars, TheClientAreaMakesRoomAndTheWindowHearsOfIt)
{
    RECT client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.right, 300 - kWindowScrollBarExtent);
    EXPECT_EQ(client.bottom, 200);
    ASSERT_FALSE(wnd.sizes.empty());
    EXPECT_EQ(wnd.sizes.back(), CSize(300 - kWindowScrollBarExtent, 200));
    // A range that fits hides the bar again.
    SCROLLINFO info;
    info.fMask = SIF_PAGE;
    // The range 0 to 99 has 100 values, so a page of 100 leaves nothing to scroll. SIF_PAGE alone
    // keeps the range set earlier.
    info.nPage = 100;
    SetScrollInfo(wnd.m_hWnd, SB_VERT, &info, TRUE);
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(wnd.sizes.back(), CSize(300, 200));
    EXPECT_EQ(wnd.GetStyle() & WS_VSCROLL, 0u);
}

TEST_F(WindowScrollBars, ArrowsAndPageAreasSendTheirCodesThenEndScroll)
{
    // The middle of the bar: with an extent of 17, 300 - 8 = 292.
    const int x = 300 - kWindowScrollBarExtent / 2;
    struct Case {
        int y;
        // At position 0 the thumb runs from 17 to about 50 and the down arrow starts at 183, so
        // 150 falls in the page area between them.
        int code;
    } cases[] = {{5, SB_LINEUP}, {195, SB_LINEDOWN}, {150, SB_PAGEDOWN}};
    for (const Case& c : cases) {
        wnd.scrolls.clear();
        Click(QPoint(x, c.y));
        ASSERT_EQ(wnd.scrolls.size(), 2u) << c.code;
        EXPECT_EQ(wnd.scrolls[0].message, static_cast<UINT>(WM_VSCROLL));
        EXPECT_EQ(wnd.scrolls[0].code, c.code);
        EXPECT_EQ(wnd.scrolls[1].code, SB_ENDSCROLL);
    }
    // Past the thumb, once the position moved, the page above.
    SetScrollPos(wnd.m_hWnd, SB_VERT, 80, TRUE);
    wnd.scrolls.clear();
    // At position 80 the thumb fills the last fifth of the track, from about 150, which leaves 30
    // above it and below the up arrow.
    Click(QPoint(x, 30));
    ASSERT_FALSE(wnd.scrolls.empty());
    EXPECT_EQ(wnd.scrolls[0].code, SB_PAGEUP);
    // The client never saw a press on the bar.
    EXPECT_TRUE(wnd.clicks.empty());
    Click(QPoint(20, 20));
    EXPECT_EQ(wnd.clicks.size(), 1u);
}

TEST_F(WindowScrollBars, DraggingTheThumbTracksThenSetsThePosition)
{
    const WindowScrollBarLayout layout = GetWindowScrollBarLayout(wnd.m_hWnd, SB_VERT);
    ASSERT_TRUE(layout.shown);
    ASSERT_GT(layout.thumb.bottom, layout.thumb.top);
    EXPECT_EQ(layout.thumb.top, kWindowScrollBarExtent);
    const int x = (layout.thumb.left + layout.thumb.right) / 2;
    // Takes hold three pixels inside the thumb, so that the press is a drag and not a page step.
    const int y = layout.thumb.top + 3;
    // The track is 200 - 2 * 17 = 166 pixels, the thumb a fifth of it; position 80 is at the end.
    Send(QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton);
    // Goes far beyond the end of the track, and of the widget, so the position has to be held at
    // 80.
    Send(QEvent::MouseMove, QPoint(x, y + 500), Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, QPoint(x, y + 500), Qt::NoButton);
    TestSupport::PumpMessages();
    // The single move gives one SB_THUMBTRACK; the release gives SB_THUMBPOSITION and then
    // SB_ENDSCROLL.
    ASSERT_EQ(wnd.scrolls.size(), 3u);
    EXPECT_EQ(wnd.scrolls[0].code, SB_THUMBTRACK);
    EXPECT_EQ(wnd.scrolls[0].pos, 80);
    EXPECT_EQ(wnd.scrolls[0].trackPos, 80);
    EXPECT_EQ(wnd.scrolls[1].code, SB_THUMBPOSITION);
    EXPECT_EQ(wnd.scrolls[1].pos, 80);
    EXPECT_EQ(wnd.scrolls[2].code, SB_ENDSCROLL);
    // The window sets the position itself; until then the thumb stays.
    EXPECT_EQ(GetScrollPos(wnd.m_hWnd, SB_VERT), 0);
    EXPECT_EQ(WindowScrollBarPosFromOffset(wnd.m_hWnd, SB_VERT, 0), 0);
}

TEST_F(WindowScrollBars, BothBarsArePaintedFromTheirState)
{
    SCROLLINFO info;
    // A page of 300 in 1000 values calls up the horizontal bar too, which shortens the client and
    // the vertical bar to 183.
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = 999;
    info.nPage = 300;
    SetScrollInfo(wnd.m_hWnd, SB_HORZ, &info, TRUE);
    RECT client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.bottom, 200 - kWindowScrollBarExtent);
    const QImage image = RenderWindowImage(wnd.m_hWnd);
    ASSERT_FALSE(image.isNull());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const QColor expected(GetRValue(face), GetGValue(face), GetBValue(face));
    // The corner between the bars, the down arrow's face and the horizontal thumb.
    EXPECT_EQ(image.pixelColor(295, 195), expected);
    // The point is (286, 180). The vertical bar now ends at 183, so its down arrow covers 166 to
    // 182, and three pixels in from the corner keeps clear of the edge.
    EXPECT_EQ(image.pixelColor(300 - kWindowScrollBarExtent + 3, 200 - kWindowScrollBarExtent - 3), expected);
    const WindowScrollBarLayout horz = GetWindowScrollBarLayout(wnd.m_hWnd, SB_HORZ);
    EXPECT_EQ(image.pixelColor((horz.thumb.left + horz.thumb.right) / 2, (horz.thumb.top + horz.thumb.bottom) / 2),
              expected);
    // The client area stays the window's.
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // ScrolledWnd has no paint handler, so this colour comes from the class brush given in SetUp.
    EXPECT_EQ(image.pixelColor(100, 100), QColor(GetRValue(window), GetGValue(window), GetBValue(window)));
}

} // namespace
