// The swatch: cells in rows for the width, hit testing that skips gaps, single and multiple
// selection by clicks and keys with one notification to the parent per change, painting through
// the cells that show, and each cell's tooltip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/ui/SwatchWnd.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/Input.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

constexpr UINT SwatchId = 1864;

// Counts the selection notifications it hears from the swatch.
class NotifyLog : public CWnd {
public:
    int selChanges = 0;
    UINT_PTR lastId = 0;

protected:
    // Notifications are counted in passing and still handed to the base class, so the parent
    // otherwise behaves as a plain window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == OUISwatchWnd::SwatchSelChange) {
                ++selChanges;
                lastId = header->idFrom;
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Counts its draws and remembers where it was drawn.
class CountingCell : public OUISwatchCell {
public:
    explicit CountingCell(CString tip = CString()) : m_tip(tip) {}
    int draws = 0;
    CRect drawnAt;
    bool drawnSelected = false;

    void Draw(CDC*, const CRect& rect) override
    {
        ++draws;
        drawnAt = rect;
        drawnSelected = IsSelected() != FALSE;
    }
    // A cell with an empty tip answers FALSE, which is how the tests make a cell without a
    // tooltip.
    BOOL GetToolTipText(CString& text) override
    {
        text = m_tip;
        return !m_tip.IsEmpty();
    }

private:
    CString m_tip;
};

// The indices come out in ascending order whatever order the cells were selected in, so they
// compare directly with the expected lists.
std::vector<int> Selected(const OUISwatchWnd& swatch)
{
    std::vector<int> selected;
    for (int i = 0; i < swatch.GetCellCount(); ++i)
        if (swatch.GetCell(i)->IsSelected())
            selected.push_back(i);
    return selected;
}

// Each test calls Make itself, since the number of cells and the width vary. A failed assertion in
// Make leaves only Make, not the test that called it.
class Swatches : public ::testing::Test {
protected:
    // 18 x 18 cells with 2-pixel gaps: five columns fit in 100 pixels, two rows in 40.
    void Make(int cells, int width = 100, int height = 40)
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300,
                                    nullptr, nullptr));
        OUISwatchWnd::tagCreateAppearance appearance;
        appearance.cellSize = CSize(18, 18);
        ASSERT_TRUE(swatch.Create(&parent, CRect(0, 0, width, height), appearance, SwatchId));
        for (int i = 0; i < cells; ++i) {
            CString tip;
            if (i % 2 == 0)
                tip.Format(u"Cell %d", i);
            // Index -1 appends, so the cell added in round i has index i. Even cells have the tip
            // "Cell i" and odd ones none.
            swatch.AddCell(-1, new CountingCell(tip));
        }
        // Tests count from here, whatever filling the swatch may have sent.
        parent.selChanges = 0;
    }
    void TearDown() override
    {
        // The cells go while the swatch and its parent still have their windows, because removing
        // selected cells notifies the parent.
        swatch.DeleteAll();
        swatch.DestroyWindow();
        parent.DestroyWindow();
        SetKeyDown(VK_SHIFT, false);
    }
    void Click(int index, UINT flags = 0)
    {
        // One pixel in from the corner is inside the cell at the current scroll offset. The
        // modifiers travel in the message's flags, so the keyboard state is not touched.
        const CRect rect = swatch.GetCellRect(index);
        swatch.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(rect.left + 1, rect.top + 1));
    }
    void Key(UINT key, bool shift = false)
    {
        // WM_KEYDOWN carries no modifier flags, so Shift has to be down in the host's key state
        // while the message is handled. SendMessage returns only after that, so Shift can be
        // released straight away.
        SetKeyDown(VK_SHIFT, shift);
        swatch.SendMessage(WM_KEYDOWN, key, 1);
        SetKeyDown(VK_SHIFT, false);
    }
    // The cast holds because Make adds nothing but CountingCell objects; the index must be that of
    // an existing cell.
    CountingCell* Cell(int index) { return static_cast<CountingCell*>(swatch.GetCell(index)); }

    NotifyLog parent;
    OUISwatchWnd swatch;
};

