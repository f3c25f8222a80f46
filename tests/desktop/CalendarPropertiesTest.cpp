// Calendar Properties on a real display, as a new calendar asks for its months: it opens at the
// start month chosen last, its month and year boxes answer the keyboard, and the months chosen
// become the calendar's and the next calendar's first month; Escape cancels.
#include <gtest/gtest.h>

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

} // namespace
} // namespace Desktop
