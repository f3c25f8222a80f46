// Test programs never touch the user's own settings or files: every per-user folder points
// into a private folder of this run, removed at the end.
#include "tests/support/PrivateUserFolders.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    TestSupport::TestFolder home;
    TestSupport::UsePrivateUserFolders(home.Path());
    setenv("LUMIVAULT_TEST_HOME", home.Path().c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
