// The event dialog: the day-rule sentences it words from the date, the ordinal suffixes, what a
// new event opens with, how the repeat controls follow the choices, and the values it hands
// back: exactly those it got after an unchanged OK, so its caller builds no command then.
#include "tests/src/frame/EventsPaneFixture.h"

#include "platform/uihost/controls/ListControls.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"

// Qt's loop keyword would take the name of the events' repeat-forever value.
#undef forever

namespace EventsTests {
namespace {

// Runs during static initialisation, so the Qt host is chosen before a test body opens its first
// window. The bool just gives the call a place to run; no test reads it.
const bool g_qt = TestSupport::UseQtHost();
using Dialog = ScriptedDialog<EventDlg>;

class EventDlgTest : public EventsPaneTest {
protected:
    static bool Enabled(Dialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Forever is a ThemeBtn inside a bar rather than a dialog item of its own, so its state is
    // read from the button's StateDisabled bit.
    static bool ForeverEnabled(Dialog& d)
    {
        ThemeBtn* button = d.GetForeverBar()->ThemeBtnBar::GetButton(EventDlg::ForeverButtonId);
        return (button->GetState() & ThemeBtn::StateDisabled) == 0;
    }
    // Sends the notification alone and does not touch a check mark. For a check box or radio
    // button the test must set the mark first, because a handler that reads the control would
    // otherwise see the old state.
    static void Click(Dialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    static void ChoosePeriod(Dialog& d, int index)
    {
        // CB_SETCURSEL changes the selection without sending CBN_SELCHANGE, so the notification
        // follows by hand. Without it the dialog would keep the controls of the former period.
        d.GetDlgItem(IDC_EVENT_PERIOD)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EVENT_PERIOD, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_EVENT_PERIOD)->GetSafeHwnd()));
    }
    static void ChooseDate(Dialog& d, const COleDateTime& date)
    {
        auto* picker = static_cast<CDateTimeCtrl*>(d.GetDlgItem(IDC_EVENT_DATE));
        picker->SetTime(date);
        // The message carries a bare NMHDR, not the longer date-change struct, so the handler has
        // to take the new date from the picker. That is why SetTime comes first.
        NMHDR header{picker->GetSafeHwnd(), IDC_EVENT_DATE, static_cast<UINT>(DTN_DATETIMECHANGE)};
        d.SendMessage(WM_NOTIFY, IDC_EVENT_DATE, reinterpret_cast<LPARAM>(&header));
    }
    // The result keeps the order of the ids, so each expected list is read position by position
    // against the ids at the call.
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
    // The week number comes from the day: the 10th is in the second run of seven days. "Last" wins
    // whenever a week later falls outside the month: 24 + 7 = 31 is past February's 28 days but
    // still inside March, so 24 March is the 4th Tuesday, while 25 + 7 = 32 makes 25 March the
    // Last Wednesday. Yearly adds the month, and daily has no sentence.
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
        // New strings for each case, so a sentence from the case before cannot reach the daily
        // one, which expects both to be empty.
        CString sameDay, sameWeekday;
        EventDlg::GetDayRuleTexts(c.date, c.kind, sameDay, sameWeekday);
        EXPECT_EQ(sameDay, CString(c.sameDay)) << c.date.Format(u"%Y-%m-%d").ToUtf8();
        EXPECT_EQ(sameWeekday, CString(c.sameWeekday)) << c.date.Format(u"%Y-%m-%d").ToUtf8();
    }
}

