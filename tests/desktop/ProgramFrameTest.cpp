// The program's main frame on a real display: where a first start puts it, and its menus from the
// mouse and the keyboard.
#include <gtest/gtest.h>

#include <functional>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

TEST(ProgramFrame, FirstStartFrameLiesWhollyInsideTheWorkArea)
{
    ASSERT_TRUE(HasWindowManager()) << "this check reads the window manager's frame: run it through "
                                       "tools/run-desktop-tests";
    RunningProgram program(ProgramPath(), {});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow(false);
    ASSERT_TRUE(frame) << "the main frame did not come up and stand still\n" << program.Diagnostics();
    ASSERT_TRUE(frame->frame) << "the window manager told no frame extents for the main frame\n"
                               << program.Diagnostics();
    const ScreenRect area = WorkArea();
    const ScreenRect screen = ScreenBounds();
    SaveShot("mainwindow-" + std::to_string(screen.width) + "x" + std::to_string(screen.height), frame->Frame());
    EXPECT_TRUE(area.Contains(frame->Frame()))
        << "on a " << screen.width << "x" << screen.height << " screen whose work area is " << area.Describe()
        << ", the framed main window is " << frame->Frame().Describe() << " (client area "
        << frame->client.Describe() << ")";
}

struct KeyCase {
    const char* name;
    std::vector<std::vector<std::string>> keys; // sent one group after the other
};

void PrintTo(const KeyCase& keyCase, std::ostream* out)
{
    *out << keyCase.name;
}

class FileMenuFromTheKeyboard : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FileMenuFromTheKeyboard, OpensBelowTheFirstItemOfTheBar)
{
    RunningProgram program(ProgramPath(), {});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up, stand still and take the focus\n" << program.Diagnostics();
    const std::vector<Span> items = MenuBarItems(*frame);
    ASSERT_FALSE(items.empty()) << "the menu bar shows no items";
    for (const std::vector<std::string>& keys : GetParam().keys)
        PressKeys(keys);
    const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
    ASSERT_TRUE(menu) << GetParam().name << " opened no menu\n" << program.Diagnostics();
    // The File menu drops from the bar's first item, whose text starts `items[0].begin` pixels in.
    EXPECT_GE(menu->client.x, frame->client.x);
    EXPECT_LE(menu->client.x, frame->client.x + items[0].begin) << menu->Describe();
    EXPECT_GE(menu->client.y, frame->client.y) << menu->Describe();
    EXPECT_LE(menu->client.y, frame->client.y + 30) << menu->Describe();
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(menu->id)) << "Escape left the menu open";
}

INSTANTIATE_TEST_SUITE_P(Desktop, FileMenuFromTheKeyboard,
                         ::testing::Values(KeyCase{"AltF", {{"alt+f"}}}, KeyCase{"F10ThenDown", {{"F10"}, {"Down"}}}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

struct ExitCase {
    const char* name;
    std::function<void(const RunningProgram&, const WindowInfo& frame)> choose;
};

void PrintTo(const ExitCase& exitCase, std::ostream* out)
{
    *out << exitCase.name;
}

class FileExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(FileExit, EndsTheProgram)
{
    RunningProgram program(ProgramPath(), {});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up, stand still and take the focus\n" << program.Diagnostics();
    GetParam().choose(program, *frame);
    const std::optional<int> status = program.Process().WaitForExit(10000ms);
    ASSERT_TRUE(status) << "the program still runs after File > Exit by " << GetParam().name << "\n"
                        << program.Diagnostics();
    EXPECT_EQ(*status, 0) << program.Diagnostics();
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, FileExit,
    ::testing::Values(
        // Exit is the last item of the first menu.
        ExitCase{"Clicks",
                 [](const RunningProgram& program, const WindowInfo& frame) {
                     const std::optional<WindowInfo> menu = OpenMenuBarItem(program, frame, 0);
                     ASSERT_TRUE(menu) << "the File menu did not open";
                     ASSERT_TRUE(ClickMenuRow(*menu, -1));
                 }},
        ExitCase{"AltFThenX", [](const RunningProgram&, const WindowInfo&) { PressKeys({"alt+f"}); PressKeys({"x"}); }}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Desktop
