// The time zone dialog: what it opens with, the control states of its two forms, the range
// checks, and what OK stores.
#include <gtest/gtest.h>

#include "outside/common/AppRegistry.h"
#include "platform/uihost/controls/DateTimeCtrl.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/TimeZoneDlg.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"

#include <vector>

namespace {

const bool g_qt = TestSupport::UseQtHost();
using Dialog = ScriptedDialog<TimeZoneDlg>;

// Gives each test known stored settings and answers message boxes at once, keeping their text, so
// a refused entry neither blocks the run nor goes unnoticed.
class TimeZoneDlgTest : public ::testing::Test {
protected:
    TimeZoneDlgTest()
    {
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            messages.push_back(text);
            return IDOK;
        });
        // The stored flag runs against its name: 0 opens the relative form and 1 the specific one.
        // In the next setting 1 means add and 0 remove.
        user.SetTimeZoneRelative(0);
        user.SetTimeZoneRelativeAdd(1);
        user.SetTimeZoneRelativeDate(COleDateTimeSpan());
        user.SetTimeZoneSpecificDate(COleDateTime(2010, 6, 7, 8, 9, 10));
    }
    // The answer function holds this fixture's address, so it has to be removed before the fixture
    // is gone.
    ~TimeZoneDlgTest() override { SetMessageBoxAnswer(nullptr); }

    // The cast is unchecked, so the id must be that of a date or time picker.
    static CDateTimeCtrl* Picker(Dialog& d, int id) { return static_cast<CDateTimeCtrl*>(d.GetDlgItem(id)); }
    static bool Enabled(Dialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    CurrentUser user;
    std::vector<CString> messages;
};

TEST_F(TimeZoneDlgTest, TheDateKindPicksItsEntryAndEveryOtherKindIsThePhotosTime)
{
    const std::pair<int, const char16_t*> cases[] = {
        {0, u"Photo Time"}, {1, u"Album Time"}, {2, u"File Creation Time"}, {3, u"File Modified Time"},
        {7, u"Photo Time"}, {-1, u"Photo Time"},
    };
    for (const auto& [kind, text] : cases) {
        Dialog dialog(user, kind);
        // Names the button that ends the dialog after the step; the tests that leave it alone end
        // with OK.
        dialog.press = IDCANCEL;
        CString shown;
        // The text is copied inside the step because the controls exist only while DoModal runs.
        dialog.step = [&](Dialog& d) { shown = d.ControlText(IDC_DATE_KIND); };
        dialog.DoModal();
        EXPECT_EQ(shown, CString(text)) << kind;
        EXPECT_EQ(dialog.GetDateKind(), TimeZoneDlg::DateKindIndex(kind));
    }
}

