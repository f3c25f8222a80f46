// The program's main frame on a real display: where a first start puts it, its menus from the
// mouse and the keyboard, and the status bar's prompt for a highlighted menu item, which gives way
// to "Ready" once the menu closes.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// Starts the real program for each test and judges its main frame from outside, by window
// geometry, grabbed pixels and the process's exit code. The status bar test first stores a settled
// picture of the message pane, then compares later grabs with it to tell a prompt from the resting
// text. Its four cases share one running program, so each has to leave the menus closed and the
// pane as it found it. The keyboard and exit tests are parameterised, with a fresh program for
// each case.
TEST(ProgramFrame, FirstStartFrameLiesWhollyInsideTheWorkArea)
{
    ASSERT_TRUE(HasWindowManager()) << "this check reads the window manager's frame: run it through "
                                       "tools/run-desktop-tests";
    RunningProgram program(ProgramPath(), {});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow(false);
    ASSERT_TRUE(frame) << "the main frame did not come up and stand still\n" << program.Diagnostics();
    // The comparison below is about the window with its decorations, so it means something only
    // once the window manager has told their extents.
    ASSERT_TRUE(frame->frame) << "the window manager told no frame extents for the main frame\n"
                               << program.Diagnostics();
    const ScreenRect area = WorkArea();
    const ScreenRect screen = ScreenBounds();
    // The screen's size is part of the shot's name, so runs on differently sized screens keep
    // separate pictures.
    SaveShot("mainwindow-" + std::to_string(screen.width) + "x" + std::to_string(screen.height), frame->Frame());
    EXPECT_TRUE(area.Contains(frame->Frame()))
        << "on a " << screen.width << "x" << screen.height << " screen whose work area is " << area.Describe()
        << ", the framed main window is " << frame->Frame().Describe() << " (client area "
        << frame->client.Describe() << ")";
}

// Each inner vector goes to one PressKeys call: "AltF" has one group holding a chord,
// "F10ThenDown" has two groups, so that F10 has activated the menu bar before Down opens the menu.
struct KeyCase {
    const char* name;
    std::vector<std::vector<std::string>> keys; // sent one group after the other
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of KeyCase;
// failures then show the case's name instead of its raw bytes.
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
    // With the client area at x = 100 and the first item's text starting 8 pixels in, the menu's
    // left edge may lie from 100 to 108.
    EXPECT_LE(menu->client.x, frame->client.x + items[0].begin) << menu->Describe();
    EXPECT_GE(menu->client.y, frame->client.y) << menu->Describe();
    EXPECT_LE(menu->client.y, frame->client.y + 30) << menu->Describe();
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(menu->id)) << "Escape left the menu open";
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Desktop, FileMenuFromTheKeyboard,
                         ::testing::Values(KeyCase{"AltF", {{"alt+f"}}}, KeyCase{"F10ThenDown", {{"F10"}, {"Down"}}}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The status bar's message pane, left of its indicators: its left part along the bottom edge.
ScreenRect StatusMessageRect(const WindowInfo& frame)
{
    // Measured from the client area's bottom edge: 800 pixels high and starting at y = 0, it gives
    // rows 780 to 795.
    return ScreenRect{frame.client.x + 2, frame.client.y + frame.client.height - 20, 300, 16};
}

QImage StatusMessage(const WindowInfo& frame)
{
    return Grab(StatusMessageRect(frame));
}

// Moves the pointer down the menu's rows until the pane shows a prompt other than `ready`: the
// row's index, or -1 when none has one.
int HoverUntilPrompt(const WindowInfo& frame, const WindowInfo& menu, const QImage& ready)
{
    // Rows are tried from the top, each given up to 800 ms to show its prompt, and the first that
    // does ends the search.
    const std::vector<Span> rows = MenuItemRows(menu);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        MoveMouse(menu.client.x + 30, menu.client.y + rows[row].Middle());
        if (PollUntil(
                [&] {
                    // Not `ready`, and not the blank pane a row without a prompt leaves.
                    const QImage now = StatusMessage(frame);
                    // The pane's first column is stretched over its whole width. A blank pane
                    // equals that stretched copy, while one with text differs from it, so only a
                    // changed pane with something written in it counts.
                    return now != ready && now.copy(0, 0, 1, now.height()).scaled(now.size()) != now;
                },
                800ms))
            return static_cast<int>(row);
    }
    return -1;
}

