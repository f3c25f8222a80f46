// Calendar Properties on a real display, as a new calendar asks for its months: it opens at the
// start month chosen last, its month and year boxes answer the keyboard, and the months chosen
// become the calendar's and the next calendar's first month; Escape cancels. A year box clicked
// into takes the typing and the first Enter, and OK after the box that refuses too long a range.
#include <gtest/gtest.h>

#include <utility>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

TEST(CalendarProperties, MonthsChosenByKeyboardBecomeTheCalendarsAndTheNextOneOpensThere)
{
    RunningProgram program(LUMIVAULT_DESIGN_SAMPLE, {}, true);
    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Calendar Properties"));
    ASSERT_TRUE(dialog) << "Calendar Properties did not come up\n" << program.Diagnostics();
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^opened "), 5000ms),
              std::optional<std::string>("opened June 2009 December 2009"))
        << program.Diagnostics();
    ASSERT_TRUE(Activate(*dialog)) << program.Diagnostics();
    const std::optional<WindowInfo> settled = WaitUntilSettled(dialog->id);
    ASSERT_TRUE(settled) << program.Diagnostics();
    SaveShot("calendar-properties", settled->Frame());

    // The start month has the focus. An end in March brings the start back to March; a start
    // in November then moves the end to November. The end year is typed, and Enter closes the
    // dialog from its box.
    PressKeys({"Tab", "Tab"});
    for (int i = 0; i < 9; ++i)
        PressKeys({"Up"});
    PressKeys({"shift+Tab", "shift+Tab"});
    for (int i = 0; i < 8; ++i)
        PressKeys({"Down"});
    PressKeys({"Tab", "Tab", "Tab"});
    TypeText("2010");
    PressKeys({"Return"});

    EXPECT_EQ(program.Process().WaitForLine(std::regex("^prepared "), 10000ms), std::optional<std::string>("prepared 1 -"))
        << "the shipped library was not found whole\n" << program.Diagnostics();
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^months "), 5000ms),
              std::optional<std::string>("months 2009-11 2010-11 13"))
        << program.Diagnostics();
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^calendardate "), 5000ms),
              std::optional<std::string>("calendardate 2009-11"))
        << program.Diagnostics();

    // The next calendar opens at November 2009; Escape cancels and keeps the setting.
    const std::optional<WindowInfo> again = program.WaitForWindow(TitleIs("Calendar Properties"));
    ASSERT_TRUE(again) << program.Diagnostics();
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^opened "), 5000ms),
              std::optional<std::string>("opened November 2009 December 2009"))
        << program.Diagnostics();
    ASSERT_TRUE(Activate(*again)) << program.Diagnostics();
    ASSERT_TRUE(WaitUntilSettled(again->id)) << program.Diagnostics();
    PressKeys({"Escape"});
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^prepared "), 10000ms), std::optional<std::string>("prepared 0 -"))
        << program.Diagnostics();
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^calendardate "), 5000ms),
              std::optional<std::string>("calendardate 2009-11"))
        << program.Diagnostics();
}


// A point of the dialog given in its template's units (177 x 105), on the screen.
std::pair<int, int> DialogPoint(const WindowInfo& dialog, int x, int y)
{
    return {dialog.client.x + x * dialog.client.width / 177, dialog.client.y + y * dialog.client.height / 105};
}

TEST(CalendarProperties, AYearTypedInTheBoxClickedIntoIsTakenByTheFirstEnterAndByOKAfterTheRangeWasRefused)
{
    RunningProgram program(LUMIVAULT_DESIGN_SAMPLE, {}, true);
    const std::optional<WindowInfo> opened = program.WaitForWindow(TitleIs("Calendar Properties"));
    ASSERT_TRUE(opened) << "Calendar Properties did not come up\n" << program.Diagnostics();
    ASSERT_TRUE(Activate(*opened)) << program.Diagnostics();
    const std::optional<WindowInfo> dialog = WaitUntilSettled(opened->id);
    ASSERT_TRUE(dialog) << program.Diagnostics();
    // The end year's field, left of its arrow, and the OK button.
    const auto [yearX, yearY] = DialogPoint(*dialog, 125, 65);
    const auto [okX, okY] = DialogPoint(*dialog, 91, 92);

    // June 2009 to December 2020 is more than a calendar covers: the first Enter asks OK, which
    // refuses the range in a box of its own.
    Click(yearX, yearY);
    TypeText("2020");
    PressKeys({"Return"});
    const std::optional<WindowInfo> refusal =
        program.WaitForWindow(AllOf({TitleIs("Calendar Properties"), IsNoneOf({dialog->id})}), 5000ms);
    ASSERT_TRUE(refusal) << "the first Enter in the year box did not reach OK\n" << program.Diagnostics();
    ASSERT_TRUE(WaitUntilSettled(refusal->id)) << program.Diagnostics();
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(refusal->id)) << program.Diagnostics();
    ASSERT_TRUE(ReadWindow(dialog->id)) << "the refused range closed Calendar Properties";

    // A year clicked into the box again and OK clicked make the calendar.
    Click(yearX, yearY);
    PressKeys({"BackSpace", "BackSpace", "BackSpace", "BackSpace"});
    TypeText("2010");
    Click(okX, okY);
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^months "), 10000ms),
              std::optional<std::string>("months 2009-06 2010-12 19"))
        << "OK after the refusal did not close the dialog with the typed year\n" << program.Diagnostics();
    EXPECT_TRUE(WaitForWindowGone(dialog->id)) << program.Diagnostics();

    const std::optional<WindowInfo> again = program.WaitForWindow(TitleIs("Calendar Properties"));
    ASSERT_TRUE(again) << program.Diagnostics();
    ASSERT_TRUE(Activate(*again)) << program.Diagnostics();
    ASSERT_TRUE(WaitUntilSettled(again->id)) << program.Diagnostics();
    PressKeys({"Escape"});
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^prepared "), 10000ms), std::optional<std::string>("prepared 0 -"))
        << program.Diagnostics();
}

} // namespace
} // namespace Desktop
