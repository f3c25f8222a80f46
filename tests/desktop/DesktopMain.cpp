// The desktop suite: the real program and the layer on an X server, driven by synthetic input.
// tools/run-desktop-tests starts the servers it needs; run by hand, it takes the display in DISPLAY.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "tests/desktop/XDisplay.h"

namespace {

// Keeps a picture of the whole screen at a test's first failure, in the folder named by
// LUMIVAULT_DESKTOP_FAILURES, since what was on the screen is what explains it.
class ScreenAtFailure : public ::testing::EmptyTestEventListener {
public:
    explicit ScreenAtFailure(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        m_test = std::string(test.test_suite_name()) + "." + test.name();
        for (char& c : m_test) {
            if (c == '/')
                c = '_';
        }
    }

    // Called with Google Test's lock held: it asks nothing of the running test.
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (!result.failed() || m_test.empty() || !m_saved.insert(m_test).second)
            return;
        std::filesystem::create_directories(m_folder);
        const auto path = m_folder / (m_test + ".png");
        if (Desktop::Grab(Desktop::ScreenBounds()).save(QString::fromStdString(path.string()), "PNG"))
            std::printf("the screen at the failure: %s\n", path.c_str());
    }

private:
    std::filesystem::path m_folder;
    std::string m_test;
    std::set<std::string> m_saved;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases needs no display: the runner splits them over its servers first.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "%s needs an X display: run it through tools/run-desktop-tests\n", argv[0]);
        return 2;
    }
    // The suite reads the screen through the same kind of connection the program draws on.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication application(argc, argv);
    if (const char* folder = std::getenv("LUMIVAULT_DESKTOP_FAILURES"))
        ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenAtFailure(folder));
    return RUN_ALL_TESTS();
}
