// The album framework's window: its grid of cells and the rows the client area shows, scrolling
// by wheel and keys, selection by click, Ctrl and Shift clicks and keys with a notification to
// the parent for each, deletions that keep the selection on the same cells, hit types, and the
// frames the renderer draws for plain, hovered and selected cells.
#include <gtest/gtest.h>

#include <vector>

#include "outside/uigdi/AlbumContentHelper.h"
#include "outside/uigdi/AlbumRenderer.h"
#include "outside/uigdi/AlbumTool.h"
#include "outside/uigdi/AlbumWnd.h"
#include "outside/uigdi/PhotowellMode.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/Input.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

constexpr UINT AlbumId = 341;

class NotifyLog : public CWnd {
public:
    std::vector<UINT_PTR> notices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == UiGdi::AlbumWnd::AlbumSelChange)
                notices.push_back(header->idFrom);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// 100 x 80 pixel cells in a window 430 pixels wide: four columns after the 4-pixel margins.
class AlbumWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.CreateEx(0, AfxRegisterWndClass(0), u"Album", WS_POPUP | WS_VISIBLE, 0, 0, 600, 600, nullptr, nullptr);
        album.Create(&parent, CRect(0, 0, 430, 250), WS_CHILD | WS_VISIBLE, AlbumId);
        album.GetMode()->SetItemDim(CSize(100 * 1000, 80 * 1000));
        std::vector<UiGdi::PhotowellItem*> items;
        for (int i = 0; i < 30; ++i)
            items.push_back(new UiGdi::PhotowellItem);
        album.AddItems(items);
    }
    void TearDown() override
    {
        album.DestroyWindow();
        parent.DestroyWindow();
    }
    CPoint CentreOf(int index) const
    {
        CRect cell = UiGdi::UnitsToPixels(album.GetMode()->GetLayout()->GetItemRect(index), 1000);
        cell.OffsetRect(0, -album.GetScrollTop());
        return cell.CenterPoint();
    }
    void Click(int index, UINT flags = 0)
    {
        const CPoint at = CentreOf(index);
        album.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(at.x, at.y));
        album.SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(at.x, at.y));
    }

    NotifyLog parent;
    UiGdi::AlbumWnd album{new UiGdi::AlbumFactory(1000)};
};

TEST_F(AlbumWndTest, LaysCellsInRowsAndScrollsTheVisibleRange)
{
    UiGdi::AlbumLayout* layout = album.GetMode()->GetLayout();
    CRect client;
    album.GetClientRect(&client);
    ASSERT_GE(client.Width(), 408);
    EXPECT_EQ(4, layout->GetColumnCount());
    EXPECT_EQ(CRect(104000, 84000, 204000, 164000), layout->GetItemRect(5));
    int first = 0, last = 0;
    ASSERT_TRUE(layout->GetVisibleRange(first, last));
    // Rows 0 to 3 reach into 250 pixels (the fourth from y = 244).
    EXPECT_EQ(0, first);
    EXPECT_EQ(15, last);

    album.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), 0);
    EXPECT_EQ(160, album.GetScrollTop());
    // Row 1 (y 84 to 164) still shows its last 4 pixels; row 5 starts at y 404 < 160 + 250.
    ASSERT_TRUE(layout->GetVisibleRange(first, last));
    EXPECT_EQ(4, first);
    EXPECT_EQ(23, last);

    // The bottom holds the last row whole.
    album.ScrollTo(100000);
    EXPECT_EQ(layout->GetContentHeight() - client.Height(), album.GetScrollTop());
    album.DeleteAll();
    EXPECT_EQ(0, album.GetScrollTop());
    EXPECT_FALSE(layout->GetVisibleRange(first, last));
    EXPECT_EQ(-1, last);
}