TEST_F(Swatches, LaysCellsOutInRowsForTheWidth)
{
    struct Case {
        int width;
        int columns;
    };
    // The last column needs no gap after it; a window narrower than a cell still holds one column.
    for (const Case c : {Case{100, 5}, Case{98, 5}, Case{97, 4}, Case{18, 1}, Case{5, 1}}) {
        // Five columns need 5 * 18 + 4 * 2 = 98 pixels, so 98 still holds five and 97 only four.
        Make(7, c.width);
        EXPECT_EQ(swatch.GetColumnCount(), c.columns) << c.width;
        EXPECT_EQ(swatch.GetCellRect(c.columns), CRect(0, 20, 18, 38)) << "first cell of row two, width " << c.width;
        // Torn down by hand so that the next round can create the same two windows again; the last
        // Make is left to the fixture.
        TearDown();
    }
    Make(7);
    EXPECT_EQ(swatch.GetCellRect(3), CRect(60, 0, 78, 18));
    // Cells repeat every 20 pixels, so cell 6 in rows of five is in row 1, column 1, at 20,20.
    EXPECT_EQ(swatch.GetCellRect(6), CRect(20, 20, 38, 38));
    EXPECT_TRUE(swatch.GetCellRect(7).IsRectEmpty()) << "no such cell";
}

TEST_F(Swatches, HitTestingFindsCellsAndSkipsGaps)
{
    Make(7);
    struct Case {
        CPoint point;
        int cell;
    };
    // Right and bottom edges are exclusive: 17,17 is in cell 0 and 18,5 in the gap. 99,0 is past
    // the fifth column, which ends at 98, and 45,25 is where cell 7 would be if there were more
    // than seven cells.
    for (const Case c : {Case{{0, 0}, 0}, Case{{17, 17}, 0}, Case{{18, 5}, -1}, Case{{5, 18}, -1}, Case{{20, 0}, 1},
                         Case{{99, 0}, -1}, Case{{85, 5}, 4}, Case{{25, 25}, 6}, Case{{45, 25}, -1},
                         Case{{-1, 5}, -1}, Case{{5, 60}, -1}}) {
        EXPECT_EQ(swatch.HitTest(c.point), c.cell) << c.point.x << "," << c.point.y;
    }
}

TEST_F(Swatches, ClicksSelectWithControlAndShiftInMultipleSelection)
{
    Make(8);
    struct Step {
        int cell;
        UINT flags;
        std::vector<int> selected;
    };
    // The steps build on each other. The Shift click on 0 drops 3 to 5, as the range is drawn anew
    // from 2. The Control click on 1 deselects that cell yet still makes it the start of the next
    // range, so Control and Shift on 3 add 1 to 3 and keep 6.
    const std::vector<Step> steps = {
        {2, 0, {2}},
        {5, MK_SHIFT, {2, 3, 4, 5}},
        {0, MK_SHIFT, {0, 1, 2}}, // a Shift range spans from where the last plain click was
        {6, MK_CONTROL, {0, 1, 2, 6}},
        {1, MK_CONTROL, {0, 2, 6}},
        {3, MK_CONTROL | MK_SHIFT, {0, 1, 2, 3, 6}}, // from the Control click, added to the rest
        {4, 0, {4}},
    };
    for (const Step& step : steps) {
        Click(step.cell, step.flags);
        EXPECT_EQ(Selected(swatch), step.selected) << "click on " << step.cell << " flags " << step.flags;
    }
    EXPECT_EQ(swatch.GetCurSel(), 4);
    EXPECT_EQ(swatch.GetSelCount(), 1);
}

