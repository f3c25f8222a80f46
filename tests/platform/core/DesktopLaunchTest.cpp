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
    std::filesystem::path record = folder / "record.txt";

    void SetUp() override
    {
        std::filesystem::create_directory(folder / "bin");
        const auto stub = folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                                            record.string() + "'\nexit 3\n");
        std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    }
};

TEST_F(DesktopLaunchTest, TheDocumentArrivesAsOneArgumentWhateverItHolds)
{
    ScopedEnvironment path("PATH", (folder / "bin").string() + ":/usr/bin:/bin");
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
        EXPECT_EQ(ReadAll(record), "1\n" + document + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST_F(DesktopLaunchTest, NoOpenerOrNoDocumentIsAFailure)
{
    ScopedEnvironment path("PATH", (folder / "empty").string());
    EXPECT_FALSE(LaunchDesktopOpener(u"/photos/a.kvr"));
    ScopedEnvironment withStub("PATH", (folder / "bin").string());
    EXPECT_FALSE(LaunchDesktopOpener(u""));
    EXPECT_FALSE(LaunchDesktopOpener(nullptr));
    EXPECT_FALSE(std::filesystem::exists(record));
}

} // namespace
