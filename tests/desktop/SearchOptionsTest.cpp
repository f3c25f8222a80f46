// "More Search Options" on a real display, driven from the keyboard: the Photo box ticked with
// the space bar switches its row on, a count typed into its field is kept, and Enter confirms
// the sheet, which then gives the smart date tag the typed period.
#include <gtest/gtest.h>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

TEST(SearchOptions, ATickedDateKindAndATypedCountReachTheDateTagOnEnter)
{
    RunningProgram program(LUMIVAULT_SEARCH_OPTIONS_SAMPLE, {}, true);
    const std::optional<WindowInfo> sheet = program.WaitForWindow(TitleIs("More Search Options"));
    ASSERT_TRUE(sheet && Activate(*sheet)) << program.Diagnostics();
    // The focus starts on the first page's first box, Photo.
    PressKeys({"space"});
    PressKeys({"Tab", "Tab"});
    PressKeys({"End", "BackSpace", "BackSpace", "BackSpace"});
    TypeText("5");
    PressKeys({"Return"});
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^result .*$"), 5000ms),
              std::optional<std::string>("result 1 taken 1 5 date-in-use 1 file-in-use 0"))
        << program.Diagnostics();
}

} // namespace
} // namespace Desktop
