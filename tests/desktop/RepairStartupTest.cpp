// Fix Links and the start-up wizard on a real display: a click on "Find All..." finds the moved
// photos, Delete in the list drops the row of the one that is gone for good, and OK repoints the
// others in one step; a first start opens the wizard, where the album's name is typed and Enter
// makes the album.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "tests/desktop/RunningProgram.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

// Reads what is left of a report line once its kind and number are taken off: left, top, width and
// height, in the order the sample's Fields writes them. The position counts from the dialog's
// client area, not from the screen.
ScreenRect ReadRect(std::istringstream& in)
{
    ScreenRect rect;
    in >> rect.x >> rect.y >> rect.width >> rect.height;
    return rect;
}

// Clicks the middle of a client-area rectangle by adding the window's client origin on the screen.
// With the client area at x 300, a button at x 20 that is 80 wide is clicked at 300 + 20 + 40 =
// 360.
void ClickIn(const WindowInfo& window, const ScreenRect& rect)
{
    Click(window.client.x + rect.x + rect.width / 2, window.client.y + rect.y + rect.height / 2);
}

TEST(RepairDialog, FindAllThenDeleteAndOkRepointsTheFoundPhotosAndDropsTheLostOne)
{
    TestSupport::TestFolder moved;
    // The same resolved root goes to the sample as its search folder and into the expected paths
    // below, which are compared as text.
    const std::filesystem::path root = std::filesystem::canonical(moved.Path());
    // Only two of the album's three photos exist here; c.jpg is left out so that the search cannot
    // find it.
    moved.Write("Holiday/a.jpg", "a");
    moved.Write("Holiday/b.jpg", "b");
    // The sample hands this folder to "Find All..." itself, so no folder chooser has to be worked
    // through.
    RunningProgram program(RepairSamplePath(), {root.string()}, true);
    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Fix Links"));
    ASSERT_TRUE(dialog) << "the dialog did not come up\n" << program.Diagnostics();
    ScreenRect findAll, ok, lastRow;
    // Two buttons and three rows make five lines, all reported while the dialog initialises.
    // Another button or photo in the sample needs a higher count here.
    for (int i = 0; i < 5; ++i) {
        const std::optional<std::string> line = program.Process().WaitForLine(std::regex("^(button|row) "), 5000ms);
        ASSERT_TRUE(line) << program.Diagnostics();
        std::istringstream in(*line);
        std::string kind;
        int id = 0;
        in >> kind >> id;
        const ScreenRect rect = ReadRect(in);
        // The number means a control id on a button line, where 1 is OK, but an index from 0 on a
        // row line, where 2 is the third row.
        if (kind == "button")
            (id == 1 ? ok : findAll) = rect;
        else if (id == 2)
            lastRow = rect;
    }
    ASSERT_TRUE(Activate(*dialog)) << program.Diagnostics();
    const std::optional<WindowInfo> settled = WaitUntilSettled(dialog->id);
    ASSERT_TRUE(settled) << program.Diagnostics();
    SaveShot("fix-links", settled->Frame());

    ClickIn(*settled, findAll);
    // The search reports once a second; the third photo is nowhere, so its row is deleted.
    std::this_thread::sleep_for(2500ms);
    // The click selects the row and puts the keyboard in the list, where Delete has to arrive.
    ClickIn(*settled, lastRow);
    PressKeys({"Delete"});
    std::this_thread::sleep_for(300ms);
    ClickIn(*settled, ok);

    // The sample reports its result, items and undo count in that order after the dialog ends. A
    // timeout gives an empty optional, which fails the comparison too.
    ASSERT_EQ(program.Process().WaitForLine(std::regex("^result "), 10000ms), std::optional<std::string>("result ok"))
        << program.Diagnostics();
    std::set<std::string> items;
    std::optional<std::string> line;
    // The pattern also takes the undo line, so the loop ends there without waiting for a timeout,
    // and that line stays in `line` for the last check. A lost photo still in the album would add
    // a third path to the set.
    while ((line = program.Process().WaitForLine(std::regex("^(item|undo) "), 5000ms)) && line->rfind("item ", 0) == 0)
        items.insert(line->substr(5));
    EXPECT_EQ(items, (std::set<std::string>{(root / "Holiday/a.jpg").string(), (root / "Holiday/b.jpg").string()}));
    EXPECT_EQ(line, std::optional<std::string>("undo 1")) << "one undoable step, the deletion apart";
}

