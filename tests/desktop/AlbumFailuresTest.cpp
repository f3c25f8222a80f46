// Albums that cannot be opened or saved, as a user meets them: the program says which album and
// why in a message box, and goes on; a command line it does not take ends it with a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/support/UnwritableFolder.h"

namespace Desktop {
namespace {

std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

WindowTest IsNewWindow(std::vector<unsigned long> known)
{
    return AllOf({IsNoneOf(std::move(known)), [](const WindowInfo& window) { return !window.IsMenu(); }});
}

struct UnopenedCase {
    const char* name;
    // Makes the file below the folder and returns its path.
    std::function<std::filesystem::path(const TestSupport::TestFolder&)> make;
    const char* because;
};

void PrintTo(const UnopenedCase& c, std::ostream* out)
{
    *out << c.name;
}

class AlbumNamedOnTheCommandLine : public ::testing::TestWithParam<UnopenedCase> {};

// The box names the album and the reason; once it is closed the program starts as it does
// without an album: a first start's wizard.
TEST_P(AlbumNamedOnTheCommandLine, ThatCannotBeOpenedIsToldAboutThenTheWizardComes)
{
    TestSupport::TestFolder folder;
    const std::filesystem::path album = GetParam().make(folder);
    ASSERT_FALSE(album.empty());
    RunningProgram program(ProgramPath(), {album.string()});
    const std::string message = "The album \"" + album.string() + "\" " + GetParam().because;
    ASSERT_TRUE(program.WaitForLog(message)) << program.Diagnostics();
    const std::optional<WindowInfo> box = program.WaitForWindow(IsNewWindow({}), 10000ms);
    ASSERT_TRUE(box) << "no message box\n" << program.Diagnostics();
    EXPECT_NE(box->title, StartupWizardTitle) << "the wizard came before the message";
    ASSERT_TRUE(WaitForFocus(box->id)) << box->Describe() << " did not take the focus\n" << program.Diagnostics();
    SaveShot(std::string("unopened-") + GetParam().name, box->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(box->id)) << box->Describe() << " is still open after Enter\n"
                                            << program.Diagnostics();
    const std::optional<WindowInfo> wizard = program.WaitForWindow(TitleIs(StartupWizardTitle), 20000ms);
    ASSERT_TRUE(wizard) << "the start-up wizard did not follow\n" << program.Diagnostics();
    EXPECT_TRUE(program.Process().IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, AlbumNamedOnTheCommandLine,
    ::testing::Values(
        UnopenedCase{"Missing", [](const TestSupport::TestFolder& folder) { return folder / "Gone.lmv"; },
                     "could not be found."},
        // A real album with twenty bytes of noise written over its start.
        UnopenedCase{"Damaged",
                     [](const TestSupport::TestFolder& folder) {
                         const PhotoAlbum made = MakePhotoAlbum(folder);
                         if (made.path.empty())
                             return std::filesystem::path();
                         std::fstream file(made.path, std::ios::in | std::ios::out | std::ios::binary);
                         unsigned state = 56;
                         for (int i = 0; i < 20; ++i) {
                             state = state * 1103515245u + 12345u;
                             file.put(static_cast<char>(state >> 16));
                         }
                         const std::filesystem::path damaged = folder / "damaged.lmv";
                         file.close();
                         std::filesystem::rename(made.path, damaged);
                         return damaged;
                     },
                     "is damaged or has an unexpected format."}),
    [](const ::testing::TestParamInfo<UnopenedCase>& info) { return std::string(info.param.name); });

// A save that the album's folder refuses says so, and File > Exit then keeps the program, the
// album and its change; once the folder takes files again, Exit saves the change and ends.
TEST(AlbumSave, IntoAFolderThatRefusesItIsToldAboutAndTheAlbumStaysOpenAndModified)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << program.Diagnostics();
    // Every photo rated three stars: a change the album has to keep. Select All waits for the
    // photos to show, or it would select nothing and the rating would ask about them all.
    WaitForClientImage(*frame, [](const QImage& image) { return CountPhotoColumns(image) > 0; });
    PressKeys({"ctrl+a"});
    PressKeys({"3"});
    std::this_thread::sleep_for(500ms);
    const std::string before = ReadWhole(made.path);

    TestSupport::UnwritableFolder refusing(made.path.parent_path());
    if (!refusing.Holds())
        GTEST_SKIP() << "the test cannot make a folder that refuses new files here";
    PressKeys({"alt+f"});
    PressKeys({"x"});
    const std::string message = "The album \"" + made.path.string() + "\" cannot be written: access is denied.";
    ASSERT_TRUE(program.WaitForLog(message)) << program.Diagnostics();
    const std::optional<WindowInfo> box = program.WaitForWindow(IsNewWindow({frame->id}), 10000ms);
    ASSERT_TRUE(box) << "no message box\n" << program.Diagnostics();
    ASSERT_TRUE(WaitForFocus(box->id)) << box->Describe() << " did not take the focus\n" << program.Diagnostics();
    SaveShot("save-refused", box->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(box->id)) << program.Diagnostics();
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(program.Process().IsRunning()) << "Exit lost the album's change\n" << program.Diagnostics();
    EXPECT_TRUE(ReadWindow(frame->id)) << "the album's window closed";
    EXPECT_EQ(ReadWhole(made.path), before) << "the album file changed";

    refusing.Restore();
    ASSERT_TRUE(Activate(*frame)) << program.Diagnostics();
    PressKeys({"alt+f"});
    PressKeys({"x"});
    const std::optional<int> status = program.Process().WaitForExit(20000ms);
    ASSERT_TRUE(status) << "Exit did not end the program once the folder took files\n" << program.Diagnostics();
    EXPECT_EQ(*status, 0);
    EXPECT_NE(ReadWhole(made.path), before) << "the change was not saved at the end";
}

// A switch the program does not know ends it at once with a failure status and says why, with
// no window at all.
TEST(CommandLine, AnUnknownOptionEndsTheProgramWithAFailureAndTheUsage)
{
    for (const char* option : {"--help", "-nosuchoption"}) {
        SCOPED_TRACE(option);
        RunningProgram program(ProgramPath(), {option});
        const std::optional<int> status = program.Process().WaitForExit(10000ms);
        ASSERT_TRUE(status) << program.Diagnostics();
        EXPECT_EQ(*status, 2);
        EXPECT_TRUE(program.WaitForLog(std::string("The option \"") + option + "\" is not known.", 1000ms))
            << program.Diagnostics();
        EXPECT_TRUE(program.WaitForLog("Usage: lumivault [/import] [album.lmv]", 1000ms)) << program.Diagnostics();
    }
}

} // namespace
} // namespace Desktop
