// The event dialog: the day-rule sentences it words from the date, the ordinal suffixes, what a
// new event opens with, how the repeat controls follow the choices, and the commands the month
// view's target builds from it: one step for a new or a changed event, none for an unchanged OK.
#include "tests/src/frame/EventsPaneFixture.h"

#include "platform/uihost/controls/ListControls.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"

namespace EventsTests {
namespace {

const bool g_qt = TestSupport::UseQtHost();
using Dialog = ScriptedDialog<EventDlg>;

class EventDlgTest : public EventsPaneTest {
protected:
    static bool Enabled(Dialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool ForeverEnabled(Dialog& d)
    {
        ThemeBtn* button = d.GetForeverBar()->ThemeBtnBar::GetButton(EventDlg::ForeverButtonId);
        return (button->GetState() & ThemeBtn::StateDisabled) == 0;
    }
    static void Click(Dialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    static void ChoosePeriod(Dialog& d, int index)
    {
        d.GetDlgItem(IDC_EVENT_PERIOD)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EVENT_PERIOD, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_EVENT_PERIOD)->GetSafeHwnd()));
    }
    static void ChooseDate(Dialog& d, const COleDateTime& date)
    {
        auto* picker = static_cast<CDateTimeCtrl*>(d.GetDlgItem(IDC_EVENT_DATE));
        picker->SetTime(date);
        NMHDR header{picker->GetSafeHwnd(), IDC_EVENT_DATE, static_cast<UINT>(DTN_DATETIMECHANGE)};
        d.SendMessage(WM_NOTIFY, IDC_EVENT_DATE, reinterpret_cast<LPARAM>(&header));
    }
    static std::vector<bool> Shown(Dialog& d, std::initializer_list<int> ids)
    {
        std::vector<bool> shown;
        for (int id : ids)
            shown.push_back(d.ControlShown(id));
        return shown;
    }
};

TEST_F(EventDlgTest, TheDayRulesAreWordedFromTheDate)
{
    struct Case {
        COleDateTime date;
        int kind;
        const char16_t* sameDay;
        const char16_t* sameWeekday;
    };
    const Case cases[] = {
        {Day(2009, 2, 10), Monthly, u"on the 10th day", u"on the 2nd Tuesday"},
        {Day(2009, 2, 24), Monthly, u"on the 24th day", u"on the Last Tuesday"},
        {Day(2010, 3, 9), Yearly, u"on the 9th day of March", u"on the 2nd Tuesday of March"},
        {Day(2009, 3, 24), Monthly, u"on the 24th day", u"on the 4th Tuesday"},
        {Day(2009, 3, 25), Monthly, u"on the 25th day", u"on the Last Wednesday"},
        {Day(2010, 3, 30), Monthly, u"on the 30th day", u"on the Last Tuesday"},
        {Day(2010, 3, 1), Yearly, u"on the 1st day of March", u"on the 1st Monday of March"},
        {Day(2010, 3, 1), Daily, u"", u""},
    };
    for (const Case& c : cases) {
        CString sameDay, sameWeekday;
        EventDlg::GetDayRuleTexts(c.date, c.kind, sameDay, sameWeekday);
        EXPECT_EQ(sameDay, CString(c.sameDay)) << c.date.Format(u"%Y-%m-%d").ToUtf8();
        EXPECT_EQ(sameWeekday, CString(c.sameWeekday)) << c.date.Format(u"%Y-%m-%d").ToUtf8();
    }
}

TEST_F(EventDlgTest, OrdinalSuffixesTakeThForTheTeens)
{
    const std::pair<long, const char16_t*> cases[] = {
        {1, u"st"},  {2, u"nd"},  {3, u"rd"},  {4, u"th"},  {11, u"th"}, {12, u"th"}, {13, u"th"},
        {21, u"st"}, {22, u"nd"}, {23, u"rd"}, {24, u"th"}, {30, u"th"}, {31, u"st"},
    };
    for (const auto& [number, suffix] : cases)
        EXPECT_EQ(EventDlg::GetOrdinalSuffix(number), CString(suffix)) << number;
}

TEST_F(EventDlgTest, ANewEventOpensYearlyWithoutRepeatAndTheControlsFollowTheChoices)
{
    Dialog dialog;
    dialog.press = IDOK;
    std::vector<CString> texts;
    std::vector<bool> off, on, daily, monthly, endless, back;
    dialog.step = [&](Dialog& d) {
        for (int id : {IDC_EVENT_DESCRIPTION, IDC_EVENT_PERIOD, IDC_EVENT_COUNT, IDC_EVENT_SAME_DAY,
                       IDC_EVENT_SAME_WEEKDAY, IDC_EVENT_UNIT})
            texts.push_back(d.ControlText(id));
        off = {Enabled(d, IDC_EVENT_PERIOD), Enabled(d, IDC_EVENT_COUNT), Enabled(d, IDC_EVENT_SAME_DAY),
               ForeverEnabled(d), d.IsDlgButtonChecked(IDC_EVENT_REPEAT) != 0};
        d.CheckDlgButton(IDC_EVENT_REPEAT, BST_CHECKED);
        Click(d, IDC_EVENT_REPEAT);
        on = {Enabled(d, IDC_EVENT_PERIOD), Enabled(d, IDC_EVENT_COUNT), Enabled(d, IDC_EVENT_SAME_DAY),
              ForeverEnabled(d)};
        ChoosePeriod(d, 0);
        daily = Shown(d, {IDC_EVENT_SAME_DAY, IDC_EVENT_SAME_WEEKDAY});
        texts.push_back(d.ControlText(IDC_EVENT_UNIT));
        ChoosePeriod(d, 1);
        monthly = Shown(d, {IDC_EVENT_SAME_DAY, IDC_EVENT_SAME_WEEKDAY});
        texts.push_back(d.ControlText(IDC_EVENT_SAME_WEEKDAY));
        Click(d, EventDlg::ForeverButtonId);
        endless = Shown(d, {IDC_EVENT_FOR, IDC_EVENT_EVERY, IDC_EVENT_COUNT, IDC_EVENT_COUNT_SPIN, IDC_EVENT_UNIT});
        texts.push_back(d.ControlText(IDC_EVENT_EVERY));
        Click(d, EventDlg::ForeverButtonId);
        back = Shown(d, {IDC_EVENT_FOR, IDC_EVENT_EVERY, IDC_EVENT_COUNT, IDC_EVENT_COUNT_SPIN, IDC_EVENT_UNIT});
        ChooseDate(d, Day(2009, 2, 24));
        texts.push_back(d.ControlText(IDC_EVENT_SAME_WEEKDAY));
        d.SetDlgItemText(IDC_EVENT_COUNT, u"3");
    };
    EXPECT_TRUE(AlbumMonthEventCommands::NewEvent(dialog, COleDateTime(2009, 2, 10, 15, 30, 0)));
    EXPECT_EQ(texts, (std::vector<CString>{u"Event Name", u"Yearly", u"0", u"on the 10th day of February",
                                           u"on the 2nd Tuesday of February", u"years", u"days",
                                           u"on the 2nd Tuesday", u"every month", u"on the Last Tuesday"}));
    EXPECT_EQ(off, (std::vector<bool>{false, false, false, false, false})) << "Repeat off disables the rule";
    EXPECT_EQ(on, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(daily, (std::vector<bool>{false, false})) << "a daily event has no day rule";
    EXPECT_EQ(monthly, (std::vector<bool>{true, true}));
    EXPECT_EQ(endless, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(back, (std::vector<bool>{true, false, true, true, true}));

    EXPECT_EQ(UndoSteps(), std::vector<std::u16string>{u"Add Album Event"});
    ASSERT_EQ(Events().size(), 1u);
    AlbumEvent* added = Events()[0];
    EXPECT_EQ(added->GetName(), CString(u"Event Name"));
    EXPECT_EQ(added->GetDate(), Day(2009, 2, 24));
    EXPECT_EQ(added->GetFrequency(), Monthly);
    EXPECT_TRUE(added->GetRepeat());
    EXPECT_EQ(added->GetDuration(), 3);
    EXPECT_FALSE(added->GetForever());
    EXPECT_TRUE(added->IsUser());
}

TEST_F(EventDlgTest, AnUnchangedOkBuildsNothingAndAChangeIsOneStep)
{
    AlbumEvent* event = AddEvent({u"Birthday", Day(2009, 2, 10), Monthly, TRUE, FALSE, 5});
    AlbumItemEventsListCtrl list;
    AlbumItemEventsListCtrlItem item;
    item.Set(&list, event, event->GetDate());

    Dialog unchanged;
    CString weekday;
    unchanged.step = [&](Dialog& d) { weekday = d.ControlText(IDC_EVENT_SAME_WEEKDAY); };
    EXPECT_FALSE(AlbumMonthEventCommands::EditEvent(unchanged, &item));
    EXPECT_EQ(unchanged.openings, 1);
    EXPECT_EQ(weekday, CString(u"on the 2nd Tuesday"));
    EXPECT_EQ(unchanged.IsDlgButtonChecked(IDC_EVENT_SAME_WEEKDAY), 0u) << "the window is gone";
    EXPECT_TRUE(UndoSteps().empty());

    Dialog cancelled;
    cancelled.press = IDCANCEL;
    cancelled.step = [](Dialog& d) { d.SetDlgItemText(IDC_EVENT_DESCRIPTION, u"Party"); };
    EXPECT_FALSE(AlbumMonthEventCommands::EditEvent(cancelled, &item));
    EXPECT_TRUE(UndoSteps().empty());

    Dialog renamed;
    renamed.step = [](Dialog& d) { d.SetDlgItemText(IDC_EVENT_DESCRIPTION, u"Party"); };
    EXPECT_TRUE(AlbumMonthEventCommands::EditEvent(renamed, &item));
    EXPECT_EQ(UndoSteps(), std::vector<std::u16string>{u"Modify Event"});
    EXPECT_EQ(event->GetName(), CString(u"Party"));
    EXPECT_EQ(event->GetDuration(), 5);
    EXPECT_FALSE(event->GetLiteral()) << "the weekday rule is kept";

    AlbumEvent* holiday = AddEvent({u"New Year", Day(2009, 1, 1), Yearly, TRUE, TRUE, 1, TRUE, FALSE});
    AlbumItemEventsListCtrlItem holidayItem;
    holidayItem.Set(&list, holiday, holiday->GetDate());
    Dialog never;
    EXPECT_FALSE(AlbumMonthEventCommands::EditEvent(never, &holidayItem));
    EXPECT_EQ(never.openings, 0) << "a holiday is not edited";
    EXPECT_FALSE(AlbumMonthEventCommands::EditEvent(never, nullptr));
}

} // namespace
} // namespace EventsTests