TEST_F(Swatches, SingleSelectionIgnoresModifiersAndNotifiesEachChangeOnce)
{
    Make(8);
    swatch.SetMultipleSelection(FALSE);
    Click(2);
    Click(5, MK_SHIFT);
    Click(6, MK_CONTROL);
    EXPECT_EQ(Selected(swatch), std::vector<int>{6});
    // One for each click: deselecting the old cell and selecting the new one count as a single
    // change.
    EXPECT_EQ(parent.selChanges, 3);
    EXPECT_EQ(parent.lastId, SwatchId);

    Click(6);
    // Cell 0 ends at 18 and cell 1 starts at 20, so x = 19 hits neither.
    swatch.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(19, 5)); // a gap
    EXPECT_EQ(Selected(swatch), std::vector<int>{6});
    EXPECT_EQ(parent.selChanges, 3) << "clicking the selected cell or a gap changes nothing";

    swatch.SelectCell(1, TRUE);
    EXPECT_EQ(Selected(swatch), std::vector<int>{1}) << "selecting in code replaces the selection too";
    EXPECT_EQ(parent.selChanges, 4);
    swatch.ClearSelection();
    EXPECT_EQ(swatch.GetCurSel(), -1);
    EXPECT_EQ(parent.selChanges, 5);
    // With nothing selected, clearing again is no change and sends no notification.
    swatch.ClearSelection();
    EXPECT_EQ(parent.selChanges, 5);
}

TEST_F(Swatches, TurningMultipleSelectionOffKeepsTheFirstSelectedCell)
{
    Make(8);
    Click(3);
    Click(6, MK_SHIFT);
    // Cells 3 to 6 are selected here, more than single selection allows, so the switch has to
    // reduce them to one.
    swatch.SetMultipleSelection(FALSE);
    EXPECT_EQ(Selected(swatch), std::vector<int>{3});
}

