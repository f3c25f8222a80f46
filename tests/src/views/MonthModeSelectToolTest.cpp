// The calendars' select tools over a small album of their own: what lies under the pointer, a
// click's selection held back on the selected day, the wheel, Delete through the undo stack, the
// banner's arrows and photo-date menus, the period steps at the calendar's ends and the tooltips;
// and the Date view beside the calendar following its days.
#include "tests/src/views/SectionedModeFixture.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/menus/Menu.h"
#include "src/document/CmdStack.h"
#include "src/views/BaseView.h"
#include "src/views/commands/CmdMonthModeState.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/settings/CurrentUser.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeContentHelper.h"
#include "src/views/month/MonthModeDateBanner.h"
#include "src/views/month/MonthModeLayout.h"
#include "src/views/month/YearMode.h"
#include "src/views/timeline/TimelineDateMode.h"
#include "src/views/tools/MonthModeHitTestTracker.h"
#include "src/views/tools/MonthModeSelectTool.h"

#include <set>

namespace ViewTests {
namespace {

// The initialiser is what matters here: it runs with the program's statics, ahead of any test
// body.
const bool g_qt = TestSupport::UseQtHost();

// The hour defaults to noon, so a date made here never equals the midnight that starts a period.
// The step tests rely on that to tell a date returned untouched from one moved to the first of a
// month.
COleDateTime Day(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

// Shared by the month and the year calendar. The base class depends on the template parameters, so
// its members have to be reached through this-> or they would not be looked up there.
template <class Mode, int Id>
class CalendarToolTest : public SectionedModeTest<Mode, Id> {
protected:
    using Base = SectionedModeTest<Mode, Id>;
    void SetUp() override
    {
        Base::SetUp();
        // From here on the document reports its hints to the recorder. This comes after the base
        // set-up, so a test that wants only the hints of one step clears the list itself first.
        this->m_document.SetHintFrame(&m_sent);
    }
    void TearDown() override
    {
        // The recorder is a member of this fixture, so the document lets go of it before the base
        // class takes its own state down.
        this->m_document.SetHintFrame(nullptr);
        Base::TearDown();
    }
    // The date goes into the user's settings before the mode is shown, so that the calendar opens
    // with that day selected. The result can be null, which is why the tests assert on it before
    // using it.
    Mode* ShowDate(const COleDateTime& date, CSize size = CSize(800, 600))
    {
        this->m_document.GetUser()->SetMonthModeDate(date);
        this->Resize(size.cx, size.cy);
        Mode* mode = this->Shown();
        Pump();
        return mode;
    }
    // Gives null when the active tool is of another type; the mode itself must not be null.
    static MonthModeSelectTool* Tool(MonthMode* mode) { return dynamic_cast<MonthModeSelectTool*>(mode->GetActiveTool()); }
    // The centre of a day's cell, or of its number band, in the view.
    static CPoint DayPoint(MonthMode* mode, const COleDateTime& date, bool band = false)
    {
        // The date has to lie in a month that is on show, as the day found is used without a
        // check. A day's rectangle is relative to its month and the month's to the mode, so the
        // two offsets are added before the conversion to view coordinates.
        MonthModeItemDay* day = mode->FindDayOfDate(date);
        MonthModeItem* month = day->GetMonth();
        CRect monthRect, dayRect;
        mode->GetLayout()->GetMonthRect(mode->GetMonthIndex(month), monthRect);
        month->GetLayout()->GetDayRect(month->GetDayIndex(day), dayRect);
        dayRect.OffsetRect(monthRect.left, monthRect.top);
        mode->ModeToClientRect(dayRect);
        if (band) {
            // The band is given relative to the day's own cell, so its centre is added to the
            // corner that has already been converted.
            const CRect strip = day->GetLayout()->GetBandRect();
            return CPoint(dayRect.left + strip.CenterPoint().x, dayRect.top + strip.CenterPoint().y);
        }
        // Without the band, the point is three pixels in from the cell's bottom left corner, which
        // keeps it clear of the number band. A cell from (100, 200) to (140, 230) gives (103,
        // 227).
        return CPoint(dayRect.left + 3, dayRect.bottom - 3);
    }
    // The banner's rectangles in the view.
    static CRect BannerRect(MonthMode* mode, const CRect& inBanner)
    {
        // Only the banner as a whole is converted; the inner rectangle is then shifted by the
        // banner's converted corner, since it is measured from there.
        CRect banner = mode->GetLayout()->GetBannerRect();
        mode->ModeToClientRect(banner);
        CRect rect = inBanner;
        rect.OffsetRect(banner.left, banner.top);
        return rect;
    }
    // The pointer is moved first because the tool answers for the last position it was told of.
    // The tracker's day and heading afterwards belong to the same point, so read them before the
    // next call.
    int HitAt(MonthMode* mode, CPoint point)
    {
        this->MoveOnly(point);
        return Tool(mode)->HitTest();
    }
    // Counts over everything recorded since the list was last cleared, so an expected number only
    // means something after a clear.
    int Count(int hintId) const
    {
        int n = 0;
        for (const auto& hint : m_sent.hints)
            n += hint.id == hintId ? 1 : 0;
        return n;
    }

    TestSupport::RecordingHintFrame<TestSupport::RecordedHint> m_sent;
};

using MonthToolTest = CalendarToolTest<MonthMode, ViewModeId::Month>;
using YearToolTest = CalendarToolTest<YearMode, ViewModeId::Year>;

TEST_F(MonthToolTest, TheTrackerFindsTheDayItsBandTheBannerArrowsAndItsPeriods)
{
    // The photo is on the 10th, so the 17th that is probed below is an empty day and must still be
    // hit as a day.
    AddAlbum({{Day(2009, 2, 10)}});
    MonthMode* mode = ShowDate(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    MonthModeSelectTool* tool = Tool(mode);
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->GetTracker(), nullptr);
    EXPECT_EQ(HitAt(mode, DayPoint(mode, Day(2009, 2, 17))), HitDay);
    EXPECT_EQ(tool->GetTracker()->GetDay(), mode->FindDayOfDate(Day(2009, 2, 17)));
    EXPECT_EQ(HitAt(mode, DayPoint(mode, Day(2009, 2, 17), true)), HitDayHeader);
    // A blank cell of the grid is the month, not a day.
    MonthModeItem* february = mode->GetMonth(0);
    CRect monthRect, blank;
    mode->GetLayout()->GetMonthRect(0, monthRect);
    // Cell 0 has to lie before the 1st for this check. 1 February 2009 was a Sunday, so it depends
    // on the grid not starting its weeks on that day.
    february->GetLayout()->GetDayRect(0, blank);
    blank.OffsetRect(monthRect.left, monthRect.top);
    mode->ModeToClientRect(blank);
    EXPECT_EQ(HitAt(mode, blank.CenterPoint()), HitMonth);
    EXPECT_EQ(tool->GetTracker()->GetDay(), nullptr);
    // Each arrow's button holds the photos-beyond picture and the step arrow.
    MonthModeDateBanner* banner = mode->GetDateBanner();
    // Sets are enough, as only the presence of a result matters, not where in the button it was
    // found.
    std::set<int> left, right;
    const CRect previous = BannerRect(mode, banner->GetLayout()->GetPreviousArrow());
    const CRect next = BannerRect(mode, banner->GetLayout()->GetNextArrow());
    // One scan covers both buttons: the rows and the width come from the left one and are applied
    // to the right one from its own left edge. Every second pixel is tried.
    for (int y = previous.top; y < previous.bottom; y += 2)
        for (int x = 0; x < previous.Width(); x += 2) {
            left.insert(HitAt(mode, CPoint(previous.left + x, y)));
            right.insert(HitAt(mode, CPoint(next.left + x, y)));
        }
    EXPECT_TRUE(left.count(HitBannerEarlier) && left.count(HitBannerPrevious));
    EXPECT_TRUE(right.count(HitBannerLater) && right.count(HitBannerNext));
    // The sum is zero only if neither button ever answers with the other's step.
    EXPECT_EQ(left.count(HitBannerNext) + right.count(HitBannerPrevious), 0u);
    const CRect current = BannerRect(mode, banner->GetCurrentItem()->GetRect());
    EXPECT_EQ(HitAt(mode, current.CenterPoint()), HitBannerDate);
    EXPECT_EQ(tool->GetTracker()->GetHeading(), banner->GetCurrentItem());
}

TEST_F(MonthToolTest, APressOnTheSelectedDayReselectsAtButtonUpAndADoubleClickNever)
{
    AddAlbum({{Day(2009, 2, 10)}});
    MonthMode* mode = ShowDate(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    MonthModeSelectTool* tool = Tool(mode);
    const CPoint selected = DayPoint(mode, Day(2009, 2, 17));
    ASSERT_EQ(mode->GetSelectedDay(), mode->FindDayOfDate(Day(2009, 2, 17)));
    // Another day is selected at the press.
    m_sent.hints.clear();
    // The button stays down until after the checks, which shows that the selection belongs to the
    // press and not to the release.
    Input(WM_LBUTTONDOWN, DayPoint(mode, Day(2009, 2, 10)), MK_LBUTTON);
    Pump();
    EXPECT_EQ(mode->GetSelectedDay(), mode->FindDayOfDate(Day(2009, 2, 10)));
    EXPECT_EQ(Count(HintMonthSelectionSet), 1);
    Input(WM_LBUTTONUP, DayPoint(mode, Day(2009, 2, 10)));
    // Lets the double-click time run out, so that the next press on this day counts as a fresh
    // click and not as a second one.
    Advance(GetDoubleClickTime() + 1);
    ASSERT_EQ(mode->GetSelectedDay(), mode->FindDayOfDate(Day(2009, 2, 10)));
    // The selected day again: nothing at the press, nor at the release until no second click
    // can come any more.
    const CPoint again = DayPoint(mode, Day(2009, 2, 10));
    m_sent.hints.clear();
    Input(WM_LBUTTONDOWN, again, MK_LBUTTON);
    Pump();
    EXPECT_TRUE(tool->IsPendingSelect());
    // The selected day does not change here, so the request to bring it into view is the sign that
    // a reselection took place.
    EXPECT_EQ(Count(HintMonthDayEnsureVisible), 0);
    Input(WM_LBUTTONUP, again);
    Advance(50);
    EXPECT_EQ(Count(HintMonthDayEnsureVisible), 0);
    // Together with the 50 before it, this takes the clock past the double-click time since the
    // release, when the held-back selection falls due.
    Advance(GetDoubleClickTime());
    EXPECT_EQ(Count(HintMonthDayEnsureVisible), 1);
    EXPECT_EQ(Count(HintMonthSelectionSet), 0) << "the same day";
    // A double click on it does not reselect, even with its second click after the first release.
    Advance(1000);
    m_sent.hints.clear();
    Input(WM_LBUTTONDOWN, again, MK_LBUTTON);
    Input(WM_LBUTTONUP, again);
    Advance(50);
    // Windows sends the second press of a double click as this message in place of a button-down,
    // followed by an ordinary release.
    Input(WM_LBUTTONDBLCLK, again, MK_LBUTTON);
    Input(WM_LBUTTONUP, again);
    Advance(50);
    // Waiting out the whole interval proves that the held-back selection was dropped and not
    // merely late.
    Advance(GetDoubleClickTime() + 1);
    EXPECT_EQ(Count(HintMonthDayEnsureVisible), 0);
    (void)selected;
}

TEST_F(MonthToolTest, WheelTurnsBelowANotchAddUpPerDirection)
{
    // The view is made this small so that the month does not fit and a scroll bar appears; without
    // one there would be no position to read.
    MonthMode* mode = ShowDate(Day(2009, 2, 17), CSize(300, 250));
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(dynamic_cast<BaseView*>(m_view.get())->IsVertScrollBarVisible());
    const HWND view = m_view->GetSafeHwnd();
    const CPoint at(100, 100);
    struct Case {
        // A notch is 120 and moves one position. -240 gives 2; -60 waits and the next -60
        // completes a notch, giving 3; -119 is one short. Then 120 goes back to 2 and discards the
        // -119, since otherwise the -1 after it would complete a notch. The -1 is discarded in
        // turn, so 60 and 60 make a full notch and give 1.
        short delta;
        int position;
    } cases[] = {{-240, 2}, {-60, 2}, {-60, 3}, {-119, 3}, {120, 2}, {-1, 2}, {60, 2}, {60, 1}};
    for (const Case& c : cases) {
        Tool(mode)->OnMouseWheel(0, c.delta, at);
        EXPECT_EQ(GetScrollPos(view, SB_VERT), c.position) << c.delta;
    }
}

TEST_F(MonthToolTest, DeleteRemovesTheSelectedDaysItemsAsOneUndoStep)
{
    // Two photos on the selected day and one on the next: the deletion has to take both of the
    // first and leave the third.
    AddAlbum({{Day(2009, 2, 17, 9)}, {Day(2009, 2, 17, 18)}, {Day(2009, 2, 18)}});
    MonthMode* mode = ShowDate(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->GetSelectedDay()->GetItemCount(), 2);
    CmdStack* undo = m_document.GetUndoStack();
    const int before = undo->GetCount();
    Tool(mode)->OnKeyDown(VK_DELETE, 1, 0);
    EXPECT_EQ(m_document.GetItemCount(), 1);
    // Two items went, yet the stack grows by one, so a single undo covers them both.
    EXPECT_EQ(undo->GetCount(), before + 1);
    EXPECT_EQ(mode->FindDayOfDate(Day(2009, 2, 17))->GetItemCount(), 0);
    // A day without items deletes nothing.
    Tool(mode)->OnKeyDown(VK_BACK, 1, 0);
    // The selected day is empty by now, and the undo stack must not gain a step that would undo
    // nothing.
    EXPECT_EQ(m_document.GetItemCount(), 1);
    EXPECT_EQ(undo->GetCount(), before + 1);
}

TEST_F(MonthToolTest, TheBannerArrowsAndPageKeysStepAMonthWithinTheCalendar)
{
    MonthMode* mode = ShowDate(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    MonthModeSelectTool* tool = Tool(mode);
    // A step lands on the first of the neighbouring month at midnight, whatever the day it starts
    // from, and crosses a year's end: 5 January 2009 goes back to 1 December 2008. At either end
    // of the calendar the date comes back unchanged, noon included.
    struct Case {
        COleDateTime from;
        COleDateTime previous, next;
    } cases[] = {
        {Day(2009, 2, 17), COleDateTime(2009, 1, 1, 0, 0, 0), COleDateTime(2009, 3, 1, 0, 0, 0)},
        {Day(2009, 1, 5), COleDateTime(2008, 12, 1, 0, 0, 0), COleDateTime(2009, 2, 1, 0, 0, 0)},
        {Day(1970, 1, 1), Day(1970, 1, 1), COleDateTime(1970, 2, 1, 0, 0, 0)},
        {Day(9999, 12, 31), COleDateTime(9999, 11, 1, 0, 0, 0), Day(9999, 12, 31)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tool->GetPreviousDate(c.from), c.previous) << c.from.GetYear();
        EXPECT_EQ(tool->GetNextDate(c.from), c.next) << c.from.GetYear();
    }
    // A click on the step arrow of the left button shows January.
    const CRect previous = BannerRect(mode, mode->GetDateBanner()->GetLayout()->GetPreviousArrow());
    // A negative x means nothing has been found yet; both loops test it, so they stop at the first
    // matching pixel. The search is needed because the button also holds the picture, which gives
    // a different hit.
    CPoint arrow(-1, -1);
    for (int y = previous.top; y < previous.bottom && arrow.x < 0; ++y)
        for (int x = previous.left; x < previous.right && arrow.x < 0; ++x)
            if (HitAt(mode, CPoint(x, y)) == HitBannerPrevious)
                arrow = CPoint(x, y);
    ASSERT_GE(arrow.x, 0);
    Click(arrow);
    EXPECT_EQ(mode->GetCurrentDate(), COleDateTime(2009, 1, 1, 0, 0, 0));
    EXPECT_EQ(mode->GetDateBanner()->GetDate(), COleDateTime(2009, 1, 1, 0, 0, 0));
    // Page Down steps forward once the focus day has no neighbour that way.
    EXPECT_EQ(tool->OnNavigationKey(VK_NEXT, 1, 0), 1);
    EXPECT_EQ(mode->GetCurrentDate(), COleDateTime(2009, 2, 1, 0, 0, 0));
    // In the calendar's first January Page Up changes nothing.
    Kernel::CPtr<Cmd> first = new CmdMonthModeDate(mode, 123, FALSE, &cases[2].from);
    first->Do();
    // The date is taken after the command has run and compared as a whole below, so even a change
    // within January 1970 would show.
    const COleDateTime january = mode->GetCurrentDate();
    ASSERT_EQ(january.GetYear(), 1970);
    EXPECT_EQ(tool->OnNavigationKey(VK_PRIOR, 1, 0), 0);
    EXPECT_EQ(mode->GetCurrentDate(), january);
}

TEST_F(MonthToolTest, ThePhotoDateMenusListThePeriodsBeyondOrSayThereAreNone)
{
    // The photos are not in date order, and the one on 28 February belongs to the heading's own
    // month, so it may appear neither among the earlier nor among the later periods.
    AddAlbum({{Day(2009, 3, 2)}, {Day(2009, 3, 30)}, {Day(2009, 6, 1)}, {Day(2009, 2, 28, 18)}});
    MonthMode* mode = ShowDate(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    MonthModeSelectTool* tool = Tool(mode);
    auto texts = [](CMenu& menu) {
        std::vector<CString> all;
        for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i) {
            CString text;
            // Read by position because the line that reports no photos has the identifier 0 and
            // could not be addressed by it.
            menu.GetMenuString(i, text, MF_BYPOSITION);
            all.push_back(text);
        }
        return all;
    };
    std::vector<MonthModePhotoDatesEntry> entries;
    CMenu earlier;
    ASSERT_TRUE(tool->BuildPhotoDatesMenu(COleDateTime(2009, 2, 1, 0, 0, 0), FALSE, earlier, entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(texts(earlier), (std::vector<CString>{u"No photos have been taken before February 2009"}));
    // An identifier of 0 means that the line stands for no period to jump to.
    EXPECT_EQ(earlier.GetMenuItemID(0), 0u);
    CMenu later;
    ASSERT_TRUE(tool->BuildPhotoDatesMenu(COleDateTime(2009, 2, 1, 0, 0, 0), TRUE, later, entries));
    EXPECT_EQ(texts(later), (std::vector<CString>{u"March 2009\t2 photo(s)", u"June 2009\t1 photo(s)"}));
    // Identifiers start at 1, so the second line has 2 and belongs to entries[1], which is checked
    // below.
    EXPECT_EQ(later.GetMenuItemID(1), 2u);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].date, COleDateTime(2009, 6, 1, 0, 0, 0));
    CMenu none;
    tool->BuildPhotoDatesMenu(COleDateTime(2009, 6, 1, 0, 0, 0), TRUE, none, entries);
    EXPECT_EQ(texts(none), (std::vector<CString>{u"No photos have been taken after June 2009"}));
    // From a heading months away from the photos, the menu names the month where they begin or end.
    struct Far {
        COleDateTime heading;
        BOOL later;
        const char16_t* text;
    };
    // Looking back from September 2008, the text names February 2009, the month of the first
    // photo, and not the heading; looking forward from April 2010 it names June 2009, the month of
    // the last one.
    for (const Far& far : {Far{COleDateTime(2008, 9, 1, 0, 0, 0), FALSE, u"No photos have been taken before February 2009"},
                           Far{COleDateTime(2010, 4, 1, 0, 0, 0), TRUE, u"No photos have been taken after June 2009"}}) {
        CMenu menu;
        ASSERT_TRUE(tool->BuildPhotoDatesMenu(far.heading, far.later, menu, entries));
        EXPECT_EQ(texts(menu), (std::vector<CString>{far.text}));
    }
    // The calendar's last month has nothing after it, not even its own photos.
    AddAlbum({{Day(9999, 12, 15)}});
    CMenu last;
    tool->BuildPhotoDatesMenu(COleDateTime(9999, 12, 1, 0, 0, 0), TRUE, last, entries);
    EXPECT_EQ(texts(last), (std::vector<CString>{u"No photos have been taken after December 9999"}));
}

TEST_F(MonthToolTest, TooltipsDescribeTheDayAndThePeriodsLastDayCounts)
{
    // The times sit on both sides of the month's end. A range that stopped at the start of 28
    // February would miss the first two photos, and one that included midnight on 1 March would
    // count three.
    AddAlbum({{Day(2009, 2, 28, 9, 5, 7)}, {Day(2009, 2, 28, 18, 0, 0)}, {Day(2009, 3, 1, 0, 0, 0)}});
    MonthMode* mode = ShowDate(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    MonthModeSelectTool* tool = Tool(mode);
    const CString day = tool->GetDayToolTip(mode->FindDayOfDate(Day(2009, 2, 28)));
    // Only this part of the text is looked for, so the rest of the tooltip may differ.
    EXPECT_NE(day.Find(u"2 Photo(s) 09:05:07 - 18:00:00"), -1);
    EXPECT_EQ(tool->GetHeadingToolTip(mode->GetDateBanner()->GetCurrentItem()),
              CString(u"2 Photo(s), 0 Events, 0 Diary Entries"));
    CRect area;
    int id = 0;
    // The pointer has to be over the day first, because the rectangle and the identifier are those
    // of whatever was hit last.
    HitAt(mode, DayPoint(mode, Day(2009, 2, 28)));
    ASSERT_TRUE(tool->GetToolTipRect(&id, &area));
    EXPECT_TRUE(area.PtInRect(DayPoint(mode, Day(2009, 2, 28))));
    EXPECT_GE(id, MonthModeSelectTool::DayToolTipBase);
}

TEST_F(YearToolTest, TheYearViewStepsAYearAndItsFirstJanuaryPageUpLeavesTheCalendar)
{
    YearMode* mode = ShowDate(Day(2010, 1, 14), CSize(1000, 700));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetMonthCount(), 12);
    EXPECT_EQ(mode->GetMonth(0)->GetFirstDay(), COleDateTime(2010, 1, 1, 0, 0, 0));
    EXPECT_EQ(mode->GetMonth(11)->GetFirstDay(), COleDateTime(2010, 12, 1, 0, 0, 0));
    EXPECT_EQ(mode->GetDateBanner()->GetCurrentItem()->GetLabel()->GetText(), CString(u"2010"));
    MonthModeSelectTool* tool = Tool(mode);
    // The cast succeeds only for the year view's own tool, which makes the steps below go by
    // years.
    ASSERT_NE(dynamic_cast<YearModeSelectTool*>(tool), nullptr);
    // The first year has none before it, so the date comes back as it was given, with its day and
    // hour.
    EXPECT_EQ(tool->GetPreviousDate(Day(1970, 5, 5)), Day(1970, 5, 5));
    EXPECT_EQ(tool->GetNextDate(Day(2010, 5, 5)), COleDateTime(2011, 1, 1, 0, 0, 0));
    // From a January day Page Up has no day to go to: the view moves to the year before.
    EXPECT_EQ(tool->OnNavigationKey(VK_PRIOR, 1, 0), 1);
    EXPECT_EQ(mode->GetCurrentDate(), COleDateTime(2009, 1, 1, 0, 0, 0));
    std::vector<MonthModePhotoDatesEntry> entries;
    CMenu menu;
    // No album was added in this test, so there is no first photo to name and the text falls back
    // on the heading's year.
    tool->BuildPhotoDatesMenu(COleDateTime(2009, 1, 1, 0, 0, 0), FALSE, menu, entries);
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(u"No photos have been taken before 2009"));
}

// The Date view beside the calendar: a second album view after the main one.
class CalendarPaneTest : public MonthToolTest {
protected:
    // Call it after the calendar is shown, so that the pane joins the document as the second view.
    // The result is null if the pane ends up in another mode.
    TimelineDateMode* ShowPane()
    {
        // The constructor is replaced before the pane is given its mode, and the former one is
        // kept so that the tear-down can put it back.
        m_previousPane = SetModeConstructor(ViewModeId::TimelineDate,
                                            [] { return static_cast<AlbumViewMode*>(new QuietMode<TimelineDateMode>); });
        m_pane = std::make_unique<TestView>();
        m_document.AddView(m_pane.get());
        // The height matters to the scrolling checks: the thirty photos of one day must not leave
        // room for the next day's banner at the top.
        m_pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, RECT{0, 0, 300, 400}, &m_frame, 0xE901);
        m_pane->SetMode(ViewModeId::TimelineDate);
        Pump();
        return dynamic_cast<TimelineDateMode*>(m_pane->GetMode());
    }
    void TearDown() override
    {
        // A test may end without ever having opened the pane, and then there is neither a view to
        // remove nor a constructor to restore.
        if (m_pane) {
            // The view leaves the document before its window and the object go, so the document is
            // not left with a pointer to it. All this precedes the base tear-down, which deals
            // with the document and the frame.
            m_document.RemoveView(m_pane.get());
            m_pane->DestroyWindow();
            m_pane.reset();
            SetModeConstructor(ViewModeId::TimelineDate, m_previousPane);
        }
        MonthToolTest::TearDown();
    }
    std::unique_ptr<TestView> m_pane;
    ModeConstructor m_previousPane = nullptr;
};

TEST_F(CalendarPaneTest, TheDateViewShowsTheCalendarsMonthAndSelectingThereMovesTheCalendar)
{
    // 0: 31 January, 1-30: 3 February, 31: 20 February, 32: 1 March.
    std::vector<ItemFacts> album{{Day(2009, 1, 31, 23, 30)}};
    for (int i = 0; i < 30; ++i)
        album.push_back({Day(2009, 2, 3, 8, i)});
    album.push_back({Day(2009, 2, 20)});
    album.push_back({Day(2009, 3, 1, 0, 0)});
    AddAlbum(album);
    MonthMode* calendar = ShowDate(Day(2009, 2, 17));
    ASSERT_NE(calendar, nullptr);
    TimelineDateMode* pane = ShowPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetCalendarMode(), calendar);
    // Of the 33 photos, numbers 1 to 31 fall in February: 30 on the 3rd and one on the 20th, hence
    // two sections. The photo of 31 January at 23:30 stays out.
    ASSERT_EQ(pane->GetItemCount(), 31) << "the stored range of February";
    EXPECT_EQ(pane->GetSectionCount(), 2);
    const HWND paneWindow = m_pane->GetSafeHwnd();
    ASSERT_EQ(GetScrollPos(paneWindow, SB_VERT), 0);
    // Selecting a thumbnail selects and focuses its day in the calendar, and the calendar's
    // answer does not scroll the pane to that day's banner.
    PhotowellModeItemList chosen;
    // The pane leaves out the January photo, so its positions are one lower than the album's: item
    // 30 here is album number 31, taken on 20 February.
    chosen.Add(pane->GetItem(30));
    Kernel::CPtr<Cmd> select = new CmdPhotowellModeSelectionSet(pane, 105, chosen, TRUE, FALSE);
    select->Do();
    EXPECT_EQ(calendar->GetSelectedDay(), calendar->FindDayOfDate(Day(2009, 2, 20)));
    EXPECT_EQ(calendar->GetKeyboardFocusDay(), calendar->FindDayOfDate(Day(2009, 2, 20)));
    // The state of following must have ended by the time the command returns, or later changes
    // could be mistaken for part of the same exchange.
    EXPECT_FALSE(pane->IsFollowingCalendar());
    EXPECT_EQ(GetScrollPos(paneWindow, SB_VERT), 0);
    // A day chosen in the calendar brings its banner up in the pane.
    Tool(calendar)->SelectDay(0, calendar->FindDayOfDate(Day(2009, 2, 3)), TRUE);
    Tool(calendar)->SelectDay(0, calendar->FindDayOfDate(Day(2009, 2, 20)), TRUE);
    EXPECT_GT(GetScrollPos(paneWindow, SB_VERT), 0);
    // The calendar moving to March refilters the pane.
    const COleDateTime march(2009, 3, 1, 0, 0, 0);
    Kernel::CPtr<Cmd> move = new CmdMonthModeDate(calendar, 123, FALSE, &march);
    move->Do();
    // The photo was taken at midnight on the 1st, so the first instant of a month counts as part
    // of it.
    EXPECT_EQ(SortedOrder(pane), (std::vector<int>{32}));
}

} // namespace
} // namespace ViewTests