TEST_F(TimeZoneDlgTest, FirstUseIsRelativeAddingNothingAndTheFormsEnableTheirOwnControls)
{
    Dialog dialog(user, 1);
    dialog.press = IDCANCEL;
    // Both lists record whether a control is in the state its form calls for, not whether it is
    // enabled. Six span controls and four date controls make ten entries, each of which should be
    // true.
    std::vector<bool> relative, specific;
    const int spanIds[] = {IDC_ADD, IDC_REMOVE, IDC_DAYS, IDC_DAYS_SPIN, IDC_HOURS, IDC_MINUTES};
    const int dateIds[] = {IDC_DATE, IDC_TIME, IDC_DATE_LABEL, IDC_TIME_LABEL};
    CString days, hours, minutes;
    UINT add = 0, relativeMode = 0;
    dialog.step = [&](Dialog& d) {
        days = d.ControlText(IDC_DAYS);
        hours = d.ControlText(IDC_HOURS);
        minutes = d.ControlText(IDC_MINUTES);
        add = d.IsDlgButtonChecked(IDC_ADD);
        relativeMode = d.IsDlgButtonChecked(IDC_RELATIVE);
        for (int id : spanIds)
            relative.push_back(Enabled(d, id));
        for (int id : dateIds)
            relative.push_back(!Enabled(d, id));
        // CheckRadioButton changes the marks without telling the dialog of a click, so the
        // notification that switches the enabled controls is sent by hand.
        d.CheckRadioButton(IDC_RELATIVE, IDC_SPECIFIC, IDC_SPECIFIC);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SPECIFIC, BN_CLICKED), 0);
        for (int id : spanIds)
            specific.push_back(!Enabled(d, id));
        for (int id : dateIds)
            specific.push_back(Enabled(d, id));
    };
    dialog.DoModal();
    EXPECT_EQ(days, CString(u"0"));
    EXPECT_EQ(hours, CString(u"0"));
    EXPECT_EQ(minutes, CString(u"0"));
    EXPECT_EQ(add, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(relativeMode, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(relative, std::vector<bool>(10, true)) << "relative form";
    EXPECT_EQ(specific, std::vector<bool>(10, true)) << "specific form";
    EXPECT_EQ(dialog.GetDate(), COleDateTime(2010, 6, 7, 8, 9, 10)) << "both pickers start at the stored moment";
    EXPECT_EQ(user.GetTimeZoneRelative(), 0) << "Cancel stores nothing";
}

TEST_F(TimeZoneDlgTest, HoursAndMinutesAreCheckedAndTheSpanIsStored)
{
    struct Case {
        int id;
        int refused;
        const char* message;
    };
    // Each refused value is one past its upper limit: 24 hours and 60 minutes.
    const Case cases[] = {
        {IDC_HOURS, 24, "Enter an integer between 0 and 23."},
        {IDC_MINUTES, 60, "Enter an integer between 0 and 59."},
    };
    for (const Case& c : cases) {
        messages.clear();
        Dialog dialog(user, 0);
        dialog.step = [&](Dialog& d) {
            d.SetDlgItemInt(c.id, static_cast<UINT>(c.refused));
            // This OK has to fail and leave the dialog open. The lines after it enter acceptable
            // values, and the press that follows the step then succeeds.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            d.SetDlgItemInt(IDC_DAYS, 40000);
            d.SetDlgItemInt(IDC_HOURS, 23);
            d.SetDlgItemInt(IDC_MINUTES, 59);
            d.CheckRadioButton(IDC_ADD, IDC_REMOVE, IDC_REMOVE);
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // Just one message, so the first OK was refused and the second raised no complaint. The
        // list is cleared for each case, as both share the fixture.
        ASSERT_EQ(messages.size(), 1u) << c.id;
        EXPECT_EQ(messages[0], CString(c.message));
        EXPECT_EQ(dialog.GetDirection(), TimeZoneDlg::Remove);
        EXPECT_EQ(user.GetTimeZoneRelativeAdd(), 0);
        // Read from the settings and not from the dialog, which shows that OK wrote the span. The
        // second case opens with what the first one stored.
        const COleDateTimeSpan span = user.GetTimeZoneRelativeDate();
        EXPECT_EQ(span.GetDays(), 40000) << "days have no range of their own";
        EXPECT_EQ(span.GetHours(), 23);
        EXPECT_EQ(span.GetMinutes(), 59);
        EXPECT_EQ(span.GetSeconds(), 0);
    }
}

TEST_F(TimeZoneDlgTest, TheSpecificMomentIsTheDatePickersDayAtTheTimePickersTime)
{
    Dialog dialog(user, 2);
    dialog.step = [&](Dialog& d) {
        // No click is sent this time, so the date controls aren't switched on by hand; the mode is
        // expected to follow from the checked button when OK is handled.
        d.CheckRadioButton(IDC_RELATIVE, IDC_SPECIFIC, IDC_SPECIFIC);
        // Each picker also gets a half that must be dropped: the time 3:04:05 here and the day
        // 1999-12-31 in the other one. What remains is 2005-03-01 at 14:30:00.
        Picker(d, IDC_DATE)->SetTime(COleDateTime(2005, 3, 1, 3, 4, 5));
        Picker(d, IDC_TIME)->SetTime(COleDateTime(1999, 12, 31, 14, 30, 0));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetMode(), TimeZoneDlg::Specific);
    EXPECT_EQ(user.GetTimeZoneRelative(), 1);
    EXPECT_EQ(user.GetTimeZoneSpecificDate(), COleDateTime(2005, 3, 1, 14, 30, 0));
    EXPECT_EQ(dialog.GetSpecificDate(), COleDateTime(2005, 3, 1, 14, 30, 0));

    // This dialog is never shown, so its mode and date come from the constructor reading the
    // stored settings.
    TimeZoneDlg reopened(user, 0);
    EXPECT_EQ(reopened.GetMode(), TimeZoneDlg::Specific);
    EXPECT_EQ(reopened.GetDate(), COleDateTime(2005, 3, 1, 14, 30, 0));
}

TEST_F(TimeZoneDlgTest, BothPickersTakeTheProgramsDateRange)
{
    Dialog dialog(user, 0);
    dialog.press = IDCANCEL;
    // Index 0 is the date picker and 1 the time picker. The time picker is expected to have the
    // full range as well, since its value carries a day too.
    COleDateTime low[2], high[2];
    dialog.step = [&](Dialog& d) {
        Picker(d, IDC_DATE)->GetRange(&low[0], &high[0]);
        Picker(d, IDC_TIME)->GetRange(&low[1], &high[1]);
    };
    dialog.DoModal();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(low[i], COleDateTime(1970, 1, 1, 0, 0, 0));
        EXPECT_EQ(high[i], COleDateTime(9999, 12, 31, 23, 59, 59));
    }
}

} // namespace
