// Fixed system answers under the offscreen platform, system cursors, and window scroll bars.
#include <QCursor>
#include <gtest/gtest.h>

#include "platform/ui/Window.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

// System colours and metrics are compared with literal values, system cursors with their handles
// and Qt shapes, and scroll bars with what was set on them before. The scroll bar tests share a
// fixture that makes a fresh window for each test; inside a test the calls build on one another,
// since range, page and position stay with the window. A bar's presence is read from the window's
// style bits, so nothing has to be drawn.
TEST(SystemInfo, OffscreenAnswersAreFixed)
{
    // The literals below hold just in fixed mode, so the test stops here when it is off.
    ASSERT_TRUE(IsFixedSystemMode());
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 120, 215));
    // An index out of range gives 0, which is also the value of black, so the colour alone does
    // not tell a caller that the index was wrong.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(99), 0u);
    EXPECT_NE(GetSysColorBrush(COLOR_WINDOW), nullptr);
    EXPECT_EQ(GetSysColorBrush(COLOR_WINDOW), GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    // A full-screen window's client area is the work area less the caption, and a maximized
    // window fills the work area.
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 1024 - GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    EXPECT_EQ(GetSystemMetrics(12345), 0);
}

TEST(SystemInfo, SystemCursorsLoadAndOthersDoNot)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow, LoadCursor(nullptr, IDC_ARROW));
    EXPECT_NE(LoadCursor(nullptr, IDC_WAIT), arrow);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(CursorShapeOf(LoadCursor(nullptr, IDC_IBEAM)), Qt::IBeamCursor);
    // The address of a local variable stands in as a handle that no cursor has. The answer has to
    // be -1 because 0 is Qt::ArrowCursor.
    EXPECT_EQ(CursorShapeOf(reinterpret_cast<HCURSOR>(&arrow)), -1);
    // SetCursor returns the cursor of before, so this first call sets a known one for the next
    // line to get back.
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(LoadCursor(nullptr, IDC_HAND)), arrow);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
}

class ScrollBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        hwnd = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                              nullptr);
    }
    void TearDown() override { DestroyWindow(hwnd); }
    bool Shown(DWORD bit) const { return (GetWindowLong(hwnd, GWL_STYLE) & bit) != 0; }
    HWND hwnd = nullptr;
};

// With a page, the highest position is max - page + 1: for 0..99 and page 10 that is 90, so 95
// becomes 90. A page of 500 is cut to the range's 100 values, which leaves position 0 and nothing
// to scroll, so the bar goes. A reversed range such as 10..5 reads back as page 0 and position 0.
TEST_F(ScrollBar, PageAndPositionAreClampedToTheRange)
{
    struct Case {
        int minPos, maxPos;
        UINT page;
        int pos;
        UINT pageAfter;
        int posAfter;
        bool shown;
    } cases[] = {
        {0, 99, 10, 50, 10, 50, true},  {0, 99, 10, 95, 10, 90, true},   {0, 99, 10, -5, 10, 0, true},
        {0, 99, 500, 20, 100, 0, false}, {10, 5, 0, 7, 0, 10, false},     {0, 99, 0, 99, 0, 99, true},
        {-50, 50, 1, 60, 1, 50, true},   {0, 0, 0, 0, 0, 0, false},
    };
    // The cases run on one window, so the sixth also shows that a bar hidden by the two before it
    // comes back.
    for (const Case& c : cases) {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        info.nMin = c.minPos;
        info.nMax = c.maxPos;
        info.nPage = c.page;
        info.nPos = c.pos;
        EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, &info, TRUE), c.posAfter) << c.minPos << ".." << c.maxPos;
        SCROLLINFO read;
        read.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(hwnd, SB_VERT, &read));
        EXPECT_EQ(read.nPage, c.pageAfter);
        EXPECT_EQ(read.nPos, c.posAfter);
        EXPECT_EQ(Shown(WS_VSCROLL), c.shown) << c.minPos << ".." << c.maxPos << " page " << c.page;
    }
    EXPECT_FALSE(Shown(WS_HSCROLL)) << "the other bar is untouched";
}

TEST_F(ScrollBar, PositionsRangesAndShowing)
{
    EXPECT_TRUE(SetScrollRange(hwnd, SB_HORZ, 0, 20, FALSE));
    EXPECT_TRUE(Shown(WS_HSCROLL));
    // The return value is the former position: 0 here, then 7 from the call that asks for 70 and
    // is held at 20.
    EXPECT_EQ(SetScrollPos(hwnd, SB_HORZ, 7, TRUE), 0);
    EXPECT_EQ(SetScrollPos(hwnd, SB_HORZ, 70, TRUE), 7);
    EXPECT_EQ(GetScrollPos(hwnd, SB_HORZ), 20);
    int low = -1, high = -1;
    EXPECT_TRUE(GetScrollRange(hwnd, SB_HORZ, &low, &high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 20);
    EXPECT_TRUE(ShowScrollBar(hwnd, SB_BOTH, FALSE));
    EXPECT_FALSE(Shown(WS_HSCROLL));
    EXPECT_FALSE(Shown(WS_VSCROLL));
    SCROLLINFO info;
    // An empty range took the bar away in the table above; SIF_DISABLENOSCROLL brings it back
    // here, just after ShowScrollBar removed it.
    info.fMask = SIF_RANGE | SIF_DISABLENOSCROLL;
    info.nMax = 0;
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    EXPECT_TRUE(Shown(WS_VSCROLL)) << "a bar that cannot scroll stays when asked to";
    EXPECT_EQ(SetScrollInfo(nullptr, SB_VERT, &info, TRUE), 0);
    EXPECT_FALSE(GetScrollInfo(hwnd, 7, &info));
    EXPECT_FALSE(GetScrollInfo(hwnd, SB_VERT, nullptr));
}

} // namespace
