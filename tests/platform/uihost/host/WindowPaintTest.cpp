// The Qt host draws children over their parents' pixels, and keeps top-level windows within the
// tracking sizes they answer to WM_GETMINMAXINFO.
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Tests that drive host windows and look at the outcome from outside. The painting tests create
// windows, render them to an image and compare single pixels, so each coordinate is picked to fall
// in a known region of parent or child. The tracking tests count how often LimitedWnd is asked for
// its limits, and compare the window rectangle with the limits and size of its Qt widget.
// UseQtHost runs while this constant is initialised, ahead of the test bodies. Tests that make
// windows destroy them and then pump messages, so that leftovers do not reach the next test.
const bool g_qt = TestSupport::UseQtHost();

void Pump()
{
    TestSupport::PumpMessages();
}

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Paints its whole client in one colour.
class ParentWnd : public CWnd {
public:
    // Read afresh at each WM_PAINT, so a test can change it and repaint to tell new parent pixels
    // from old ones.
    COLORREF fill = RGB(200, 0, 0);

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        Fill(dc.m_hDC, client, fill);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ParentWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

// Paints one small square and nothing else; may answer WM_ERASEBKGND without erasing.
class SquareWnd : public CWnd {
public:
    // When true, WM_ERASEBKGND is reported as handled with nothing drawn, so even a class brush
    // leaves no trace. When false, the base class erases with the class brush, if there is one.
    bool answersErase = false;

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        // Client coordinates with right and bottom exclusive. For a child placed at (20, 20) the
        // square covers 24 to 31 in the parent, so (28, 28) is inside it and (22, 22), the child's
        // own (2, 2), is not.
        Fill(dc.m_hDC, RECT{4, 4, 12, 12}, RGB(0, 0, 180));
    }
    BOOL OnEraseBkgnd(CDC* dc) { return answersErase ? TRUE : CWnd::OnEraseBkgnd(dc); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SquareWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(WindowPaint, WhatAChildLeavesUnpaintedShowsItsParent)
{
    const QColor red(200, 0, 0), yellow(220, 220, 0), green(0, 160, 0), blue(0, 0, 180);
    struct Case {
        const char* what;
        bool brush;
        bool answersErase;
        // The colour expected at (22, 22): the child's brush if it really erased, otherwise the
        // parent's fill.
        QColor beneath;
    } cases[] = {
        {"no class brush", false, false, red},
        {"a class brush", true, false, green},
        {"a class brush, WM_ERASEBKGND answered", true, true, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HBRUSH greenBrush = CreateSolidBrush(RGB(0, 160, 0));
        ParentWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 80, 60, nullptr,
                                    nullptr));
        SquareWnd child;
        child.answersErase = c.answersErase;
        // A null brush leaves the default erase nothing to paint with, which is how the first case
        // gets the parent's red.
        ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0, nullptr, c.brush ? greenBrush : nullptr), u"",
                                   WS_CHILD | WS_VISIBLE, 20, 20, 40, 30, parent.m_hWnd, nullptr));
        QImage image = RenderWindowImage(parent.m_hWnd);
        EXPECT_EQ(image.pixelColor(5, 5), red);
        EXPECT_EQ(image.pixelColor(22, 22), c.beneath) << "inside the child, outside its square";
        EXPECT_EQ(image.pixelColor(28, 28), blue);

        // The parent painting again shows through too, while the child keeps its square.
        parent.fill = RGB(220, 220, 0);
        parent.Invalidate();
        // Invalidate only marks the area; this delivers WM_PAINT at once, so the image below has
        // the new fill.
        parent.UpdateWindow();
        image = RenderWindowImage(parent.m_hWnd);
        // Where the parent showed through, its new yellow must show now. Where the child erased
        // with its own brush, green stays green.
        EXPECT_EQ(image.pixelColor(22, 22), c.beneath == red ? yellow : c.beneath);
        EXPECT_EQ(image.pixelColor(28, 28), blue);
        parent.DestroyWindow();
        // The window class still erases with this brush, so it goes only after the windows are
        // destroyed.
        DeleteObject(greenBrush);
        Pump();
    }
}

TEST(WindowPaint, AWindowThatLeavesWM_PAINTToTheDefaultIsStillErased)
{
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0, nullptr, green), u"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30,
                               nullptr, nullptr));
    EXPECT_EQ(RenderWindowImage(plain.m_hWnd).pixelColor(20, 15), QColor(0, 160, 0));
    // FALSE means no update region is left: the default WM_PAINT handling has validated the window
    // as well as erased it.
    EXPECT_FALSE(GetUpdateRect(plain.m_hWnd, nullptr, FALSE));
    plain.DestroyWindow();
    DeleteObject(green);
    Pump();
}