TEST(StartupWizard, AFirstStartAsksForTheAlbumAndEnterMakesItUnderTheTypedName)
{
    RunningProgram program(ProgramPath(), {});
    const std::optional<WindowInfo> wizard = program.WaitForWindow(TitleIs(StartupWizardTitle), 20000ms);
    ASSERT_TRUE(wizard) << "the wizard did not come up\n" << program.Diagnostics();
    ASSERT_TRUE(Activate(*wizard)) << program.Diagnostics();
    const std::optional<WindowInfo> settled = WaitUntilSettled(wizard->id);
    ASSERT_TRUE(settled) << program.Diagnostics();
    SaveShot("startup-wizard", settled->Frame());
    // The name field lies on the location page, 55 pixels in, below the banner and the choices.
    Click(settled->client.x + 200, settled->client.y + 223);
    std::this_thread::sleep_for(300ms);
    // End and then shift+Home select the whole suggested name, wherever the click put the caret,
    // so the typing replaces it.
    PressKeys({"End"});
    PressKeys({"shift+Home"});
    TypeText("Summer");
    std::this_thread::sleep_for(300ms);
    SaveShot("startup-wizard-typed", settled->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(settled->id)) << "Enter left the wizard open\n" << program.Diagnostics();
    const std::optional<WindowInfo> frame = program.WaitForMainWindow(false);
    ASSERT_TRUE(frame) << program.Diagnostics();
    EXPECT_NE(frame->title.find("Summer"), std::string::npos) << frame->title;
    bool made = false;
    // The search covers all the program's folders, so the test does not depend on where the wizard
    // puts albums. The whole file name must match: "My Summer.lmv" would not count.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(program.Folder().Path()))
        made = made || entry.path().filename() == "Summer.lmv";
    EXPECT_TRUE(made) << "no Summer.lmv in the program's folders";
}

TEST(StartupWizard, CtrlAInTheNameFieldSelectsTheOldNameSoTypingReplacesIt)
{
    RunningProgram program(ProgramPath(), {});
    const std::optional<WindowInfo> wizard = program.WaitForWindow(TitleIs(StartupWizardTitle), 20000ms);
    ASSERT_TRUE(wizard) << "the wizard did not come up\n" << program.Diagnostics();
    ASSERT_TRUE(Activate(*wizard)) << program.Diagnostics();
    const std::optional<WindowInfo> settled = WaitUntilSettled(wizard->id);
    ASSERT_TRUE(settled) << program.Diagnostics();
    Click(settled->client.x + 200, settled->client.y + 223);
    std::this_thread::sleep_for(300ms);
    // This shortcut alone does the selecting here. Were it ignored, "Test" would be inserted into
    // the old name and the exact match on Test.lmv would fail.
    PressKeys({"ctrl+a"});
    TypeText("Test");
    std::this_thread::sleep_for(300ms);
    SaveShot("startup-wizard-select-all", settled->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(settled->id)) << "Enter left the wizard open\n" << program.Diagnostics();
    const std::optional<WindowInfo> frame = program.WaitForMainWindow(false);
    // The failure message at the end reads the frame's title, so the frame must exist by then.
    ASSERT_TRUE(frame) << program.Diagnostics();
    bool made = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(program.Folder().Path()))
        made = made || entry.path().filename() == "Test.lmv";
    EXPECT_TRUE(made) << "no Test.lmv in the program's folders: the typed name did not replace the old one; "
                      << frame->title;
}

} // namespace
} // namespace Desktop
