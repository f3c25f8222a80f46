// The program's modal windows on a real display: each one its main frame owns answers the mouse
// and the keyboard while the frame waits behind it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/desktop/RunningProgram.h"
#include "tests/support/LocalHttpServer.h"

namespace Desktop {
namespace {

// A window of the program other than these, and no menu.
WindowTest IsNewWindow(std::vector<unsigned long> known)
{
    return AllOf({IsNoneOf(std::move(known)), [](const WindowInfo& window) { return !window.IsMenu(); }});
}

// Starts the program and waits for its main frame to have the focus.
class ProgramDialogs : public ::testing::Test {
protected:
    void Start()
    {
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{});
        frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << "the main frame did not come up, stand still and take the focus\n" << program->Diagnostics();
    }

    // Opens an item of a menu of the menu bar by clicks and waits for the window it brings up.
    std::optional<WindowInfo> ChooseMenuItem(int menu, int row)
    {
        const std::optional<WindowInfo> popup = OpenMenuBarItem(*program, *frame, menu);
        if (!popup) {
            ADD_FAILURE() << "menu " << menu << " of the menu bar did not open\n" << program->Diagnostics();
            return std::nullopt;
        }
        if (!ClickMenuRow(*popup, row)) {
            ADD_FAILURE() << "the menu has no row " << row << "\n" << program->Diagnostics();
            return std::nullopt;
        }
        return WaitForNewWindow({frame->id, popup->id});
    }

    // Waits for a window the program opens in front of these, and for it to take the focus.
    std::optional<WindowInfo> WaitForNewWindow(std::vector<unsigned long> known)
    {
        std::optional<WindowInfo> window = program->WaitForWindow(IsNewWindow(std::move(known)));
        if (!window)
            ADD_FAILURE() << "no window came up\n" << program->Diagnostics();
        else if (!WaitForFocus(window->id))
            ADD_FAILURE() << window->Describe() << " did not take the keyboard focus\n" << program->Diagnostics();
        else
            return window;
        return std::nullopt;
    }

    void ExpectClosed(const WindowInfo& window, const std::string& how)
    {
        EXPECT_TRUE(WaitForWindowGone(window.id))
            << window.Describe() << " is still open after " << how << "\n" << program->Diagnostics();
        EXPECT_TRUE(program->Process().IsRunning()) << "the program ended\n" << program->Diagnostics();
        EXPECT_TRUE(ReadWindow(frame->id)) << "the main frame went with it";
    }

    std::unique_ptr<RunningProgram> program;
    std::optional<WindowInfo> frame;
};

struct CloseAction {
    const char* name;
    std::function<void(const WindowInfo&)> close;
};

void PrintTo(const CloseAction& action, std::ostream* out)
{
    *out << action.name;
}

class AboutBox : public ProgramDialogs, public ::testing::WithParamInterface<CloseAction> {};

TEST_P(AboutBox, OpensFromTheHelpMenuAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Help is the last menu of the bar, About its last item.
    const std::optional<WindowInfo> about = ChooseMenuItem(-1, -1);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->title, "About Lumivault");
    if (HasWindowManager()) {
        EXPECT_FALSE(OffersSizing(*about)) << "the About box can be resized or maximised";
    }
    SaveShot("about", about->Frame());
    GetParam().close(*about);
    ExpectClosed(*about, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, AboutBox,
    ::testing::Values(
        // The box keeps OK at its lower left corner.
        CloseAction{"OK", [](const WindowInfo& about) { Click(about.client.x + 14, about.client.Bottom() - 9); }},
        CloseAction{"Enter", [](const WindowInfo&) { PressKeys({"Return"}); }},
        CloseAction{"Escape", [](const WindowInfo&) { PressKeys({"Escape"}); }},
        CloseAction{"Space", [](const WindowInfo&) { PressKeys({"space"}); }}),
    [](const ::testing::TestParamInfo<CloseAction>& info) { return std::string(info.param.name); });

TEST_F(ProgramDialogs, OpenDialogTakesATypedNameAndTheMessageBoxAboutItClosesWithEnter)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto broken = program->Folder().Write("documents/broken.lmv", "not an album");
    // File > Open... is the second item of the first menu.
    const std::optional<WindowInfo> open = ChooseMenuItem(0, 1);
    ASSERT_TRUE(open);
    TypeText(broken.string());
    SaveShot("open", open->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(open->id))
        << "the Open dialog did not take the typed name and Enter\n" << program->Diagnostics();
    // The program tried the file: it tells that it could not open it, in a box the frame owns.
    const std::optional<WindowInfo> message = WaitForNewWindow({frame->id, open->id});
    ASSERT_TRUE(message);
    SaveShot("messagebox", message->Frame());
    PressKeys({"Return"});
    ExpectClosed(*message, "Enter");
}

TEST_F(ProgramDialogs, OpenDialogClosesWithCancel)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::optional<WindowInfo> open = ChooseMenuItem(0, 1);
    ASSERT_TRUE(open);
    TypeText("never-chosen.lmv");
    // The file dialog keeps Cancel in its lower right corner, below Open.
    Click(open->client.Right() - 40, open->client.Bottom() - 22);
    ExpectClosed(*open, "a click on Cancel");
}

// A file dialog given no folder starts in the user's pictures: a name typed alone is taken from
// there.
TEST_F(ProgramDialogs, OpenDialogStartsInThePicturesFolder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    program->Folder().Write("home/Pictures/broken.lmv", "not an album");
    const std::optional<WindowInfo> open = ChooseMenuItem(0, 1);
    ASSERT_TRUE(open);
    TypeText("broken.lmv");
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(open->id)) << "the Open dialog found no broken.lmv where it started\n"
                                            << program->Diagnostics();
    const std::optional<WindowInfo> message = WaitForNewWindow({frame->id, open->id});
    ASSERT_TRUE(message) << "the program did not try the album in the pictures folder";
    PressKeys({"Return"});
    ExpectClosed(*message, "Enter");
}

