// Calendar Properties: the months it opens at, the year lists, the rules that keep the range from
// ending before it starts, the longest range OK takes, and what OK and Cancel leave in
// "CalendarDate".
#include "platform/uihost/controls/ListControls.h"
#include "resources/ResourceIds.h"
#include "src/design/wizard/CalendarStartDateDlg.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/src/settings/SettingsFixture.h"

#include <vector>

namespace {

// Chosen at program start, so the host is in place before the first dialog opens.
const bool g_qt = TestSupport::UseQtHost();
using Dialog = ScriptedDialog<CalendarStartDateDlg>;

class CalendarStartDateDlgTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so `user` exists only while the
        // settings are in place.
        SettingsFixture::SetUp();
        user = std::make_unique<CurrentUser>();
        // Every test starts from June 2009, which is where the dialog's start month and year come
        // from.
        user->SetCalendarDate(COleDateTime(2009, 6, 1, 0, 0, 0));
    }
    void TearDown() override
    {
        user.reset();
        SettingsFixture::TearDown();
    }

    static int Selection(Dialog& d, int id) { return static_cast<int>(d.GetDlgItem(id)->SendMessage(CB_GETCURSEL, 0, 0)); }
    // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand; without it
    // the dialog's rules would not run.
    static void Choose(Dialog& d, int id, int index)
    {
        d.GetDlgItem(id)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->GetSafeHwnd()));
    }
    // As the keyboard types into the box, then leaving it.
    static void TypeYear(Dialog& d, int id, const char16_t* year)
    {
        CWnd* box = d.GetDlgItem(id);
        // Emptied first, since the characters would otherwise join the year already there. They go
        // in one by one as key input, so the box handles them as it would real typing.
        box->SetWindowText(u"");
        for (const char16_t* c = year; *c; ++c)
            box->SendMessage(WM_CHAR, static_cast<WPARAM>(*c), 0);
        // The year rules run when the box loses the focus, and this message stands for that.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_KILLFOCUS), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->GetSafeHwnd()));
    }

    std::unique_ptr<CurrentUser> user;
};

TEST_F(CalendarStartDateDlgTest, ItOpensAtTheStoredMonthToDecemberOfItsYearAndCancelKeepsTheSetting)
{
    // The second argument is the current year as the dialog sees it, so the lists do not depend on
    // the clock.
    Dialog dialog(*user, 2026);
    dialog.press = IDCANCEL;
    CString startYear, endYear, startMonth, endMonth, caption;
    int yearCount = 0;
    dialog.step = [&](Dialog& d) {
        // The texts are copied while the dialog is open, because its controls are gone once
        // DoModal returns.
        startMonth = d.ControlText(IDC_START_MONTH);
        endMonth = d.ControlText(IDC_END_MONTH);
        startYear = d.ControlText(IDC_START_YEAR);
        endYear = d.ControlText(IDC_END_YEAR);
        d.GetWindowText(caption);
        yearCount = static_cast<int>(d.GetDlgItem(IDC_START_YEAR)->SendMessage(CB_GETCOUNT, 0, 0));
        // Moves the start to March, so that Cancel has a change to discard.
        Choose(d, IDC_START_MONTH, 2);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, CString(u"Calendar Properties"));
    EXPECT_EQ(startMonth, CString(u"June"));
    EXPECT_EQ(endMonth, CString(u"December"));
    EXPECT_EQ(startYear, CString(u"2009"));
    EXPECT_EQ(endYear, CString(u"2009"));
    EXPECT_EQ(yearCount, 9);
    EXPECT_EQ(user->GetCalendarDate(), COleDateTime(2009, 6, 1, 0, 0, 0));
}

TEST_F(CalendarStartDateDlgTest, TheYearListsHoldNineYearsFromLastYearOn)
{
    const CArray<int, int> years = CalendarStartDateDlg::MakeYearList(2026);
    ASSERT_EQ(years.GetSize(), 9);
    // The list runs from the given year less one to that year plus seven.
    EXPECT_EQ(years[0], 2025);
    EXPECT_EQ(years[8], 2033);
    // Never before the first year a calendar may begin.
    EXPECT_EQ(CalendarStartDateDlg::MakeYearList(2000)[0], 2007);
}

