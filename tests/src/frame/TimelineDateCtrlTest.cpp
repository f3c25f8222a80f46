// The date navigator over a Date view of the test's own: years, months and days in date order,
// the count squares, removals and moves of items, the layout of a narrow pane, expanding and
// collapsing, selection by pointer and keys, the wheel and the tooltips.
#include <gtest/gtest.h>

#include <QCursor>

#include <memory>
#include <vector>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "src/document/CmdStack.h"
#include "src/frame/trees/TimelineDateCtrl.h"
#include "src/views/timeline/TimelineMode.h"
#include "tests/src/views/SectionedModeFixture.h"

namespace {

using ViewTests::ItemFacts;

// The time is noon while Day and Month look entries up by midnight dates, so a match has to rest
// on the calendar day and not on the hour.
ItemFacts On(int year, int month, int day)
{
    return ItemFacts{.date = COleDateTime(year, month, day, 12, 0, 0)};
}

// Makes equal facts, so Many(10, On(2009, 3, 5)) puts ten items on one day. The count must not be
// negative, since the cast to size_t would turn it into a huge size.
std::vector<ItemFacts> Many(int count, ItemFacts facts)
{
    return std::vector<ItemFacts>(static_cast<size_t>(count), facts);
}

// Flattens the groups in the order given; an empty group adds nothing. Items keep their group's
// order, so the album sees them as the test wrote them.
std::vector<ItemFacts> Join(std::vector<std::vector<ItemFacts>> groups)
{
    std::vector<ItemFacts> all;
    for (auto& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

// Turns entries into text, so one EXPECT_EQ checks names, number and order together and prints
// both lists when they differ. A null entry becomes "(none)" and shows as a mismatch instead of
// ending the run.
std::vector<CString> Labels(const std::vector<TimelineDateCtrlItem*>& entries)
{
    std::vector<CString> labels;
    for (TimelineDateCtrlItem* entry : entries)
        labels.push_back(entry != nullptr ? entry->GetLabel() : CString(u"(none)"));
    return labels;
}

// SetUp makes the windows but not the navigator: ShowNavigator does that, so a test picks its
// items and pane size first. Until then m_navigator is null, and the helpers that go through it
// must not be called.
class TimelineDateCtrlTest : public ViewTests::SectionedModeTest<TimelineMode, ViewModeId::Timeline> {
protected:
    void SetUp() override
    {
        SectionedModeTest::SetUp();
        m_app.AttachCurrentThread();
        // A failed ASSERT leaves SetUp at once. googletest then skips the test body but still runs
        // TearDown, which therefore has to cope with a navigator that was never made.
        ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), u"Main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                                    nullptr));
        // The pane lies over the album view, so the pointer over it finds the navigator.
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), u"Pane", WS_POPUP | WS_VISIBLE, 0, 0, 700, 900,
                                    nullptr, nullptr));
        m_app.m_pMainWnd = &m_main;
    }
    void TearDown() override
    {
        // A test can end between pressing the button with SetKeyDown and letting it go, for
        // instance at a fatal assertion. Releasing it here keeps the held state from reaching the
        // next test.
        SetKeyDown(VK_LBUTTON, false);
        // Both checks are needed: the pointer is null when ShowNavigator never ran, and the object
        // can outlive its window. The child goes before m_pane, its parent, is destroyed below.
        if (m_navigator && m_navigator->GetSafeHwnd() != nullptr)
            m_navigator->DestroyWindow();
        m_navigator.reset();
        m_app.m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        m_pane.DestroyWindow();
        SectionedModeTest::TearDown();
    }

    // The Date view over the items and the navigator beside it, filled from the view.
    CPtrArray ShowNavigator(const std::vector<ItemFacts>& items, CSize size = CSize(300, 400))
    {
        // The items go into the album and the view is shown before the navigator exists, because
        // FillFromActiveMode takes its entries from the view. The returned array follows the order
        // of the items, so a test can name an item by its index.
        const CPtrArray added = AddAlbum(items);
        Shown();
        m_navigator = std::make_unique<TimelineDateCtrl>();
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and
        // this method returns an array.
        EXPECT_TRUE(m_navigator->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, size.cx, size.cy}, &m_pane,
                                        TimelineDateCtrl::ControlId));
        m_navigator->FillFromActiveMode();
        ViewTests::Pump();
        return added;
    }
    // Reads the years by index and does not sort them, so the order a test compares is the
    // navigator's own.
    std::vector<TimelineDateCtrlItem*> Years() const
    {
        std::vector<TimelineDateCtrlItem*> years;
        for (int i = 0; i < m_navigator->GetYearCount(); ++i)
            years.push_back(m_navigator->GetYear(i));
        return years;
    }
    // Works for a year's months and for a month's days. A null entry gives an empty list, so
    // Children(Month(2011, 2)) on a missing month fails the comparison without a crash.
    static std::vector<TimelineDateCtrlItem*> Children(TimelineDateCtrlItem* entry)
    {
        std::vector<TimelineDateCtrlItem*> children;
        for (int i = 0; entry != nullptr && i < entry->GetChildCount(); ++i)
            children.push_back(entry->GetChild(i));
        return children;
    }
    // Goes down level by level: Day(2009, 3, 5) finds year 2009, then the month by 1 March 2009,
    // then the day by 5 March. A gap at any level gives null, which tests use to show that an
    // entry is gone.
    TimelineDateCtrlItem* Day(int year, int month, int day) const
    {
        TimelineDateCtrlItem* y = m_navigator->FindYear(year);
        TimelineDateCtrlItem* m = y != nullptr ? y->FindChild(COleDateTime(year, month, 1, 0, 0, 0)) : nullptr;
        return m != nullptr ? m->FindChild(COleDateTime(year, month, day, 0, 0, 0)) : nullptr;
    }
    TimelineDateCtrlItem* Month(int year, int month) const
    {
        TimelineDateCtrlItem* y = m_navigator->FindYear(year);
        return y != nullptr ? y->FindChild(COleDateTime(year, month, 1, 0, 0, 0)) : nullptr;
    }
    // The part method gives a rectangle relative to the row, and the row's own rectangle is in
    // content coordinates. It is therefore turned into client coordinates first and then added as
    // an offset. The entry has to be shown: a row under a collapsed parent has an empty rectangle,
    // and the point would mean nothing.
    CPoint PartCentre(TimelineDateCtrlItem* entry, void (TimelineDateCtrl::*part)(TimelineDateCtrlItem*, CRect&) const)
    {
        CRect rect;
        (m_navigator.get()->*part)(entry, rect);
        const CRect row = m_navigator->LogicalToClient(entry->GetRect());
        rect.OffsetRect(row.left, row.top);
        return rect.CenterPoint();
    }
    // Builds a message as the input queue would carry it: client point in lParam, screen point in
    // pt, the test's own clock in time. The flags become wParam, so they hold button flags for the
    // mouse and the virtual key for WM_KEYDOWN. The pump at the end means the effects can be
    // checked as soon as this returns.
    void NavigatorInput(UINT message, CPoint client, WPARAM flags = 0)
    {
        MSG msg{};
        msg.hwnd = m_navigator->GetSafeHwnd();
        msg.message = message;
        msg.wParam = flags;
        msg.lParam = message == WM_KEYDOWN ? 0 : MAKELPARAM(client.x, client.y);
        msg.time = static_cast<DWORD>(m_now);
        POINT screen = client;
        ::ClientToScreen(m_navigator->GetSafeHwnd(), &screen);
        msg.pt = screen;
        // The tracker's polls read the pointer where the input put it.
        QCursor::setPos(screen.x, screen.y);
        PostInputMessage(msg);
        ViewTests::Pump();
    }
    // One whole click at a client point. The clock then moves past the double-click time, so a
    // second ClickAt on the same spot counts as a new click and not as the second half of a double
    // click.
    void ClickAt(CPoint point)
    {
        NavigatorInput(WM_MOUSEMOVE, point);
        NavigatorInput(WM_LBUTTONDOWN, point, MK_LBUTTON);
        NavigatorInput(WM_LBUTTONUP, point);
        Advance(GetDoubleClickTime() + 1);
    }
    // The key travels in the flags argument. The point is not sent, as lParam is 0 for a key, but
    // the cursor still moves to the navigator's top left corner, so a test that needs a hover must
    // move the pointer again.
    void Key(UINT key)
    {
        NavigatorInput(WM_KEYDOWN, CPoint(0, 0), key);
    }
    // How many of the entry's squares the last paint filled.
    int FilledSquaresPainted(TimelineDateCtrlItem* entry)
    {
        // Paints first and then reads the back buffer, so the result reflects the entry's present
        // state. The bar is relative to its row and needs the same shift to client coordinates as
        // in PartCentre.
        CRect bar;
        m_navigator->GetBarRect(entry, bar);
        const CRect row = m_navigator->LogicalToClient(entry->GetRect());
        bar.OffsetRect(row.left, row.top);
        m_navigator->PaintInto(CRect(0, 0, 700, 900));
        LtUserMemBitmap* buffer = m_navigator->GetBackBuffer();
        // RGB leaves the top byte zero, so that byte is masked off the colour before the two are
        // compared.
        const COLORREF fill = m_navigator->GetFilledColour() & 0xFFFFFF;
        int filled = 0;
        for (int i = 0; i < m_navigator->GetSquareCount(); ++i) {
            // Samples one pixel per square, one in from its top left. Squares are 6 pixels apart
            // and a pixel takes 3 bytes, so square 2 is read at bar.left + 13. The bytes lie blue,
            // green, red, hence the reversed indexes below. A change to the spacing or the pixel
            // format has to be made here too.
            const BYTE* pixel = buffer->GetScanLine(bar.top + 1) + (bar.left + i * 6 + 1) * 3;
            if (RGB(pixel[2], pixel[1], pixel[0]) == fill)
                ++filled;
        }
        return filled;
    }

    CWinApp m_app{u"Lumivault"};
    CWnd m_main;
    CWnd m_pane;
    // Declared after m_pane, so it is destroyed before its parent window object even if TearDown
    // did not reset it.
    std::unique_ptr<TimelineDateCtrl> m_navigator;
};