TEST_F(AlbumWndTest, SelectsByClicksAndKeysAndTellsTheParentEachTime)
{
    UiGdi::PhotowellMode* mode = album.GetMode();
    Click(2);
    EXPECT_EQ(std::vector<int>({2}), mode->GetSelection());
    Click(6, MK_CONTROL);
    EXPECT_EQ(std::vector<int>({2, 6}), mode->GetSelection());
    Click(2, MK_CONTROL);
    EXPECT_EQ(std::vector<int>({6}), mode->GetSelection());
    EXPECT_EQ(2, mode->GetCurrentItem());
    Click(4, MK_SHIFT);
    EXPECT_EQ(std::vector<int>({2, 3, 4}), mode->GetSelection());

    album.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(std::vector<int>({8}), mode->GetSelection());
    album.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(std::vector<int>({29}), mode->GetSelection());
    EXPECT_GT(album.GetScrollTop(), 0) << "the chosen cell is scrolled into view";
    EXPECT_EQ(std::vector<UINT_PTR>(6, AlbumId), parent.notices);

    // A click between the cells (the right margin) selects nothing and says nothing.
    album.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(427, 10));
    EXPECT_EQ(6u, parent.notices.size());
}

TEST_F(AlbumWndTest, DeletionsKeepTheSelectionOnItsCells)
{
    UiGdi::PhotowellMode* mode = album.GetMode();
    UiGdi::PhotowellItem* fifth = mode->GetItem(5);
    Click(5);
    Click(9, MK_CONTROL);
    album.DeleteByIndex(1);
    EXPECT_EQ(std::vector<int>({4, 8}), mode->GetSelection());
    EXPECT_EQ(fifth, mode->GetItem(4));
    // Deleting the current cell makes the last one still selected current.
    album.DeleteByIndex(8);
    EXPECT_EQ(std::vector<int>({4}), mode->GetSelection());
    EXPECT_EQ(4, mode->GetCurrentItem());
    EXPECT_EQ(28, album.GetItemCount());
}

TEST_F(AlbumWndTest, HitTestsTellTheCellFromItsFrame)
{
    UiGdi::PhotowellHitTest* hitTest = album.GetSelectTool()->GetHitTest();
    ASSERT_NE(nullptr, hitTest);
    int index = -1;
    EXPECT_EQ(UiGdi::PhotowellHitTest::HitItem, hitTest->HitTestClientPoint(CentreOf(5), index));
    EXPECT_EQ(5, index);
    // Cell 5 spans x 104 to 204; its frame is the outer 4 pixels.
    EXPECT_EQ(UiGdi::PhotowellHitTest::HitItemFrame, hitTest->HitTestClientPoint(CPoint(105, 120), index));
    EXPECT_EQ(5, index);
    EXPECT_EQ(UiGdi::PhotowellHitTest::HitNothing, hitTest->HitTestClientPoint(CPoint(2, 2), index));
    EXPECT_EQ(-1, index);

    album.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(CentreOf(3).x, CentreOf(3).y));
    EXPECT_EQ(3, album.GetSelectTool()->GetHitItem());
    album.GetSelectTool()->HitTest(CPoint(-5, -5));
    EXPECT_EQ(-1, album.GetSelectTool()->GetHitItem());
}

DWORD SurfacePixel(OrvelGDI::CBitmapRC* rc, int x, int y)
{
    DIBSECTION section{};
    ::GetObject(rc->GetBitmap(), sizeof(section), &section);
    const BYTE* p = static_cast<const BYTE*>(section.dsBm.bmBits) + y * section.dsBm.bmWidthBytes + x * 4;
    return RGB(p[2], p[1], p[0]);
}

TEST_F(AlbumWndTest, FramesShowSelectionHoverAndPlainCells)
{
    UiGdi::AlbumContentHelper* helper = album.GetContentHelper();
    Click(0);
    album.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(CentreOf(1).x, CentreOf(1).y));
    UiGdi::AlbumRenderer* renderer = album.GetRenderer();
    renderer->RenderToSurface(CRect(0, 0, 430, 250));
    OrvelGDI::CBitmapRC* rc = renderer->GetRC();
    // Cell 0 spans (4, 4) to (104, 84), cell 1 from x = 104, cell 2 from x = 204.
    EXPECT_EQ(helper->GetSelectedColour(), SurfacePixel(rc, 7, 40));
    EXPECT_EQ(helper->GetHoverColour(), SurfacePixel(rc, 106, 40));
    EXPECT_EQ(helper->GetBorderShadowColour(), SurfacePixel(rc, 206, 40));
    EXPECT_EQ(helper->GetWindowColour(), SurfacePixel(rc, 205, 40));
    EXPECT_EQ(helper->GetWindowColour(), SurfacePixel(rc, 250, 40));
}

} // namespace
