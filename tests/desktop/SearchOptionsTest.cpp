// "More Search Options" on a real display, driven from the keyboard: the Photo box ticked with
// the space bar switches its row on, a count typed into its field is kept, and Enter confirms
// the sheet, which then gives the smart date tag the typed period; Escape closes Filter by History.
#include <gtest/gtest.h>

#include <thread>

#include "tests/desktop/PhotoAlbum.h"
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

TEST(SearchOptions, EscapeClosesFilterByHistory)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    RunningProgram program(ProgramPath(), {made.path.string()});
    std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1000, 900);
    frame = ReadWindow(frame->id);
    ASSERT_TRUE(frame && Activate(*frame));
    // The tool bar's Search shows the search filters; Import History's arrow opens the dialog.
    std::this_thread::sleep_for(1500ms);
    Click(frame->client.x + 410, frame->client.y + 33);
    std::this_thread::sleep_for(1500ms);
    Click(frame->client.x + 681, frame->client.y + 65);
    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Filter by History"), 10000ms);
    ASSERT_TRUE(dialog) << "the arrow opened no Filter by History\n" << program.Diagnostics();
    ASSERT_TRUE(WaitUntilSettled(dialog->id));
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(dialog->id)) << "Escape left the dialog open\n" << program.Diagnostics();
}

} // namespace
} // namespace Desktop