// Opens a menu in two ways and closes it in two ways, checking that a prompt appears while it is
// open and that the pane returns to its stored picture afterwards.
TEST(ProgramFrame, TheStatusBarTellsAHighlightedMenuItemAndReadyAgainOnceTheMenuCloses)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    RunningProgram& program = album.Program();
    std::vector<int> cells;
    // The predicate also fills `cells`, whose first column photoMenu later uses to find a photo to
    // click.
    album.ShowView("F2", [&](const QImage& image) { return !(cells = ThumbnailColumns(image)).empty(); });
    ASSERT_FALSE(cells.empty()) << program.Diagnostics();
    const WindowInfo frame = album.Frame();
    MoveMouse(frame.client.x + frame.client.width / 2, frame.client.y + frame.client.height - 60);
    QImage ready;
    // The picture is accepted once two successive grabs are equal. The first poll cannot succeed
    // because `ready` is still null then; each poll stores its grab for the next to compare with.
    PollUntil(
        [&] {
            const QImage now = StatusMessage(frame);
            const bool still = !ready.isNull() && now == ready;
            ready = now;
            return still;
        },
        5000ms);
    SaveShot("status-ready", StatusMessageRect(frame));
    struct Case {
        const char* what;
        const char* shot;
        std::function<std::optional<WindowInfo>()> open;
        bool byClick; // closed by a click on the status bar rather than by Escape
    };
    // Button 3 on the first thumbnail brings up the photo's own menu, and the submenu is opened
    // from it, so two menu windows are open when this returns. An empty result means that either
    // of them did not come.
    const auto photoMenu = [&]() -> std::optional<WindowInfo> {
        Click(frame.client.x + cells[0], frame.client.y + kThumbnailMiddle, 3);
        const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
        return menu ? OpenSubmenu(program, *menu, 2) : std::nullopt;
    };
    const auto barMenu = [&] { return OpenMenuBarItem(program, frame, 4); };
    const Case cases[] = {
        {"the Create & Share menu, Escape", "bar-escape", barMenu, false},
        {"the Create & Share menu, a click away", "bar-click", barMenu, true},
        {"a photo's Create & Share menu, Escape", "photo-escape", photoMenu, false},
        {"a photo's Create & Share menu, a click away", "photo-click", photoMenu, true},
    };
    const ScreenRect pane = StatusMessageRect(frame);
    // All cases compare with the same `ready`, so a prompt left behind by one would also upset the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<WindowInfo> menu = c.open();
        ASSERT_TRUE(menu) << program.Diagnostics();
        EXPECT_GE(HoverUntilPrompt(frame, *menu, ready), 0) << "no row's prompt showed";
        SaveShot(std::string("status-prompt-") + c.shot, pane);
        // Closed, the menu leaves the pane as it was before, with the pointer where it closed it.
        if (c.byClick) {
            // The click lands in the middle of the pane, outside the menu, and leaves the pointer
            // there for the comparison that follows.
            Click(pane.x + pane.width / 2, pane.y + pane.height / 2);
        } else {
            // One Escape may close just the innermost menu, so it is repeated while a menu window
            // still shows, at most four times. The loop ends early when none is found within 300
            // ms.
            for (int press = 0; press < 4 && program.WaitForWindow(IsMenuWindow(), 300ms); ++press)
                PressKeys({"Escape"});
        }
        ASSERT_FALSE(program.WaitForWindow(IsMenuWindow(), 300ms)) << "a menu stayed open";
        // With no menu window left, the menu bar itself can still hold the keyboard; this Escape
        // releases it before the pane is compared.
        PressKeys({"Escape"});
        EXPECT_TRUE(PollUntil([&] { return StatusMessage(frame) == ready; }, 5000ms))
            << "the closed menu's prompt stayed in the status bar";
        SaveShot(std::string("status-closed-") + c.shot, pane);
    }
}

// `choose` only asks the program to exit; the test does the waiting and checks the exit code, so
// each way of choosing is judged alike.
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
    // A failed ASSERT inside `choose` returns from that lambda alone, so the wait below still runs
    // and reports a program that did not end.
    GetParam().choose(program, *frame);
    // The result is empty when the 10 seconds run out, so it is asserted before the exit code is
    // read from it.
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
                     // gtest's ASSERT macros return without a value, so they can be used here
                     // because the lambda returns void.
                     const std::optional<WindowInfo> menu = OpenMenuBarItem(program, frame, 0);
                     ASSERT_TRUE(menu) << "the File menu did not open";
                     ASSERT_TRUE(ClickMenuRow(*menu, -1));
                 }},
        ExitCase{"AltFThenX", [](const RunningProgram&, const WindowInfo&) { PressKeys({"alt+f"}); PressKeys({"x"}); }}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Desktop