TEST(WindowPaint, AWindowsSurfaceHoldsAWholeNumberOfPixelsForEachPointOfTheScreen)
{
    const struct {
        // The pairs follow rounding to the nearest whole number with a floor of one: 1.25 gives 1,
        // 1.5 gives 2, and 0.5 gives 1 rather than 0.
        double screen, surface;
    } cases[] = {{1, 1}, {0.5, 1}, {1.25, 1}, {1.5, 2}, {2, 2}, {3, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(SurfacePixelRatio(c.screen), c.surface) << c.screen;
}

TEST(WindowPaint, AGroupBoxDrawsItsFrameAndLeavesItsInsideToItsParent)
{
    ParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 120, 90, nullptr, nullptr));
    RegisterStandardControls();
    HWND group = CreateWindowEx(0, u"Button", u"Rating", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 100, 70,
                                parent.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(group, nullptr);
    const QImage image = RenderWindowImage(parent.m_hWnd);
    EXPECT_EQ(image.pixelColor(60, 50), QColor(200, 0, 0)) << "the inside";
    // The group box spans y from 10 up to but not including 80, so 79 is its last row. Only a
    // difference from the parent's fill is checked, not a particular frame colour.
    EXPECT_NE(image.pixelColor(60, 79), QColor(200, 0, 0)) << "the frame's bottom edge";
    parent.DestroyWindow();
    Pump();
}

// Answers WM_GETMINMAXINFO with its own limits, and keeps the defaults it was given.
class LimitedWnd : public CWnd {
public:
    bool limits = true;
    int asked = 0;
    MINMAXINFO given{};

protected:
    void OnGetMinMaxInfo(MINMAXINFO* info)
    {
        ++asked;
        // Copied before the limits are written, so the tests see the defaults the host filled in
        // and not this window's own answer.
        given = *info;
        if (limits) {
            info->ptMinTrackSize = POINT{300, 200};
            info->ptMaxTrackSize = POINT{900, 700};
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LimitedWnd, CWnd)
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

SIZE WindowSize(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

TEST(WindowTrackingSize, ASizedWindowStaysWithinTheSizesItAnswers)
{
    LimitedWnd wnd;
    // Asks for 100 x 100, below the 300 x 200 minimum, so creation itself has to enlarge the
    // window.
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"Limited", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 100, 100,
                             nullptr, nullptr));
    EXPECT_GE(wnd.asked, 1) << "asked at creation";
    EXPECT_EQ(WindowSize(wnd.m_hWnd), (SIZE{300, 200})) << "made at least as large as its minimum";
    EXPECT_EQ(wnd.given.ptMaxTrackSize.x, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(wnd.given.ptMaxTrackSize.y, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    EXPECT_EQ(wnd.given.ptMaxSize.x, GetSystemMetrics(SM_CXMAXIMIZED));
    EXPECT_GT(wnd.given.ptMinTrackSize.x, 0);
    QWidget* widget = GetHostWidget(wnd.m_hWnd);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->minimumSize(), QSize(300, 200));
    EXPECT_EQ(widget->maximumSize(), QSize(900, 700));

    struct Case {
        SIZE asked;
        // Each axis is clamped on its own: 2000 x 50 is cut to 900 across and raised to 200 down.
        SIZE given;
    } cases[] = {{{2000, 50}, {900, 200}}, {{500, 400}, {500, 400}}, {{10, 1000}, {300, 700}}};
    for (const Case& c : cases) {
        const int before = wnd.asked;
        wnd.MoveWindow(10, 10, c.asked.cx, c.asked.cy, TRUE);
        EXPECT_GT(wnd.asked, before) << "asked before every size change";
        EXPECT_EQ(WindowSize(wnd.m_hWnd), c.given) << c.asked.cx << " x " << c.asked.cy;
        EXPECT_EQ(widget->size(), QSize(c.given.cx, c.given.cy));
    }
    const int before = wnd.asked;
    // SWP_NOSIZE makes the two zeros ignored; without it they would request an empty size and the
    // question would be asked.
    wnd.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(wnd.asked, before) << "a move alone does not ask";

    // A drag on screen that goes below the minimum stops at it, in the window too.
    widget->resize(50, 50);
    // This resize started at the widget, not at MoveWindow, so it shows that the window's
    // rectangle follows the widget after the minimum is applied.
    EXPECT_EQ(WindowSize(wnd.m_hWnd), (SIZE{300, 200}));
    wnd.DestroyWindow();
    Pump();
}

TEST(WindowTrackingSize, DefaultsBindNothingAndPopUpsAreNotAsked)
{
    LimitedWnd free;
    // The handler still counts the question but leaves the structure as it came, so neither 20 x
    // 15 nor 5000 x 4000 is altered.
    free.limits = false;
    ASSERT_TRUE(free.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 15, nullptr,
                              nullptr));
    EXPECT_GE(free.asked, 1);
    EXPECT_EQ(WindowSize(free.m_hWnd), (SIZE{20, 15}));
    EXPECT_EQ(GetHostWidget(free.m_hWnd)->minimumSize(), QSize(0, 0));
    free.MoveWindow(0, 0, 5000, 4000, TRUE);
    EXPECT_EQ(WindowSize(free.m_hWnd), (SIZE{5000, 4000}));

    LimitedWnd popup;
    // Its limits stay switched on, so a single question would have forced at least 300 x 200;
    // keeping 30 x 30 confirms that none was applied.
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr));
    popup.MoveWindow(0, 0, 30, 30, TRUE);
    EXPECT_EQ(popup.asked, 0);
    EXPECT_EQ(WindowSize(popup.m_hWnd), (SIZE{30, 30}));
    free.DestroyWindow();
    popup.DestroyWindow();
    Pump();
}

} // namespace
