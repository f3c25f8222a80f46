// Fix Links in the running program: the album's photos moved to another folder, File > Fix Links,
// Find All in that folder and OK repoint them; "Filter by History" then shows their thumbnails,
// and keeps them through an Undo (the Album view greys them again), a Redo and a new start, each
// read back from the pixels of the dialog and the view.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <optional>
#include <thread>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// In the client area of a frame 1000 pixels wide: the tool bar's Search, Undo and Redo, and the
// arrow of the search pages' Import History.
constexpr int kToolBarY = 33;
constexpr int kSearchX = 410;
constexpr int kUndoX = 479;
constexpr int kRedoX = 540;
constexpr int kHistoryArrowX = 681;
constexpr int kHistoryArrowY = 65;
// The first row of the Album view's cells below the search pages.
constexpr int kCellsTop = 175;
constexpr int kCellsHeight = 150;
// File > Fix Links... is the fourth row from the menu's end, above Print, Print Setup and Exit.
constexpr int kFixLinksRow = -4;

class FixLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        made = MakePhotoAlbum(folder);
        ASSERT_FALSE(made.path.empty()) << made.diagnostics;
        moved = std::filesystem::canonical(folder.Path()) / "Moved";
        std::filesystem::create_directory(moved);
        std::filesystem::rename(made.path.parent_path() / "Holiday", moved / "Holiday");
        program.emplace(ProgramPath(), std::vector<std::string>{made.path.string()});
        ShowFrame();
    }
    void ShowFrame()
    {
        frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
        ResizeWindow(*frame, 1000, 900);
        frame = ReadWindow(frame->id);
        ASSERT_TRUE(frame && Activate(*frame)) << program->Diagnostics();
        // The tool bar's Search shows the search pages.
        std::this_thread::sleep_for(1500ms);
        ClickClient(kSearchX, kToolBarY);
        std::this_thread::sleep_for(1500ms);
    }
    void ClickClient(int x, int y) const
    {
        MoveMouse(frame->client.x + x, frame->client.y + y);
        Click(frame->client.x + x, frame->client.y + y);
    }
    // "Filter by History" opened from the Import History arrow, its picture once it stands still,
    // closed again with Escape.
    QImage HistoryPicture(const std::string& shot)
    {
        ClickClient(kHistoryArrowX, kHistoryArrowY);
        const std::optional<WindowInfo> dialog = program->WaitForWindow(TitleIs("Filter by History"), 10000ms);
        if (!dialog) {
            ADD_FAILURE() << "the arrow opened no Filter by History\n" << program->Diagnostics();
            return QImage();
        }
        // The thumbnails come from the cache's loader a moment after the list shows.
        std::this_thread::sleep_for(500ms);
        const QImage picture = WaitForStillClientImage(*dialog);
        SaveShot(shot, dialog->Frame());
        PressKeys({"Escape"});
        EXPECT_TRUE(WaitForWindowGone(dialog->id)) << program->Diagnostics();
        return picture;
    }
    void RepairInMovedFolder()
    {
        const std::optional<WindowInfo> file = OpenMenuBarItem(*program, *frame, 0);
        ASSERT_TRUE(file && ClickMenuRow(*file, kFixLinksRow)) << program->Diagnostics();
        const std::optional<WindowInfo> repair = program->WaitForWindow(TitleIs("Fix Links"), 10000ms);
        ASSERT_TRUE(repair && Activate(*repair)) << "Fix Links did not open\n" << program->Diagnostics();
        SaveShot("fix-links-missing", repair->Frame());
        PressKeys({"alt+a"});
        const std::optional<WindowInfo> browse =
            program->WaitForWindow(TitleIs("Select folder to begin searching from."), 10000ms);
        ASSERT_TRUE(browse) << "Find All asked for no folder\n" << program->Diagnostics();
        TypeText(moved.string());
        PressKeys({"Return"});
        ASSERT_TRUE(WaitForWindowGone(browse->id)) << program->Diagnostics();
        // The search hands its finds over once a second.
        std::this_thread::sleep_for(3000ms);
        SaveShot("fix-links-found", repair->Frame());
        PressKeys({"alt+o"});
        ASSERT_TRUE(WaitForWindowGone(repair->id, 10000ms)) << "OK left Fix Links open\n" << program->Diagnostics();
    }

    TestSupport::TestFolder folder;
    PhotoAlbum made;
    std::filesystem::path moved;
    std::optional<RunningProgram> program;
    std::optional<WindowInfo> frame;
};

TEST_F(FixLinks, RepairedPhotosShowTheirThumbnailsThroughUndoRedoAndARestart)
{
    const QImage missing = HistoryPicture("fix-links-history-missing");
    RepairInMovedFolder();
    const QImage repaired = HistoryPicture("fix-links-history-repaired");
    EXPECT_TRUE(repaired != missing) << "the repaired photos' thumbnails are no longer greyed";

    ClickClient(kUndoX, kToolBarY);
    const QImage view = WaitForClientImage(*frame, [this](const QImage& image) {
        return CountPhotoColumns(image.copy(0, kCellsTop, image.width(), kCellsHeight)) == made.photos;
    });
    SaveShot("fix-links-undone", frame->Frame());
    EXPECT_EQ(CountPhotoColumns(view.copy(0, kCellsTop, view.width(), kCellsHeight)), made.photos)
        << "after Undo the missing photos show their greyed thumbnails, not placeholders";
    const QImage undone = HistoryPicture("fix-links-history-undone");
    EXPECT_TRUE(undone == repaired) << "Undo keeps the thumbnails";
    ClickClient(kRedoX, kToolBarY);
    std::this_thread::sleep_for(1000ms);
    const QImage redone = HistoryPicture("fix-links-history-redone");
    EXPECT_TRUE(redone == repaired) << "Redo shows the repaired thumbnails again";

    const std::optional<WindowInfo> file = OpenMenuBarItem(*program, *frame, 0);
    ASSERT_TRUE(file && ClickMenuRow(*file, -1)) << program->Diagnostics();
    // Saving the album and its thumbnails may take a while on a busy machine.
    ASSERT_TRUE(program->Process().WaitForExit(60000ms)) << "File > Exit ended the program\n" << program->Diagnostics();
    program->Restart({made.path.string()});
    ShowFrame();
    const QImage restarted = HistoryPicture("fix-links-history-restarted");
    EXPECT_TRUE(restarted == repaired) << "a new start shows the repaired thumbnails";
}

} // namespace
} // namespace Desktop
