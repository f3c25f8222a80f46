// Test programs never touch the user's own settings or files: every per-user folder points
// into a private folder of this run, removed at the end.
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    TestSupport::TestFolder home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const auto dir = home.Path() / name;
        std::filesystem::create_directories(dir);
        setenv(name, dir.c_str(), 1);
    }
    // Temporary files too: running test programs side by side must not share a temporary folder.
    const auto temporary = home.Path() / "tmp";
    std::filesystem::create_directories(temporary);
    setenv("TMPDIR", temporary.c_str(), 1);
    const auto runtime = home.Path() / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("LUMIVAULT_TEST_HOME", home.Path().c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
