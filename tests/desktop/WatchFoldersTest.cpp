// The album's watched folders on a real display: new photos that arrive in the Pictures folder
// are offered in the chooser, or, once "Watch Folders" says so, added at once; the dialog opens
// from the File menu and comes back where it was.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

class WatchFolders : public ::testing::Test {
protected:
    // The program with its Pictures folder made while the start-up wizard is up: the untitled
    // album the program goes on with once the wizard is closed watches it.
    void Start()
    {
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{});
        pictures = program->Folder().Path() / "home" / "Pictures";
        fs::create_directories(pictures);
        frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << program->Diagnostics();
        std::this_thread::sleep_for(1000ms);
    }
    // File > "Watch Folders...", by its mnemonic.
    std::optional<WindowInfo> OpenDialog()
    {
        if (!Activate(*frame))
            return std::nullopt;
        PressKeys({"alt+f"});
        std::this_thread::sleep_for(500ms);
        PressKeys({"w"});
        std::optional<WindowInfo> dialog = program->WaitForWindow(TitleIs("Watch Folders"), 10000ms);
        if (dialog && WaitForFocus(dialog->id))
            return WaitUntilSettled(dialog->id);
        return std::nullopt;
    }
    void WritePhotos(int count)
    {
        // Photos of many colours, as the Album view's columns of photos are told apart by them.
        for (int i = 0; i < count; ++i)
            PaintedPhoto(i).save(QString::fromStdString((pictures / ("new-" + std::to_string(i) + ".jpg")).string()), "JPEG", 90);
    }

    std::unique_ptr<RunningProgram> program;
    std::optional<WindowInfo> frame;
    fs::path pictures;
};

TEST_F(WatchFolders, NewPhotosInThePicturesFolderGoToTheChooser)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    WritePhotos(3);
    const std::optional<WindowInfo> chooser = program->WaitForWindow(TitleIs("Get Photo(s)"), 20000ms);
    ASSERT_TRUE(chooser) << "the new photos were not offered\n" << program->Diagnostics();
    SaveShot("watch-folders-chooser", chooser->Frame());
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(chooser->id));
}

TEST_F(WatchFolders, TheDialogsAutomaticChoiceAddsNewPhotosAtOnceAndItReopensWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::optional<WindowInfo> dialog = OpenDialog();
    ASSERT_TRUE(dialog) << "File > Watch Folders... did not open the dialog\n" << program->Diagnostics();
    SaveShot("watch-folders", dialog->Frame());
    PressKeys({"alt+u"});
    std::this_thread::sleep_for(500ms);
    SaveShot("watch-folders-automatic", dialog->Frame());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(dialog->id)) << program->Diagnostics();

    WritePhotos(3);
    const QImage view =
        WaitForClientImage(*frame, [](const QImage& image) { return CountPhotoColumns(image) >= 3; });
    SaveShot("watch-folders-added", frame->client);
    EXPECT_GE(CountPhotoColumns(view), 3) << "the new photos are not in the album\n" << program->Diagnostics();
    EXPECT_FALSE(program->WaitForWindow(TitleIs("Get Photo(s)"), 1000ms)) << "the chooser came anyway";

    const std::optional<WindowInfo> again = OpenDialog();
    ASSERT_TRUE(again) << program->Diagnostics();
    EXPECT_EQ(again->client.x, dialog->client.x);
    EXPECT_EQ(again->client.y, dialog->client.y);
    EXPECT_EQ(again->client.width, dialog->client.width);
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(again->id));
}

} // namespace
} // namespace Desktop
