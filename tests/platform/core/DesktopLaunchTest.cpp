/*
 * Checks that programs are started with their arguments, files and exit status passed on exactly.
 * Small shell scripts written into a temporary folder stand in for real programs: they record or
 * print what they received and end with a distinctive exit code. Each test puts the folder it
 * needs on PATH, launches through the function under test and compares the recorded text byte for
 * byte. The scripts must be marked executable before a launch can find them.
 */
#include "platform/core/DesktopLaunch.h"

#include "SystemTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

using SystemTest::ReadAll;
using SystemTest::ScopedEnvironment;

// A stand-in opener first on PATH that writes how many arguments it got, then each on a line.
class DesktopLaunchTest : public ::testing::Test {
protected:
    TestSupport::TestFolder folder;
    // Built from folder, so it has to be declared after it.
    std::filesystem::path record = folder / "record.txt";

    void SetUp() override
    {
        std::filesystem::create_directory(folder / "bin");
        // printf repeats its format for each argument, so the record holds the count and then one
        // argument a line. The redirection empties the record on every run, and exit code 3 cannot
        // be confused with the 0 of an ordinary success.
        const auto stub = folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                                            record.string() + "'\nexit 3\n");
        std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    }
};

TEST_F(DesktopLaunchTest, TheDocumentArrivesAsOneArgumentWhateverItHolds)
{
    // The stub's folder comes first, so it hides any opener installed on the machine.
    ScopedEnvironment path("PATH", (folder / "bin").string() + ":/usr/bin:/bin");
    // Each name holds something a shell or an option parser would treat specially: runs of blanks,
    // both kinds of quotes, a command separator, substitutions, a wildcard and a leading dash.
    const std::string documents[] = {
        "/photos/plain.kvr",
        "/photos/a b  c.kvr",
        "/photos/it's \"quoted\".kvr",
        "/photos/x; touch " + (folder / "pwned").string() + ".kvr",
        "/photos/$(echo no) `echo no` *.kvr",
        "-not-an-option.kvr",
    };
    for (const std::string& document : documents) {
        DWORD exitCode = 0;
        ASSERT_TRUE(LaunchDesktopOpener(CString::FromUtf8(document), &exitCode)) << document;
        EXPECT_EQ(exitCode, 3u) << document;
        // A name split at its blanks would give a count above 1. For "/photos/a b  c.kvr" the
        // record must be a line with 1 and then the name with both of its double blanks.
        EXPECT_EQ(ReadAll(record), "1\n" + document + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST_F(DesktopLaunchTest, NoOpenerOrNoDocumentIsAFailure)
{
    // The folder "empty" is not created, so the search along PATH finds no opener at all.
    ScopedEnvironment path("PATH", (folder / "empty").string());
    EXPECT_FALSE(LaunchDesktopOpener(u"/photos/a.kvr"));
    // With the stub within reach again, the next two failures can only come from the empty and the
    // null document.
    ScopedEnvironment withStub("PATH", (folder / "bin").string());
    EXPECT_FALSE(LaunchDesktopOpener(u""));
    EXPECT_FALSE(LaunchDesktopOpener(nullptr));
    // No record means that the stub was not started by any of the three calls.
    EXPECT_FALSE(std::filesystem::exists(record));
}

// Any program takes its arguments one by one in their order, found on PATH by its name or started
// from its own path, which may hold blanks and quotes too.
TEST_F(DesktopLaunchTest, AProgramGetsEveryArgumentAsItIs)
{
    // The script's own path holds a blank, both kinds of quotes and a semicolon, so the program
    // name needs the same care as its arguments. It ends with 5 to be told apart from the stub on
    // PATH.
    const auto program = folder.Write("my tools/it's \"edit\";.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                                                          record.string() + "'\nexit 5\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ScopedEnvironment path("PATH", (folder / "bin").string() + ":/usr/bin:/bin");
    struct Case {
        CString program;
        std::vector<CString> arguments;
        DWORD exitCode;
        std::string record;
    };
    // In the first case the empty third argument must still arrive: the count is 4 and the record
    // has a blank line between the two names. With no arguments the record is just 0.
    const Case cases[] = {
        {u"xdg-open", {u"--attach", u"/tmp/a b.jpg", u"", u"x;y"}, 3, "4\n--attach\n/tmp/a b.jpg\n\nx;y\n"},
        {CString::FromUtf8(program.string()), {u"/photos/\"a\" b.jpg"}, 5, "1\n/photos/\"a\" b.jpg\n"},
        {u"xdg-open", {}, 3, "0\n"},
    };
    for (const Case& each : cases) {
        DWORD exitCode = 0;
        ASSERT_TRUE(LaunchProgram(each.program, each.arguments, &exitCode)) << each.program.ToUtf8();
        EXPECT_EQ(exitCode, each.exitCode);
        EXPECT_EQ(ReadAll(record), each.record);
    }
    // A name not on PATH, a path to nothing and an empty name are each reported as a failure to
    // launch.
    EXPECT_FALSE(LaunchProgram(u"no-such-program-here", {u"a"}));
    EXPECT_FALSE(LaunchProgram(CString::FromUtf8((folder / "missing.sh").string()), {}));
    EXPECT_FALSE(LaunchProgram(u"", {}));
}

// A program's standard output comes back whole, however much it writes, with its exit status.
TEST_F(DesktopLaunchTest, AProgramsOutputComesBackWithItsExitStatus)
{
    // Prints its arguments a line each, then 20000 times the letter x without a line end, by
    // turning zero bytes into letters.
    const auto program = folder.Write("bin/lister", "#!/bin/sh\nprintf '%s\\n' \"$@\"\nhead -c 20000 /dev/zero | tr '\\0' x\nexit 4\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // The system folders stay on PATH because the script itself calls head and tr.
    ScopedEnvironment path("PATH", (folder / "bin").string() + ":/usr/bin:/bin");
    CString output;
    DWORD exitCode = 0;
    ASSERT_TRUE(LaunchProgramForOutput(u"lister", {u"a b", u"\u00fc;c"}, output, &exitCode));
    EXPECT_EQ(exitCode, 4u);
    // The umlaut went out in an argument and came back in the output, so both directions have to
    // keep the text intact.
    EXPECT_EQ(output.ToUtf8(), "a b\n\u00fc;c\n" + std::string(20000, 'x'));
    // The variable still holds the long text of the previous launch, and a failed launch has to
    // empty it.
    EXPECT_FALSE(LaunchProgramForOutput(u"no-such-program-here", {}, output));
    EXPECT_TRUE(output.IsEmpty());
}

// A filter reads one file and writes another, both named as they are; a missing input fails it.
TEST_F(DesktopLaunchTest, AProgramReadsAndWritesTheFilesItIsGiven)
{
    // The script names no files, so it works only if the input is connected to its standard input
    // and the output to its standard output.
    const auto program = folder.Write("bin/upper", "#!/bin/sh\ntr a-z A-Z\nexit 2\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ScopedEnvironment path("PATH", (folder / "bin").string() + ":/usr/bin:/bin");
    const auto input = folder.Write("in; $(x) \"a\".txt", "menu page\n");
    const std::filesystem::path output = folder / "out & <b>.txt";
    // The old text is longer than the 10 bytes the filter writes, so a file that was not emptied
    // would show a leftover tail.
    folder.Write("out & <b>.txt", "an older and longer text\n");
    DWORD exitCode = 0;
    ASSERT_TRUE(LaunchProgramWithFiles(u"upper", {}, CString::FromUtf8(input.string()),
                                       CString::FromUtf8(output.string()), &exitCode));
    EXPECT_EQ(exitCode, 2u);
    EXPECT_EQ(ReadAll(output), "MENU PAGE\n") << "the output file is emptied first";
    EXPECT_FALSE(LaunchProgramWithFiles(u"upper", {}, CString::FromUtf8((folder / "missing").string()),
                                        CString::FromUtf8(output.string()), &exitCode));
    EXPECT_FALSE(LaunchProgramWithFiles(u"no-such-program-here", {}, CString(), CString(), &exitCode));
}

} // namespace
