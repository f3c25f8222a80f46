// A program run in the background: its arguments arrive as they are, its output (standard output
// and error) comes line by line whether the lines end in a new line or a carriage return, its
// exit status is reported once it has ended, a signal reaches it, and a program that is not
// installed does not start.
#include "platform/core/ProgramRun.h"

#include "platform/core/DesktopLaunch.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <csignal>
#include <mutex>
#include <thread>

namespace {

struct Heard {
    std::mutex lock;
    std::vector<std::string> lines;
    DWORD exitCode = 999;
    bool ended = false;
};

bool WaitForEnd(const ProgramRun& run)
{
    for (int i = 0; i < 500 && run.IsRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !run.IsRunning();
}

TEST(ProgramRun, OutputComesLineByLineAndTheExitStatusAtTheEnd)
{
    Heard heard;
    ProgramRun run;
    ASSERT_TRUE(run.Start(u"/bin/sh",
                          {u"-c", u"printf 'one\\rtwo\\n'; echo \"$1\" >&2; printf 'last'; exit 3", u"sh",
                           u"a \"b\" $(c); d"},
                          [&](const std::string& line) {
                              std::lock_guard guard(heard.lock);
                              heard.lines.push_back(line);
                          },
                          [&](DWORD code) {
                              std::lock_guard guard(heard.lock);
                              heard.exitCode = code;
                              heard.ended = true;
                          }));
    ASSERT_TRUE(WaitForEnd(run));
    std::lock_guard guard(heard.lock);
    EXPECT_TRUE(heard.ended);
    EXPECT_EQ(heard.exitCode, 3u);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"one", "two", "a \"b\" $(c); d", "last"}));
}

TEST(ProgramRun, ASignalEndsTheProgramAndAMissingOneDoesNotStart)
{
    DWORD exitCode = 0;
    ProgramRun run;
    ASSERT_TRUE(run.Start(u"sleep", {u"30"}, nullptr, [&](DWORD code) { exitCode = code; }));
    EXPECT_TRUE(run.IsRunning());
    EXPECT_FALSE(run.Start(u"sleep", {u"1"}, nullptr, nullptr)) << "one run at a time";
    run.Signal(SIGTERM);
    ASSERT_TRUE(WaitForEnd(run));
    EXPECT_EQ(exitCode, 128u + SIGTERM);

    ProgramRun missing;
    TestSupport::TestFolder folder;
    EXPECT_FALSE(missing.Start(CString::FromUtf8((folder / "no such program").string()), {}, nullptr, nullptr));
    EXPECT_FALSE(missing.IsRunning());
}

// What FindProgram finds is what a run starts: an executable file in one of PATH's absolute
// folders, never one in a relative folder (whatever the current folder holds) nor a file that
// cannot be run.
TEST(ProgramRun, TheProgramIsFoundInPathsAbsoluteFoldersOnly)
{
    namespace fs = std::filesystem;
    TestSupport::TestFolder folder;
    const auto program = [&](const std::string& name, fs::perms perms) {
        const fs::path path = folder.Write(name, "#!/bin/sh\nexit 0\n");
        fs::permissions(path, perms);
        return path;
    };
    const fs::path tool = program("bin/tool", fs::perms::owner_all);
    program("plain/tool", fs::perms::owner_read | fs::perms::owner_write);
    program("here/tool", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string oldFolder = fs::current_path().string();
    fs::current_path(folder.Path());
    struct Case {
        std::string path, program, found;
    };
    const std::string bin = (folder / "bin").string(), plain = (folder / "plain").string();
    const std::vector<Case> cases = {
        {bin, "tool", tool.string()},
        {plain + ":" + bin + "/", "tool", tool.string()},   // not runnable: the next folder's
        {"here::" + plain, "tool", ""},                     // relative and empty entries are passed over
        {bin, "missing", ""},
        {"", tool.string(), tool.string()},                 // a path stands for itself
        {bin, (folder / "plain/tool").string(), ""},
    };
    for (const Case& c : cases) {
        setenv("PATH", c.path.c_str(), 1);
        EXPECT_EQ(FindProgram(CString::FromUtf8(c.program)).ToUtf8(), c.found) << c.path << " " << c.program;
    }
    setenv("PATH", "here", 1);
    ProgramRun relative;
    EXPECT_FALSE(relative.Start(u"tool", {}, nullptr, nullptr));
    setenv("PATH", bin.c_str(), 1);
    DWORD exitCode = 1;
    ProgramRun found;
    EXPECT_TRUE(found.Start(u"tool", {}, nullptr, [&](DWORD code) { exitCode = code; }));
    EXPECT_TRUE(WaitForEnd(found));
    EXPECT_EQ(exitCode, 0u);
    setenv("PATH", oldPath.c_str(), 1);
    fs::current_path(oldFolder);
}

} // namespace