// File > Print Setup, the second row from the end of the File menu, is the setup form.
TEST_F(ProgramDialogs, PrintSetupOpensTheSetupFormAndClosesWithEscape)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::optional<WindowInfo> setup = ChooseMenuItem(0, -2);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->title, "Print Setup");
    SaveShot("print-setup", setup->Frame());
    PressKeys({"Escape"});
    ExpectClosed(*setup, "Escape");
}

// Help > Check for Updates, the second row from the end of the Help menu, asks the update server
// the machine's settings name and says what it found in a box, also when nothing answers there.
TEST_F(ProgramDialogs, CheckForUpdatesSaysWhatItFoundOrThatTheServerCouldNotBeReached)
{
    std::ifstream installed(std::filesystem::path(ProgramPath()).parent_path() / ".." / "share" / "lumivault" /
                            "machine.reg");
    const std::string machine((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(machine.empty());
    for (const bool answering : {true, false}) {
        SCOPED_TRACE(answering ? "a server of the test's own" : "a closed port");
        TestSupport::LocalHttpServer server(200, "99.0\n");
        const std::string address = answering ? server.Address()
                                              : "http://127.0.0.1:" +
                                                    std::to_string(TestSupport::LocalHttpServer::ClosedPort()) + "/";
        const TestSupport::TestFolder hives;
        const auto hive = hives.Write("machine.reg", machine + "[Software\\Orvel\\Lumivault\\6.0\\AutoUpdate]\n"
                                                               "\"Server\"=sz:\"" + address + "\"\n");
        setenv("LUMIVAULT_MACHINE_HIVE", hive.c_str(), 1);
        Start();
        unsetenv("LUMIVAULT_MACHINE_HIVE");
        ASSERT_TRUE(frame);
        const std::optional<WindowInfo> told = ChooseMenuItem(-1, -2);
        ASSERT_TRUE(told) << "Check for Updates said nothing";
        SaveShot(answering ? "check-for-updates" : "check-for-updates-unreachable", told->Frame());
        if (answering) {
            const std::vector<std::string> requests = server.Requests();
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].rfind("GET /update?product=LUMIVAULT&version=", 0), 0u) << requests[0];
        }
        PressKeys({"Return"});
        ExpectClosed(*told, "Enter");
        program.reset();
    }
}

// The last row of the Edit menu opens Preferences; a setting typed there is kept once OK closes it
// and is stored when the program ends.
TEST_F(ProgramDialogs, PreferencesOpensFromTheEditMenuAndOkKeepsATypedInterval)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::optional<WindowInfo> preferences = ChooseMenuItem(1, -1);
    ASSERT_TRUE(preferences);
    EXPECT_EQ(preferences->title, "Preferences");
    // The autosave interval's field, placed by the template's dialog units (183 x 249).
    const ScreenRect& client = preferences->client;
    Click(client.x + client.width * 80 / 183, client.y + client.height * 133 / 249);
    PressKeys({"End"});
    for (int i = 0; i < 3; ++i)
        PressKeys({"BackSpace"});
    TypeText("9");
    SaveShot("preferences", preferences->Frame());
    PressKeys({"Return"});
    ExpectClosed(*preferences, "Enter");

    const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, *frame, 0);
    ASSERT_TRUE(menu) << "the File menu did not open\n" << program->Diagnostics();
    ASSERT_TRUE(ClickMenuRow(*menu, -1));
    ASSERT_TRUE(program->Process().WaitForExit(10000ms)) << "File > Exit did not end the program\n"
                                                         << program->Diagnostics();
    std::ifstream hive(program->Folder().Path() / "home" / "XDG_CONFIG_HOME" / "Orvel" / "user.reg");
    std::string line, stored;
    while (std::getline(hive, line))
        if (line.find("\"AutoSaveInterval\"") != std::string::npos)
            stored = line;
    EXPECT_NE(stored.find("dword:9"), std::string::npos) << "the stored interval: " << stored;
}

// Start-up tells of an album it cannot open in a box, after the splash, and goes on without it
// once the box is closed.
TEST(StartUp, MessageBoxAboutAnAlbumThatCannotBeOpenedClosesWithEnter)
{
    const TestSupport::TestFolder documents;
    const auto broken = documents.Write("broken.lmv", "not an album");
    RunningProgram program(ProgramPath(), {broken.string()});
    // The splash comes first; the box follows, before any main frame shows.
    const std::optional<WindowInfo> splash = program.WaitForWindow(IsNewWindow({}), 10000ms);
    ASSERT_TRUE(splash) << "the program showed nothing\n" << program.Diagnostics();
    if (HasWindowManager()) {
        EXPECT_FALSE(OffersSizing(*splash)) << "the splash " << splash->Describe() << " can be resized or maximised";
    }
    const std::optional<WindowInfo> message = program.WaitForWindow(IsNewWindow({splash->id}), 10000ms);
    ASSERT_TRUE(message) << "no message box came up after the splash\n" << program.Diagnostics();
    ASSERT_TRUE(WaitForFocus(message->id)) << message->Describe() << " did not take the focus\n" << program.Diagnostics();
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(message->id))
        << message->Describe() << " is still open after Enter\n" << program.Diagnostics();
    EXPECT_TRUE(program.WaitForWindow(TitleIs(StartupWizardTitle), 20000ms))
        << "the program did not go on to its start-up wizard after the box\n" << program.Diagnostics();
}

} // namespace
} // namespace Desktop