// Two years in either order: the second comes in through AddItems after the first is shown.
class TimelineDateCtrlOrderTest : public TimelineDateCtrlTest, public ::testing::WithParamInterface<bool> {};

// With the parameter false the 2009 items come first and 2011 has to go after them; with true 2009
// has to be put in front of a year already there. The expected lists are the same for both runs.
TEST_P(TimelineDateCtrlOrderTest, YearsAndTheirMonthsComeInDateOrderWhateverTheOrderTheyCameIn)
{
    // Within each batch the later date comes first too, so months that were merely appended would
    // come out as July, February.
    const std::vector<ItemFacts> late = {On(2011, 7, 1), On(2011, 2, 9)};
    const std::vector<ItemFacts> early = {On(2009, 12, 24), On(2009, 1, 3)};
    const bool lateFirst = GetParam();
    ShowNavigator(lateFirst ? late : early);
    m_navigator->AddItems(AddAlbum(lateFirst ? early : late));
    EXPECT_EQ(Labels(Years()), (std::vector<CString>{u"2009", u"2011"}));
    EXPECT_EQ(Labels(Children(m_navigator->FindYear(2009))), (std::vector<CString>{u"January", u"December"}));
    EXPECT_EQ(Labels(Children(m_navigator->FindYear(2011))), (std::vector<CString>{u"February", u"July"}));
    EXPECT_EQ(Labels(Children(Month(2011, 2))), std::vector<CString>{u"09"});
    // A year's count covers all its months: one item in February and one in July make 2.
    EXPECT_EQ(m_navigator->FindYear(2011)->GetCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, TimelineDateCtrlOrderTest, ::testing::Bool());

TEST_F(TimelineDateCtrlTest, SquaresShowTheShareOfTheParentRoundedHalfToEvenAndAtLeastOne)
{
    struct Case {
        int squares, count, total, filled;
    };
    // The share is squares * count / total. 5 * 10 / 40 is 1.25 and gives 1; 5 * 30 / 40 is 3.75
    // and gives 4. The halves go to the even number: 5 * 1 / 2 is 2.5 and gives 2, while 3 * 1 / 2
    // is 1.5 and also gives 2. 5 * 1 / 300 would round to 0 but is raised to 1, because the entry
    // does hold an item. No items, no total or no squares give 0.
    for (const Case& c : {Case{5, 10, 40, 1}, Case{5, 30, 40, 4}, Case{5, 1, 300, 1}, Case{4, 0, 10, 0},
                          Case{4, 3, 0, 0}, Case{5, 1, 2, 2}, Case{3, 1, 2, 2}, Case{4, 12, 12, 4}, Case{0, 3, 4, 0}})
        EXPECT_EQ(TimelineDateCtrl::FilledSquares(c.squares, c.count, c.total), c.filled)
            << c.squares << " squares, " << c.count << " of " << c.total;

    // A pane wide enough for five squares: a year of 10 items in a 40-item album fills one.
    ShowNavigator(Join({Many(10, On(2009, 3, 5)), Many(30, On(2010, 6, 1))}), CSize(96, 300));
    // Fatal, because the painted counts below hold for five squares: 1.25 gives 1 for 2009 and
    // 3.75 gives 4 for 2010.
    ASSERT_EQ(m_navigator->GetSquareCount(), 5);
    EXPECT_EQ(FilledSquaresPainted(m_navigator->FindYear(2009)), 1);
    EXPECT_EQ(FilledSquaresPainted(m_navigator->FindYear(2010)), 4);
}

TEST_F(TimelineDateCtrlTest, RemovingADaysLastItemRemovesTheDayThenItsMonthAndYearWhenEmpty)
{
    const CPtrArray items = ShowNavigator({On(2009, 3, 5), On(2009, 3, 6), On(2009, 4, 1), On(2010, 1, 1)});
    // Opens the days as well, so that GetLastShownItem further down can be a day and not a closed
    // year.
    m_navigator->ExpandAll();
    m_navigator->SetSelectedItem(Day(2009, 3, 5));
    // Removes one item by its index in the array from ShowNavigator. That array is never
    // shortened, so the indexes keep their meaning from one removal to the next.
    const auto remove = [&](int index) {
        CPtrArray one;
        one.Add(items[index]);
        m_navigator->RemoveItems(one);
    };
    remove(0);
    EXPECT_EQ(Labels(Children(Month(2009, 3))), std::vector<CString>{u"06"});
    EXPECT_EQ(m_navigator->GetSelectedItem(), nullptr) << "the removed day's selection goes with it";
    EXPECT_EQ(m_navigator->FindYear(2009)->GetCount(), 2);
    remove(1);
    // 6 March was the month's last item, so the month goes with its day, while April keeps the
    // year alive.
    EXPECT_EQ(Month(2009, 3), nullptr);
    EXPECT_EQ(Labels(Children(m_navigator->FindYear(2009))), std::vector<CString>{u"April"});
    remove(2);
    EXPECT_EQ(Labels(Years()), std::vector<CString>{u"2010"});
    // 2010 was open before the removals and stays open, so the last shown row is its day and not
    // the year.
    EXPECT_EQ(m_navigator->GetLastShownItem(), Day(2010, 1, 1));
    // An item the navigator does not hold changes nothing; the last one empties it.
    remove(0);
    EXPECT_EQ(m_navigator->GetYearCount(), 1);
    remove(3);
    EXPECT_EQ(m_navigator->GetYearCount(), 0);
    EXPECT_EQ(m_navigator->GetLastShownItem(), nullptr);
    EXPECT_TRUE(m_navigator->GetContentExtent().IsRectEmpty());
}

TEST_F(TimelineDateCtrlTest, ADateChangeMovesTheItemOnlyWhenItsDayChanges)
{
    // Two items share the day, so it outlives the departure of one and its count can be seen to
    // drop from 2 to 1.
    const CPtrArray items = ShowNavigator({On(2009, 3, 5), On(2009, 3, 5)});
    auto* item = static_cast<AlbumItem*>(items[0]);
    // Kept to compare the pointer after the first update: the same address shows that the day's
    // entry stayed in place when just the hour changed.
    TimelineDateCtrlItem* day = Day(2009, 3, 5);
    CPtrArray one;
    one.Add(item);
    // The status is changed before the navigator hears of it, and UpdateItems gets nothing but the
    // item. The old day therefore has to come from what the navigator itself holds, not from the
    // item's date.
    item->GetStatus()->SetLocalDate(0, COleDateTime(2009, 3, 5, 23, 59, 0));
    m_navigator->UpdateItems(one);
    EXPECT_EQ(Day(2009, 3, 5), day);
    EXPECT_EQ(day->GetCount(), 2);

    item->GetStatus()->SetLocalDate(0, COleDateTime(2009, 8, 17, 8, 0, 0));
    m_navigator->UpdateItems(one);
    EXPECT_EQ(Day(2009, 3, 5)->GetCount(), 1);
    ASSERT_NE(Day(2009, 8, 17), nullptr);
    EXPECT_TRUE(Day(2009, 8, 17)->ContainsItem(item));
    EXPECT_EQ(m_navigator->FindYear(2009)->GetCount(), 2);

    item->GetStatus()->SetLocalDate(0, COleDateTime(2012, 1, 2, 8, 0, 0));
    m_navigator->UpdateItems(one);
    // August had this one item and disappears with it. 2009 remains because the other item is
    // still on 5 March.
    EXPECT_EQ(Month(2009, 8), nullptr);
    EXPECT_EQ(Labels(Years()), (std::vector<CString>{u"2009", u"2012"}));
}

TEST_F(TimelineDateCtrlTest, ANarrowPaneKeepsTheLabelAt33AndTheBarAt22)
{
    ShowNavigator({On(2009, 9, 30), On(2010, 1, 1)});
    // Label and bar together need 33 + 22 = 55 pixels, more than the first two widths. At 70 the
    // 15 pixels left are too few for the rest of the row, so that pane has to scroll as well.
    for (int width : {10, 40, 70}) {
        SCOPED_TRACE(width);
        m_navigator->MoveWindow(0, 0, width, 300);
        // Checks both states, because the widths must not depend on which rows happen to be open:
        // a closed year still reserves room for its months. The expanded pass comes last, so the
        // day has a rectangle for the comparison below.
        for (bool expanded : {false, true}) {
            if (expanded)
                m_navigator->ExpandAll();
            else
                m_navigator->CollapseAll();
            EXPECT_EQ(m_navigator->GetLabelWidth(), 33);
            EXPECT_EQ(m_navigator->GetBarWidth(), 22);
            EXPECT_EQ(m_navigator->GetSquareCount(), 4);
        }
        EXPECT_EQ(m_navigator->GetReferenceDepth(), 1) << "the month's name reaches farthest";
        // Every row ends at one right edge, wider than the pane, so the pane scrolls sideways.
        EXPECT_EQ(Day(2009, 9, 30)->GetRect().right, m_navigator->GetYear(0)->GetRect().right);
        EXPECT_NE(m_navigator->GetStyle() & WS_HSCROLL, 0u);
    }
    // A wide pane gives the label its own width and the bar the rest.
    m_navigator->MoveWindow(0, 0, 400, 300);
    EXPECT_GT(m_navigator->GetLabelWidth(), 33);
    EXPECT_EQ(m_navigator->GetLabelWidth(), Month(2009, 9)->GetLabelExtent().cx);
    // At the 6-pixel spacing that FilledSquaresPainted relies on, 40 squares take 240 of the 400
    // pixels.
    EXPECT_GT(m_navigator->GetSquareCount(), 40);
    EXPECT_EQ(m_navigator->GetStyle() & WS_HSCROLL, 0u);
}

TEST_F(TimelineDateCtrlTest, ExpandAllAlsoFlagsTheDaysAndCollapseAllClearsThem)
{
    ShowNavigator({On(2009, 3, 5), On(2009, 3, 6), On(2010, 1, 1)});
    // Two years, two months and three days: the count covers entries at each level, hidden ones
    // included.
    EXPECT_EQ(m_navigator->CountCollapsed(), 2 + 2 + 3);
    EXPECT_EQ(m_navigator->CountExpanded(), 0);
    m_navigator->ExpandAll();
    // A day has no children to show, yet it carries the flag, and the total of 7 below depends on
    // that.
    EXPECT_TRUE(Day(2009, 3, 5)->IsExpanded());
    EXPECT_EQ(m_navigator->CountCollapsed(), 0);
    EXPECT_EQ(m_navigator->CountExpanded(), 7);
    EXPECT_EQ(m_navigator->GetLastShownItem(), Day(2010, 1, 1));

    // Collapsing the year with the selected day below it selects the year, once.
    m_navigator->SetSelectedItem(Day(2009, 3, 6));
    // Drops the hints sent so far, so the check below sees what CollapseAll sends and nothing from
    // SetSelectedItem.
    m_hints.hints.clear();
    m_navigator->CollapseAll();
    EXPECT_FALSE(Day(2009, 3, 5)->IsExpanded());
    EXPECT_EQ(m_navigator->CountExpanded(), 0);
    EXPECT_EQ(m_navigator->GetSelectedItem(), m_navigator->FindYear(2009));
    // The selection passes over the month, from the day to the year, and is still announced one
    // time. A step by way of the month would show here as a second hint.
    EXPECT_EQ(SentIds(), std::vector<int>{HintTimelineDateCtrlSelection});
    EXPECT_TRUE(Day(2009, 3, 5)->GetRect().IsRectEmpty()) << "hidden rows have no place";

    // Collapsing a month that holds the selected day moves the selection to the month.
    m_navigator->Expand(m_navigator->FindYear(2009));
    m_navigator->Expand(Month(2009, 3));
    m_navigator->SetSelectedItem(Day(2009, 3, 5));
    m_navigator->Collapse(Month(2009, 3));
    EXPECT_EQ(m_navigator->GetSelectedItem(), Month(2009, 3));
}

TEST_F(TimelineDateCtrlTest, APressSelectsThroughCommandsAndOnEmptySpaceClearsTheSelection)
{
    ShowNavigator({On(2009, 3, 5), On(2010, 1, 1)});
    TimelineDateCtrlItem* year = m_navigator->FindYear(2010);
    m_hints.hints.clear();
    ClickAt(PartCentre(year, &TimelineDateCtrl::GetLabelRect));
    EXPECT_EQ(m_navigator->GetSelectedItem(), year);
    // The order matters too: the selection is announced before the request to scroll it into view.
    EXPECT_EQ(SentIds(), (std::vector<int>{HintTimelineDateCtrlSelection, HintTimelineDateCtrlEnsureVisible}));
    EXPECT_EQ(m_document.GetUndoStack()->GetCount(), 0) << "a selection is no undo step";

    // The same entry again builds nothing; the empty space below the rows clears.
    m_hints.hints.clear();
    // Uses another part of the same row, so the result also shows that bar and label stand for one
    // entry.
    ClickAt(PartCentre(year, &TimelineDateCtrl::GetBarRect));
    EXPECT_TRUE(m_hints.hints.empty());
    // Two closed years fill the top of a pane 400 pixels high, so y 300 lies below the last row.
    ClickAt(CPoint(50, 300));
    EXPECT_EQ(m_navigator->GetSelectedItem(), nullptr);
    EXPECT_EQ(SentIds(), (std::vector<int>{HintTimelineDateCtrlSelection, HintTimelineDateCtrlEnsureVisible}));
}

TEST_F(TimelineDateCtrlTest, TheExpandImageOpensOnlyWhenPressedAndReleasedOnIt)
{
    ShowNavigator({On(2009, 3, 5), On(2010, 1, 1)});
    TimelineDateCtrlItem* year = m_navigator->FindYear(2009);
    // Selects the other year first, so that a click on the image that also selected its row would
    // be noticed.
    m_navigator->SetSelectedItem(m_navigator->FindYear(2010));
    // The point can be used again after the failed try, because 2009 is the first row and stays
    // where it is.
    const CPoint image = PartCentre(year, &TimelineDateCtrl::GetExpandImageRect);
    NavigatorInput(WM_MOUSEMOVE, image);
    EXPECT_EQ(m_navigator->GetToolTipText(), CString(u"Expand"));

    // Pressed on the image, dragged off it with the button held, released on another row.
    NavigatorInput(WM_LBUTTONDOWN, image, MK_LBUTTON);
    // The flag in the message does not change the key state, so the held button is set separately
    // for code that asks for that state during the drag.
    SetKeyDown(VK_LBUTTON, true);
    const CPoint elsewhere = PartCentre(m_navigator->FindYear(2010), &TimelineDateCtrl::GetLabelRect);
    NavigatorInput(WM_MOUSEMOVE, elsewhere, MK_LBUTTON);
    SetKeyDown(VK_LBUTTON, false);
    NavigatorInput(WM_LBUTTONUP, elsewhere);
    Advance(GetDoubleClickTime() + 1);
    EXPECT_FALSE(year->IsExpanded());

    ClickAt(image);
    EXPECT_TRUE(year->IsExpanded());
    EXPECT_EQ(m_navigator->GetSelectedItem(), m_navigator->FindYear(2010)) << "the image keeps the selection";
    // The year is open now, so the pointer goes to the collapse image, and the tooltip has to
    // change with the state.
    NavigatorInput(WM_MOUSEMOVE, PartCentre(year, &TimelineDateCtrl::GetCollapseImageRect));
    EXPECT_EQ(m_navigator->GetToolTipText(), CString(u"Collapse"));
    ClickAt(PartCentre(year, &TimelineDateCtrl::GetCollapseImageRect));
    EXPECT_FALSE(year->IsExpanded());
}

TEST_F(TimelineDateCtrlTest, TheBarsTooltipCountsTheEntryAgainstItsParent)
{
    // 2009 holds 3 + 9 = 12 items and the album 12 + 4 = 16. A month is counted against its year
    // and a year against the whole album.
    ShowNavigator(Join({Many(3, On(2009, 3, 5)), Many(9, On(2009, 5, 1)), Many(4, On(2010, 1, 1))}));
    m_navigator->Expand(m_navigator->FindYear(2009));
    CRect bar;
    TimelineDateCtrlItem* march = Month(2009, 3);
    m_navigator->GetBarRect(march, bar);
    const CRect row = m_navigator->LogicalToClient(march->GetRect());
    // The whole height of the row above the bar counts as the bar.
    NavigatorInput(WM_MOUSEMOVE, CPoint(row.left + bar.CenterPoint().x, row.top + 1));
    EXPECT_EQ(m_navigator->GetToolTipText(), CString(u"3 out of 12 photo(s)"));
    NavigatorInput(WM_MOUSEMOVE, PartCentre(m_navigator->FindYear(2010), &TimelineDateCtrl::GetBarRect));
    EXPECT_EQ(m_navigator->GetToolTipText(), CString(u"4 out of 16 photo(s)"));
}

TEST_F(TimelineDateCtrlTest, KeysWalkTheShownEntries)
{
    ShowNavigator({On(2009, 3, 5), On(2009, 3, 6), On(2010, 1, 1)});
    struct Step {
        UINT key;
        const char16_t* selected;
    };
    // Right opens before it moves, Left closes before it moves; Down past the end stays on the
    // last year.
    const std::vector<Step> steps = {
        {VK_DOWN, u"2009"}, {VK_RIGHT, u"2009"}, {VK_RIGHT, u"March"}, {VK_RIGHT, u"March"}, {VK_DOWN, u"05"},
        {VK_RIGHT, u"06"},  {VK_LEFT, u"05"},    {VK_UP, u"March"},    {VK_DOWN, u"05"},    {VK_END, u"2010"},
        {VK_DOWN, u"2010"}, {VK_UP, u"06"},      {VK_HOME, u"2009"},   {VK_LEFT, u"2009"},  {VK_DOWN, u"2010"},
    };
    // Each step starts where the one before it ended, so the first failure is the one to look at.
    // A day has nothing to open, so Right on 05 goes on to 06. Up from 2010 reaches 06 because
    // 2009 and March are still open. After Left closes 2009, Down goes straight to 2010.
    for (const Step& step : steps) {
        Key(step.key);
        TimelineDateCtrlItem* selected = m_navigator->GetSelectedItem();
        EXPECT_EQ(selected != nullptr ? selected->GetLabel() : CString(u"(none)"), CString(step.selected)) << step.key;
    }
    EXPECT_FALSE(m_navigator->FindYear(2009)->IsExpanded()) << "Left on the open year closed it";
}

TEST_F(TimelineDateCtrlTest, SmallWheelTurnsAddUpAndScrollingToTheBottomShowsTheLastRowWhole)
{
    // 28 days with their month and year make 30 rows once expanded, far more than a pane 100
    // pixels high can show.
    std::vector<ItemFacts> items;
    for (int day = 1; day <= 28; ++day)
        items.push_back(On(2009, 2, day));
    ShowNavigator(items, CSize(300, 100));
    m_navigator->ExpandAll();
    ASSERT_NE(m_navigator->GetStyle() & WS_VSCROLL, 0u);
    struct Case {
        short delta;
        int position;
    };
    // A full notch is 120 and moves one row of 23 pixels, so -240 gives 46. The first -60 is kept
    // and the second completes the notch, giving 69. Near the end -60 is followed by 60 and 60:
    // the turn drops the kept half, so the two add up to a notch and reach 23. Had they cancelled
    // out, the position would stay at 46.
    for (const Case& c : {Case{-240, 46}, Case{-60, 46}, Case{-60, 69}, Case{120, 46}, Case{-60, 46}, Case{60, 46},
                          Case{60, 23}})
        if (::IsWindow(m_navigator->GetSafeHwnd())) {
            // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages here, so
            // the point inside the navigator is converted first.
            CPoint screen(50, 50);
            m_navigator->ClientToScreen(&screen);
            m_navigator->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)),
                                     MAKELPARAM(screen.x, screen.y));
            EXPECT_EQ(GetScrollPos(m_navigator->GetSafeHwnd(), SB_VERT), c.position) << c.delta;
        }
    m_navigator->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    CRect client;
    m_navigator->GetClientRect(&client);
    const CRect last = m_navigator->LogicalToClient(m_navigator->GetLastShownItem()->GetRect());
    // Equal bottoms mean the scroll range ends exactly at the last row: it is neither cut off nor
    // followed by a gap.
    EXPECT_EQ(last.bottom, client.bottom);
    // Scrolling a hidden row into view brings its top to the top.
    m_navigator->EnsureVisible(m_navigator->GetYear(0));
    EXPECT_EQ(GetScrollPos(m_navigator->GetSafeHwnd(), SB_VERT), 0);
}

} // namespace
