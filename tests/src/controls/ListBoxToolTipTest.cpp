// The list-box tooltip: a pop-up over the list that never takes the activation, repaints only
// for another item, and draws its item as an owner-drawn list draws it or on the tooltip colours.
#include <QImage>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Activation.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ListBoxToolTip.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

class RecordingList : public CListBox {
public:
    std::vector<DRAWITEMSTRUCT> drawn;
    // Copies the structure and paints nothing. The fields can be read after the call, but the
    // copied device context handle should not be drawn on then.
    void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(*draw); }
};

class ToolTipOverList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), u"Page", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                                  nullptr));
        // Taken after the page is shown and before the tooltip exists, so a later change of the
        // active window can be put down to the tooltip.
        active = GetActiveWindow();
    }
    void TearDown() override { page.DestroyWindow(); }

    // The style is fixed when the list is created, and the list must exist before the tooltip is
    // created on it. Item 1 carries the data 0x1234, which the owner-drawn test looks for in the
    // draw request.
    void MakeList(DWORD style)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS | style, CRect(10, 10, 110, 110), &page, 77));
        for (LPCTSTR text : {u"Sunset over the harbour", u"Grandmother's birthday party", u"Snow"})
            list.AddString(text);
        list.SetItemData(1, 0x1234);
        ASSERT_TRUE(tip.Create(&list));
    }

    CWnd page;
    RecordingList list;
    ListBoxToolTip tip;
    HWND active = nullptr;
};

TEST_F(ToolTipOverList, ShowsWithoutTakingTheActivationAndRepaintsOnlyForAnotherItem)
{
    MakeList(0);
    EXPECT_EQ(tip.GetStyle() & (WS_POPUP | WS_BORDER), static_cast<DWORD>(WS_POPUP | WS_BORDER));
    // No item has been shown yet, which is reported as -1.
    EXPECT_EQ(tip.GetShownItem(), -1);
    const CRect over(60, 80, 260, 96);
    tip.Show(over, 1);
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(GetActiveWindow(), active);
    CRect at;
    tip.GetWindowRect(&at);
    EXPECT_EQ(at, over);
    EXPECT_EQ(tip.GetShownItem(), 1);
    // Paints what the first Show left invalid. Without this the update region would still be
    // pending, and the check after the second Show could not tell old damage from new.
    tip.UpdateWindow();

    tip.Show(over, 1);
    EXPECT_FALSE(GetUpdateRect(tip.m_hWnd, nullptr, FALSE)) << "the same item at the same place repaints nothing";
    tip.Show(CRect(60, 100, 260, 116), 2);
    EXPECT_TRUE(GetUpdateRect(tip.m_hWnd, nullptr, FALSE));
    tip.GetWindowRect(&at);
    EXPECT_EQ(at, CRect(60, 100, 260, 116));
    tip.Hide();
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(ToolTipOverList, APlainListsItemShowsOnTheTooltipOrHighlightColours)
{
    MakeList(0);
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        // An index of -1 clears the selection, so item 1 is drawn once unselected and once
        // selected.
        list.SetCurSel(selected ? 1 : -1);
        tip.Show(CRect(60, 80, 260, 96), 1);
        tip.Invalidate();
        const QImage image = RenderWindowImage(tip.m_hWnd);
        const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_INFOBK);
        // Samples the background near the right edge at half height, beyond the end of the text
        // and inside the border.
        EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() / 2),
                  QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
        int inked = 0;
        // Counts pixels in the left half that differ from that background sample, leaving out the
        // outermost row and column so that the border is not taken for text.
        for (int x = 1; x < image.width() / 2; ++x)
            for (int y = 1; y < image.height() - 1; ++y)
                inked += image.pixelColor(x, y) != image.pixelColor(image.width() - 3, image.height() / 2) ? 1 : 0;
        EXPECT_GT(inked, 20) << "the item's text is drawn";
    }
}

TEST_F(ToolTipOverList, AnOwnerDrawnListDrawsTheItemIntoTheTooltip)
{
    MakeList(LBS_OWNERDRAWFIXED);
    EXPECT_EQ(tip.GetStyle() & WS_BORDER, 0u) << "owner-drawn items bring their own frame";
    list.SetCurSel(1);
    // Drops any drawing the list did for itself, so the single entry expected below comes from the
    // tooltip.
    list.drawn.clear();
    tip.Show(CRect(60, 80, 260, 96), 1);
    tip.UpdateWindow();
    ASSERT_EQ(list.drawn.size(), 1u);
    const DRAWITEMSTRUCT& draw = list.drawn[0];
    EXPECT_EQ(draw.CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(draw.CtlID, 77u);
    EXPECT_EQ(draw.itemID, 1u);
    EXPECT_EQ(draw.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    // In a single-selection list the selected item also has the focus, so both bits are set.
    EXPECT_EQ(draw.itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(draw.hwndItem, list.m_hWnd);
    // The rectangle is in the tooltip's own coordinates: 260 - 60 gives 200 and 96 - 80 gives 16.
    // With no border the whole window is available to the item.
    EXPECT_EQ(CRect(draw.rcItem), CRect(0, 0, 200, 16));
    EXPECT_EQ(draw.itemData, 0x1234u);
}

TEST_F(ToolTipOverList, InAMultipleSelectionListOnlyTheCaretItemHasTheFocus)
{
    MakeList(LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL);
    // Selection and caret are put on different items, so each state bit shows up alone: item 0 is
    // selected without the focus, item 2 has the focus without being selected.
    list.SetSel(0);
    list.SetCaretIndex(2);
    for (const int item : {0, 2}) {
        list.drawn.clear();
        tip.Show(CRect(60, 80, 260, 96), item);
        tip.UpdateWindow();
        ASSERT_EQ(list.drawn.size(), 1u);
        EXPECT_EQ(list.drawn[0].itemState, item == 0 ? static_cast<UINT>(ODS_SELECTED) : static_cast<UINT>(ODS_FOCUS));
    }
}

} // namespace
