// The month banner dialog: its two forms, the year's range and the month chosen.
#include <gtest/gtest.h>

#include "platform/uihost/controls/ListControls.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/MonthModeDateBannerDlg.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"

#include <vector>

namespace {

// Initialised with the program's other globals, so the Qt host is chosen before any test body
// runs.
const bool g_qt = TestSupport::UseQtHost();
using Dialog = ScriptedDialog<MonthModeDateBannerDlg>;

TEST(MonthModeDateBannerDlgTest, TheYearOnlyFormShowsNoMonth)
{
    // The same year and month are given to both forms, so the differences checked below come from
    // the flag alone.
    for (const BOOL yearOnly : {FALSE, TRUE}) {
        Dialog dialog(yearOnly);
        dialog.m_year = 2007;
        // Months count from zero: 4 is shown as May, and index 11 in the next test is December.
        dialog.m_month = 4;
        dialog.press = IDCANCEL;
        CString title, year, month;
        bool monthShown = false, labelShown = false;
        // The controls are read while the dialog is open and the copies are checked after DoModal
        // has returned.
        dialog.step = [&](Dialog& d) {
            d.GetWindowText(title);
            year = d.ControlText(IDC_YEAR);
            month = d.ControlText(IDC_MONTH);
            monthShown = d.ControlShown(IDC_MONTH);
            labelShown = d.ControlShown(IDC_MONTH_LABEL);
        };
        dialog.DoModal();
        EXPECT_EQ(title, CString(yearOnly ? u"Jump to Year" : u"Jump to Year and Month"));
        EXPECT_EQ(year, CString(u"2007"));
        EXPECT_EQ(monthShown, !yearOnly);
        EXPECT_EQ(labelShown, !yearOnly);
        if (!yearOnly) {
            EXPECT_EQ(month, CString(u"May"));
        }
    }
}

TEST(MonthModeDateBannerDlgTest, AYearOutsideTheProgramsDatesIsRefused)
{
    std::vector<CString> messages;
    // The answer function stands in for the message box and records its text, so a refusal can be
    // counted without a window waiting for a click.
    SetMessageBoxAnswer([&](const CString& text, const CString&, UINT) {
        messages.push_back(text);
        return IDOK;
    });
    Dialog dialog(FALSE);
    EXPECT_EQ(dialog.GetEarliestYear(), 1970);
    EXPECT_EQ(dialog.GetLatestYear(), 9999);
    dialog.step = [&](Dialog& d) {
        // 1969 is one below the earliest year. The OK sent next is refused with a message and
        // leaves the dialog open, so 1970 can be typed and accepted by the OK that ends the run.
        d.SetDlgItemInt(IDC_YEAR, 1969);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        d.SetDlgItemInt(IDC_YEAR, 1970);
        d.GetDlgItem(IDC_MONTH)->SendMessage(CB_SETCURSEL, 11, 0);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Removed before the function returns, since the lambda refers to the local message list.
    SetMessageBoxAnswer(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], CString(u"Enter an integer between 1970 and 9999."));
    EXPECT_EQ(dialog.m_year, 1970);
    EXPECT_EQ(dialog.m_month, 11);
}

} // namespace
