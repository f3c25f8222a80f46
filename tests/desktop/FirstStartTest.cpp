// First starts of a new user, beside copies the same user runs on other displays or a second
// start on the same one: each first start shows its start-up wizard and keeps it until the user
// answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// Another X server of the same user, as a second seat or a remote session is.
class OtherDisplay {
public:
    explicit OtherDisplay(const std::filesystem::path& log)
        : m_server({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, log, true)
    {
        if (const std::optional<std::string> number = m_server.WaitForLine(std::regex("^[0-9]+$"), 20000ms))
            m_name = ":" + *number;
    }

    // Empty when the server did not come up.
    const std::string& Name() const { return m_name; }

    // Waits for a window of that title to show on this display.
    bool WaitForTitle(const std::string& title) const
    {
        return RunTool({"env", "DISPLAY=" + m_name, "xdotool", "search", "--sync", "--onlyvisible", "--name",
                        "^" + title + "$"},
                       30000ms)
                   .status == 0;
    }

private:
    ChildProcess m_server;
    std::string m_name;
};

TEST(StartUp, EachFirstStartKeepsItsWizardUntilAnsweredWhileTheUserRunsCopiesOnOtherDisplays)
{
    const TestSupport::TestFolder shared;
    // The runtime folder belongs to the user, not to a display: every copy below shares it.
    const std::filesystem::path runtime = shared / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);

    std::vector<std::unique_ptr<OtherDisplay>> displays;
    std::vector<std::unique_ptr<RunningProgram>> elsewhere;
    for (int i = 0; i < 2; ++i) {
        displays.push_back(std::make_unique<OtherDisplay>(shared / ("server-" + std::to_string(i) + ".log")));
        ASSERT_FALSE(displays.back()->Name().empty()) << "another X server did not come up";
        elsewhere.push_back(std::make_unique<RunningProgram>(
            ProgramPath(), std::vector<std::string>{}, false,
            std::map<std::string, std::string>{{"DISPLAY", displays.back()->Name()},
                                               {"XDG_RUNTIME_DIR", runtime.string()}}));
        ASSERT_TRUE(displays.back()->WaitForTitle(StartupWizardTitle))
            << "the copy on display " << displays.back()->Name() << " showed no start-up wizard\n"
            << elsewhere.back()->Diagnostics();
    }

    for (int start = 1; start <= 20; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        RunningProgram program(ProgramPath(), {}, false, {{"XDG_RUNTIME_DIR", runtime.string()}});
        const std::optional<WindowInfo> wizard = program.WaitForWindow(TitleIs(StartupWizardTitle), 20000ms);
        ASSERT_TRUE(wizard) << "the first start showed no start-up wizard\n" << program.Diagnostics();
        ASSERT_TRUE(Activate(*wizard)) << wizard->Describe() << " did not take the focus\n" << program.Diagnostics();
        // OK, right of Next (which has the focus), makes the album the wizard proposes in the
        // new user's Documents folder.
        PressKeys({"Tab"});
        PressKeys({"Return"});
        ASSERT_TRUE(WaitForWindowGone(wizard->id)) << "OK left the wizard open\n" << program.Diagnostics();
        const std::optional<WindowInfo> frame = program.WaitForWindow(TitleIs("My Album.lmv - Lumivault"), 20000ms);
        ASSERT_TRUE(frame) << "the wizard's answer did not open its album\n" << program.Diagnostics();
        const std::filesystem::path album = program.Folder().Path() / "home" / "Documents" / "My Album.lmv";
        EXPECT_TRUE(PollUntil([&] { return std::filesystem::is_regular_file(album); }, 10000ms))
            << album << " was not written\n"
            << program.Diagnostics();
        for (const auto& copy : elsewhere)
            ASSERT_TRUE(copy->Process().IsRunning()) << "a copy on another display ended\n" << copy->Diagnostics();
    }
}

// A second start on the same display, while the first still asks its start-up questions, says
// so and ends; the first keeps its wizard, unanswered and in front, with no half-made frame.
TEST(StartUp, SecondStartDuringTheFirstStartsWizardEndsWithItsMessageAndLeavesTheWizardOpen)
{
    const TestSupport::TestFolder shared;
    const std::filesystem::path runtime = shared / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const std::map<std::string, std::string> sameUser{{"XDG_RUNTIME_DIR", runtime.string()}};

    RunningProgram first(ProgramPath(), {}, false, sameUser);
    const std::optional<WindowInfo> wizard = first.WaitForWindow(TitleIs(StartupWizardTitle), 20000ms);
    ASSERT_TRUE(wizard) << "the first start showed no start-up wizard\n" << first.Diagnostics();

    RunningProgram second(ProgramPath(), {}, false, sameUser);
    const std::optional<WindowInfo> message = second.WaitForWindow(TitleIs("Lumivault"), 20000ms);
    ASSERT_TRUE(message) << "the second start said nothing\n" << second.Diagnostics();
    ASSERT_TRUE(Activate(*message)) << second.Diagnostics();
    PressKeys({"Return"});
    const std::optional<int> status = second.Process().WaitForExit(10000ms);
    ASSERT_TRUE(status) << "the second start still runs after its message\n" << second.Diagnostics();
    EXPECT_EQ(*status, 0);

    // The hand-over reached the first copy, which keeps the wizard in front of everything it has.
    const std::optional<WindowInfo> still = ReadWindow(wizard->id);
    ASSERT_TRUE(still) << "the wizard went\n" << first.Diagnostics();
    ASSERT_TRUE(Activate(*still)) << first.Diagnostics();
    for (const WindowInfo& window : ListWindows(first.Pid()))
        EXPECT_NE(window.type, "NORMAL") << "a frame showed behind the wizard: " << window.Describe();
    PressKeys({"Tab"});
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(wizard->id)) << "OK left the wizard open\n" << first.Diagnostics();
    EXPECT_TRUE(first.WaitForWindow(TitleIs("My Album.lmv - Lumivault"), 20000ms)) << first.Diagnostics();
    EXPECT_TRUE(PollUntil(
        [&] { return std::filesystem::is_regular_file(first.Folder().Path() / "home" / "Documents" / "My Album.lmv"); },
        10000ms))
        << first.Diagnostics();
}

} // namespace
} // namespace Desktop
