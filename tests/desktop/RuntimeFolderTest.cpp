// A start where the session names no runtime folder: the program makes a private one of its own
// for its sockets, and says nothing about it on the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

TEST(StartUp, WithoutARuntimeFolderTheProgramKeepsItsSocketsInAPrivateOneAndPrintsNothing)
{
    RunningProgram program(ProgramPath(), {}, false, {{"XDG_RUNTIME_DIR", ""}});
    ASSERT_TRUE(program.WaitForWindow(TitleIs(StartupWizardTitle), 20000ms))
        << "the first start showed no start-up wizard\n"
        << program.Diagnostics();
    const std::filesystem::path folder =
        program.Folder().Path() / "tmp" / ("lumivault-runtime-" + std::to_string(::getuid()));
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0) << folder << " was not made";
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    bool socket = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        socket = socket || entry.is_socket();
    EXPECT_TRUE(socket) << "the single-instance socket is not in " << folder;
    std::ifstream log(program.Folder().Path() / "program.log", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), "") << "the start printed this";
}

// A folder of that name that others may enter is not used: the program says why and runs on,
// without a socket for later starts to find.
TEST(StartUp, ARuntimeFolderOpenToOthersIsRefusedWithItsReasonAndTheProgramRunsOn)
{
    const TestSupport::TestFolder temporary;
    const std::filesystem::path folder = temporary / ("lumivault-runtime-" + std::to_string(::getuid()));
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), 0755);
    RunningProgram program(ProgramPath(), {}, false, {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", temporary.Path().string()}});
    ASSERT_TRUE(program.WaitForWindow(TitleIs(StartupWizardTitle), 20000ms))
        << "the program did not run on to its start-up wizard\n"
        << program.Diagnostics();
    EXPECT_TRUE(program.WaitForLog(folder.string() + " is open to other users (mode 0755)")) << program.Diagnostics();
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u) << "the refused folder was changed";
}

} // namespace
} // namespace Desktop