TEST_F(CalendarStartDateDlgTest, ChoosingMonthsInOneYearNeverEndsBeforeTheStart)
{
    Dialog dialog(*user, 2026);
    CString endAfterStart, startAfterEnd;
    dialog.step = [&](Dialog& d) {
        // Month indexes count from 0. The dialog opens at June to December, so an end in March
        // already pulls the start back, by the same rule as May below.
        Choose(d, IDC_END_MONTH, 2);    // March
        Choose(d, IDC_START_MONTH, 10); // November moves the end to November
        endAfterStart = d.ControlText(IDC_END_MONTH);
        Choose(d, IDC_END_MONTH, 4);    // May moves the start back to May
        startAfterEnd = d.ControlText(IDC_START_MONTH);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(endAfterStart, CString(u"November"));
    EXPECT_EQ(startAfterEnd, CString(u"May"));
    EXPECT_EQ(dialog.GetStartDate(), COleDateTime(2009, 5, 1, 0, 0, 0));
    // The end is held as the first day of its month, so a range of one month has equal dates.
    EXPECT_EQ(dialog.GetEndDate(), COleDateTime(2009, 5, 1, 0, 0, 0));
    EXPECT_EQ(user->GetCalendarDate(), COleDateTime(2009, 5, 1, 0, 0, 0));
}

TEST_F(CalendarStartDateDlgTest, OkAppliesTheRulesOfABoxThatStillHasTheFocus)
{
    // Enter in the end year box: the box keeps the focus, so no rule has run yet.
    Dialog dialog(*user, 2026);
    dialog.step = [&](Dialog& d) {
        CWnd* box = d.GetDlgItem(IDC_END_YEAR);
        box->SetWindowText(u"");
        // No focus message follows the typing, so the typed year is still unapplied when OK comes.
        for (const char16_t c : std::u16string(u"2008"))
            box->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 0);
        Choose(d, IDC_END_MONTH, 1);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The typed 2008 pulls the start year down with it. February would then end before June, and
    // it is the end month that moves, up to June.
    EXPECT_EQ(dialog.GetStartDate(), COleDateTime(2008, 6, 1, 0, 0, 0));
    EXPECT_EQ(dialog.GetEndDate(), COleDateTime(2008, 6, 1, 0, 0, 0));
    EXPECT_EQ(user->GetCalendarDate(), COleDateTime(2008, 6, 1, 0, 0, 0));
}

TEST_F(CalendarStartDateDlgTest, TypedYearsAreKeptWithinTheirLimitsAndCarriedToTheOtherBox)
{
    const struct {
        int box;
        const char16_t* typed;
        const char16_t* start;
        const char16_t* end;
        // The expected list index, with 2007 at 0. It is -1 when the typed year, such as 2020, is
        // valid but not in the list.
        int startSelection;
    } cases[] = {
        {IDC_START_YEAR, u"1999", u"2007", u"2009", 0},
        {IDC_START_YEAR, u"2020", u"2020", u"2020", -1},
        {IDC_START_YEAR, u"year", u"2007", u"2009", 0},
        {IDC_START_YEAR, u"123456", u"9999", u"9999", -1},
        {IDC_END_YEAR, u"2008", u"2008", u"2008", 1},
        {IDC_END_YEAR, u"1500", u"2007", u"2007", 0},
    };
    for (const auto& c : cases) {
        Dialog dialog(*user, 2008);
        CString start, end;
        // Neither an index nor the -1 for no selection, so a step that never ran would show.
        int selection = -3;
        // Cancel leaves the stored date at June 2009, so every case begins alike.
        dialog.press = IDCANCEL;
        dialog.step = [&](Dialog& d) {
            TypeYear(d, c.box, c.typed);
            start = d.ControlText(IDC_START_YEAR);
            end = d.ControlText(IDC_END_YEAR);
            selection = Selection(d, IDC_START_YEAR);
        };
        dialog.DoModal();
        EXPECT_EQ(start, CString(c.start)) << CString(c.typed).ToUtf8();
        EXPECT_EQ(end, CString(c.end)) << CString(c.typed).ToUtf8();
        // The list (2007 to 2015) selects the year it holds.
        if (c.box == IDC_START_YEAR || c.startSelection != -1) {
            EXPECT_EQ(selection, c.startSelection) << CString(c.typed).ToUtf8();
        }
    }
}

TEST_F(CalendarStartDateDlgTest, OkRefusesARangePastTenYearsNamingTheLimitAndKeepsTheDialog)
{
    const struct {
        const char16_t* startYear;
        int startMonth;
        const char16_t* endYear;
        int endMonth;
        // Both end months count. January 2010 to December 2019 is 9 * 12 + 12 = 120 months and is
        // taken; January 2020 makes it 121 and is refused.
        bool taken;
    } cases[] = {
        {u"2010", 0, u"2019", 11, true},
        {u"2010", 0, u"2020", 0, false},
        {u"2007", 0, u"9999", 11, false},
    };
    for (const auto& c : cases) {
        std::vector<CString> messages;
        // Answers the message box in place of a user and keeps its caption and text.
        SetMessageBoxAnswer([&](const CString& text, const CString& caption, UINT) {
            messages.push_back(caption + u": " + text);
            return IDOK;
        });
        // Read anew for each case, because the first one is accepted and stores January 2010.
        const COleDateTime before = user->GetCalendarDate();
        Dialog dialog(*user, 2026);
        dialog.press = IDCANCEL;
        dialog.step = [&](Dialog& d) {
            TypeYear(d, IDC_END_YEAR, c.endYear);
            TypeYear(d, IDC_START_YEAR, c.startYear);
            Choose(d, IDC_START_MONTH, c.startMonth);
            Choose(d, IDC_END_MONTH, c.endMonth);
            // OK first; the dialog ends with the Cancel pressed after it only when OK kept it.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        };
        const INT_PTR result = dialog.DoModal();
        // The answer refers to this round's `messages`, so it has to be removed before they go out
        // of scope.
        SetMessageBoxAnswer(nullptr);
        const std::string name = CString(c.startYear).ToUtf8() + " to " + CString(c.endYear).ToUtf8();
        EXPECT_EQ(result, c.taken ? IDOK : IDCANCEL) << name;
        if (c.taken) {
            EXPECT_TRUE(messages.empty()) << name;
            EXPECT_EQ(user->GetCalendarDate(), COleDateTime(2010, 1, 1, 0, 0, 0));
            continue;
        }
        EXPECT_EQ(user->GetCalendarDate(), before) << name;
        // Stops here if there was no message, since the next line reads the first one.
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_EQ(messages[0], CString(u"Calendar Properties: A calendar can cover at most 120 months (10 years). Please "
                                       u"choose an end month closer to the start month."));
    }
}

} // namespace