TEST_F(Swatches, KeysMoveTheSelectionAndShiftExtendsIt)
{
    Make(12); // rows of five: 0-4, 5-9, 10-11
    struct Step {
        UINT key;
        bool shift;
        std::vector<int> selected;
    };
    // Down from 7 would reach 12, so it stops at 11, and Up from there gives 6. With Shift the
    // range is between 6 and the moving end: two steps left make 4 to 6, one step right shrinks it
    // to 5 and 6. Left from cell 0 stays there.
    const std::vector<Step> steps = {
        {VK_RIGHT, false, {2}},       {VK_DOWN, false, {7}},      {VK_DOWN, false, {11}}, // clamped to the last
        {VK_UP, false, {6}},          {VK_LEFT, true, {5, 6}},    {VK_LEFT, true, {4, 5, 6}},
        {VK_RIGHT, true, {5, 6}},     {VK_HOME, false, {0}},      {VK_LEFT, false, {0}},
        {VK_END, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    Click(1);
    for (const Step& step : steps) {
        Key(step.key, step.shift);
        EXPECT_EQ(Selected(swatch), step.selected) << "key " << step.key << (step.shift ? " with Shift" : "");
    }
    // Three rows take 3 * 18 + 2 * 2 = 58 pixels and the window shows 40.
    EXPECT_GT(swatch.GetScrollOffset(), 0) << "the last cell was scrolled into view";
    // In a dialog the arrow keys would otherwise move the focus between controls and not reach the
    // swatch.
    EXPECT_EQ(swatch.SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

TEST_F(Swatches, DeletingCellsKeepsTheSelectionInStep)
{
    Make(6);
    Click(2);
    Click(4, MK_CONTROL);
    parent.selChanges = 0;
    // Cells 2 and 4 become 1 and 3. Their indices change but the same cells stay selected, so the
    // parent hears nothing.
    swatch.DeleteCell(0);
    EXPECT_EQ(Selected(swatch), (std::vector<int>{1, 3}));
    EXPECT_EQ(parent.selChanges, 0) << "no selected cell went";
    Click(4, MK_SHIFT);
    EXPECT_EQ(Selected(swatch), (std::vector<int>{3, 4})) << "the anchor moved down with its cell";
    parent.selChanges = 0;
    // This removes the selected anchor cell; the other selected cell moves down from 4 to 3, and
    // the parent is told once.
    swatch.DeleteCell(3);
    EXPECT_EQ(Selected(swatch), std::vector<int>{3});
    EXPECT_EQ(parent.selChanges, 1);
    Click(0, MK_SHIFT); // the anchor went with its cell: a plain selection of the cell
    EXPECT_EQ(Selected(swatch), std::vector<int>{0});
    swatch.DeleteAll();
    EXPECT_EQ(swatch.GetCellCount(), 0);
    EXPECT_EQ(swatch.GetCurSel(), -1);
    // One each for deleting the selected cell, for the click on 0 and for emptying the swatch
    // while that cell was selected.
    EXPECT_EQ(parent.selChanges, 3);
    Key(VK_RIGHT); // nothing to move over
}

TEST_F(Swatches, PaintsThroughTheCellsThatShow)
{
    // The rows start at 0, 20 and 40, and the third begins just where the window ends, so cells 10
    // and 11 must not be drawn at all.
    Make(12); // two of three rows show in 40 pixels
    swatch.SelectCell(3, TRUE);
    swatch.Invalidate();
    // Paints at once instead of waiting for the message loop, so the draw counts can be read on
    // the next lines.
    swatch.UpdateWindow();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Cell(i)->draws, i < 10 ? 1 : 0) << "cell " << i;
    EXPECT_EQ(Cell(6)->drawnAt, CRect(20, 20, 38, 38));
    EXPECT_TRUE(Cell(3)->drawnSelected);
    EXPECT_FALSE(Cell(4)->drawnSelected);

    swatch.AssertCellVisible(11);
    // Only as far as needed: the third row ends at 58, and 58 - 40 = 18 brings its bottom edge to
    // the window's.
    EXPECT_EQ(swatch.GetScrollOffset(), 18);
    swatch.UpdateWindow();
    EXPECT_EQ(Cell(11)->draws, 1);
    // The third row's top is 40 in the content, less the offset of 18: 22.
    EXPECT_EQ(Cell(11)->drawnAt, CRect(20, 22, 38, 40));
    // Window y 25 is content y 43, inside the third row, and x 25 is in its second column.
    EXPECT_EQ(swatch.HitTest(CPoint(25, 25)), 11) << "hit testing follows the scrolling";

    // A positive delta scrolls up; from 18 the offset must stop at 0 and not turn negative.
    swatch.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(swatch.GetScrollOffset(), 0) << "scrolling stops at the top";
}

TEST_F(Swatches, EachCellGivesItsOwnTooltip)
{
    Make(4);
    CString text;
    EXPECT_TRUE(swatch.GetToolTipAt(CPoint(5, 5), text));
    EXPECT_EQ(text, CString(u"Cell 0"));
    EXPECT_FALSE(swatch.GetToolTipAt(CPoint(25, 5), text)) << "cell 1 has no tip";
    EXPECT_FALSE(swatch.GetToolTipAt(CPoint(19, 5), text)) << "a gap has none";

}

// Reads the text its tooltip would show now.
class TipSwatch : public OUISwatchWnd {
public:
    // The text is fetched through the tooltip control, so the way from the last mouse position to
    // the cell's tip is tested, and not just GetToolTipAt.
    CString TipText()
    {
        CString text;
        m_toolTip.GetText(text, this, 0);
        return text;
    }
};

TEST(SwatchTips, TheTipAsksForTheTextOfTheCellUnderTheMouse)
{
    NotifyLog parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                nullptr));
    TipSwatch swatch;
    OUISwatchWnd::tagCreateAppearance appearance;
    appearance.cellSize = CSize(18, 18);
    ASSERT_TRUE(swatch.Create(&parent, CRect(0, 0, 100, 40), appearance, SwatchId));
    swatch.AddCell(-1, new CountingCell(u"First"));
    swatch.AddCell(-1, new CountingCell());
    struct Case {
        CPoint point;
        const char16_t* text;
    };
    // In turn a cell with a tip, a cell without one, the gap between them, and a place in the
    // second row where there is no cell. The last three must clear the text left from the first.
    for (const Case c : {Case{{5, 5}, u"First"}, Case{{25, 5}, u""}, Case{{19, 5}, u""}, Case{{90, 30}, u""}}) {
        // The move comes first because the tip is asked for without a point and has to go by where
        // the mouse last was.
        swatch.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.point.x, c.point.y));
        EXPECT_EQ(swatch.TipText(), CString(c.text)) << c.point.x << "," << c.point.y;
    }
    swatch.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