TEST_F(EventDlgTest, OrdinalSuffixesTakeThForTheTeens)
{
    // The last digit decides, except for 11 to 13: 21, 22 and 23 take st, nd and rd again, and 31
    // takes st.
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
    // Runs while the dialog is open. It records what it sees into the vectors above, and the
    // checks follow after DoModal, when the controls are no longer needed.
    dialog.step = [&](Dialog& d) {
        for (int id : {IDC_EVENT_DESCRIPTION, IDC_EVENT_PERIOD, IDC_EVENT_COUNT, IDC_EVENT_SAME_DAY,
                       IDC_EVENT_SAME_WEEKDAY, IDC_EVENT_UNIT})
            texts.push_back(d.ControlText(id));
        off = {Enabled(d, IDC_EVENT_PERIOD), Enabled(d, IDC_EVENT_COUNT), Enabled(d, IDC_EVENT_SAME_DAY),
               ForeverEnabled(d), d.IsDlgButtonChecked(IDC_EVENT_REPEAT) != 0};
        // Set the box before the click: Click sends just the notification, and the dialog has to
        // find the box checked when it handles it.
        d.CheckDlgButton(IDC_EVENT_REPEAT, BST_CHECKED);
        Click(d, IDC_EVENT_REPEAT);
        on = {Enabled(d, IDC_EVENT_PERIOD), Enabled(d, IDC_EVENT_COUNT), Enabled(d, IDC_EVENT_SAME_DAY),
              ForeverEnabled(d)};
        // Index 0 is daily and index 1 monthly. The unit text read after the daily choice has to
        // be "days" although the dialog opened with "years".
        ChoosePeriod(d, 0);
        daily = Shown(d, {IDC_EVENT_SAME_DAY, IDC_EVENT_SAME_WEEKDAY});
        texts.push_back(d.ControlText(IDC_EVENT_UNIT));
        ChoosePeriod(d, 1);
        monthly = Shown(d, {IDC_EVENT_SAME_DAY, IDC_EVENT_SAME_WEEKDAY});
        texts.push_back(d.ControlText(IDC_EVENT_SAME_WEEKDAY));
        // The forever button toggles. The first click hides the count, its spin button and the
        // unit and words the period as "every month"; the second click brings them back and hides
        // that text.
        Click(d, EventDlg::ForeverButtonId);
        endless = Shown(d, {IDC_EVENT_FOR, IDC_EVENT_EVERY, IDC_EVENT_COUNT, IDC_EVENT_COUNT_SPIN, IDC_EVENT_UNIT});
        texts.push_back(d.ControlText(IDC_EVENT_EVERY));
        Click(d, EventDlg::ForeverButtonId);
        back = Shown(d, {IDC_EVENT_FOR, IDC_EVENT_EVERY, IDC_EVENT_COUNT, IDC_EVENT_COUNT_SPIN, IDC_EVENT_UNIT});
        // The period is still monthly here, so the new date must reword the weekday sentence at
        // once, from the 2nd to the Last Tuesday and without a month name.
        ChooseDate(d, Day(2009, 2, 24));
        texts.push_back(d.ControlText(IDC_EVENT_SAME_WEEKDAY));
        d.SetDlgItemText(IDC_EVENT_COUNT, u"3");
    };
    // The other fields keep their defaults, which the dialog shows as a yearly period, a count of
    // 0 and repeat off.
    AlbumEventValues fresh;
    fresh.name = u"Event Name";
    fresh.date = Day(2009, 2, 10);
    fresh.literal = TRUE;
    dialog.SetValues(fresh);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The first six texts are the opening state, in the order of the ids in the step; the other
    // four were added after the daily, monthly, forever and date steps.
    EXPECT_EQ(texts, (std::vector<CString>{u"Event Name", u"Yearly", u"0", u"on the 10th day of February",
                                           u"on the 2nd Tuesday of February", u"years", u"days",
                                           u"on the 2nd Tuesday", u"every month", u"on the Last Tuesday"}));
    EXPECT_EQ(off, (std::vector<bool>{false, false, false, false, false})) << "Repeat off disables the rule";
    EXPECT_EQ(on, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(daily, (std::vector<bool>{false, false})) << "a daily event has no day rule";
    EXPECT_EQ(monthly, (std::vector<bool>{true, true}));
    EXPECT_EQ(endless, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(back, (std::vector<bool>{true, false, true, true, true}));

    // Every change made in the step comes back: the count text "3" as duration 3 and the second
    // forever click as FALSE. No day rule was clicked, so literal is still the TRUE that was
    // given.
    const AlbumEventValues chosen = dialog.GetValues();
    EXPECT_EQ(chosen.name, CString(u"Event Name"));
    EXPECT_EQ(chosen.date, Day(2009, 2, 24));
    EXPECT_EQ(chosen.frequency, Monthly);
    EXPECT_TRUE(chosen.repeat);
    EXPECT_TRUE(chosen.literal);
    EXPECT_EQ(chosen.duration, 3);
    EXPECT_FALSE(chosen.forever);
}

TEST_F(EventDlgTest, AnUnchangedOkGivesBackTheSameValuesAndCancelStillTheLastOnes)
{
    AlbumEventValues given;
    given.name = u"Birthday";
    given.date = Day(2009, 2, 10);
    given.frequency = Monthly;
    given.repeat = TRUE;
    given.literal = FALSE;
    given.duration = 5;
    given.forever = FALSE;
    // Compares all seven fields set above. A field added to the values has to be added here too,
    // or a change in it would go unnoticed.
    auto same = [](const AlbumEventValues& a, const AlbumEventValues& b) {
        return a.name == b.name && a.date == b.date && a.frequency == b.frequency && a.repeat == b.repeat &&
               a.literal == b.literal && a.duration == b.duration && a.forever == b.forever;
    };

    Dialog unchanged;
    unchanged.SetValues(given);
    CString weekday;
    bool weekdayChecked = false;
    // This step just reads, so a difference in the values afterwards can come from nothing but the
    // dialog's own loading and saving.
    unchanged.step = [&](Dialog& d) {
        weekday = d.ControlText(IDC_EVENT_SAME_WEEKDAY);
        weekdayChecked = d.IsDlgButtonChecked(IDC_EVENT_SAME_WEEKDAY) == BST_CHECKED;
    };
    EXPECT_EQ(unchanged.DoModal(), IDOK);
    EXPECT_EQ(weekday, CString(u"on the 2nd Tuesday"));
    EXPECT_TRUE(weekdayChecked) << "day rule 0 checks the weekday sentence";
    EXPECT_TRUE(same(unchanged.GetValues(), given));

    Dialog cancelled;
    cancelled.SetValues(given);
    cancelled.press = IDCANCEL;
    cancelled.step = [](Dialog& d) {
        d.SetDlgItemText(IDC_EVENT_DESCRIPTION, u"Party");
        // CheckRadioButton clears the weekday button and marks the same-day one; the click below
        // then tells the dialog. Literal goes from the given FALSE to TRUE.
        d.CheckRadioButton(IDC_EVENT_SAME_DAY, IDC_EVENT_SAME_WEEKDAY, IDC_EVENT_SAME_DAY);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EVENT_SAME_DAY, BN_CLICKED), 0);
    };
    // The edited values come back even so, which means a caller has to go by DoModal's result and
    // not by whether the values differ.
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetValues().name, CString(u"Party")) << "the last control values, also after Cancel";
    EXPECT_TRUE(cancelled.GetValues().literal);
}

} // namespace
} // namespace EventsTests
