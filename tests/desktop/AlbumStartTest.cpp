// The program started on an album of a few hundred photos whose thumbnail cache is gone: the
// window comes up, the Album view shows the thumbnails of the cells on screen, and the wheel
// brings the last cells with their thumbnails too. A photo that a double click showed at full
// size is shown so again after File > Exit and a new start, and selected as it was.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <optional>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

constexpr int kPhotos = 250;
// The docking column beside the Album view.
constexpr int kDockingColumnWidth = 270;

TEST(AlbumStart, ShowsTheThumbnailsOnScreenWithoutACacheAndThoseTheWheelScrollsTo)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePaintedAlbum(folder, kPhotos);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    ASSERT_FALSE(std::filesystem::exists(made.path.parent_path() / "LumivaultCache"));

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1470, 700);
    // Several columns of cells, each showing a photo.
    auto rowOfPhotos = [](const QImage& image) { return CountPhotoColumns(image) >= 5; };
    const QImage top = WaitForClientImage(*frame, rowOfPhotos);
    SaveShot("album-start-top", frame->Frame());
    ASSERT_TRUE(rowOfPhotos(top)) << CountPhotoColumns(top) << " columns of photos at the top\n" << program.Diagnostics();

    // The wheel turned down over the view, far enough for the last cells.
    for (int turn = 0; turn < 60; ++turn)
        Click(frame->client.x + 700, frame->client.y + 300, 5);
    const QImage end = WaitForClientImage(*frame, [&](const QImage& image) { return image != top && rowOfPhotos(image); });
    SaveShot("album-start-end", frame->Frame());
    EXPECT_NE(end, top) << "the wheel scrolled the view";
    EXPECT_TRUE(rowOfPhotos(end)) << CountPhotoColumns(end) << " columns of photos further down";
    EXPECT_TRUE(std::filesystem::exists(made.path.parent_path() / "LumivaultCache")) << "the thumbnails are kept";
}

// The Album view right of the docking column, where its cells are drawn.
QImage ViewArea(const QImage& client)
{
    return client.copy(kDockingColumnWidth, 0, client.width() - kDockingColumnWidth, client.height() - 40);
}

TEST(AlbumStart, APhotoShownFullSizeBeforeFileExitIsShownFullSizeAndSelectedAfterANewStart)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 700));
    std::vector<int> cells;
    const QImage grid =
        album.ShowView("F2", [&cells](const QImage& image) { return !(cells = ThumbnailColumns(image)).empty(); });
    ASSERT_FALSE(cells.empty()) << "the Album view shows its cells\n" << album.Diagnostics();
    // A double click shows the first photo at full size and selects it.
    const ScreenRect client = album.Client();
    Click(client.x + cells[0], client.y + kThumbnailMiddle, 1, 2);
    MoveMouse(client.x + client.width - 30, client.y + client.height - 60);
    WaitForClientImage(album.Frame(), [&](const QImage& image) { return ViewArea(image) != ViewArea(grid); });
    const QImage fullSize = WaitForStillClientImage(album.Frame());
    SaveShot("album-start-full-size", album.Frame().Frame());
    ASSERT_NE(ViewArea(fullSize), ViewArea(grid)) << "the double click showed the photo at full size\n" << album.Diagnostics();

    ASSERT_TRUE(album.ChooseFromMenuBar(0, -1)) << "File > Exit";
    ASSERT_TRUE(album.Program().Process().WaitForExit(60000ms)) << "File > Exit ended the program\n" << album.Diagnostics();
    album.Program().Restart({});
    const std::optional<WindowInfo> frame = album.Program().WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up again\n" << album.Diagnostics();
    ResizeWindow(*frame, 1000, 700);
    ASSERT_TRUE(Activate(*frame));
    MoveMouse(client.x + client.width - 30, client.y + client.height - 60);
    const QImage again =
        WaitForClientImage(*frame, [&](const QImage& image) { return ViewArea(image) == ViewArea(fullSize); });
    SaveShot("album-start-full-size-again", frame->Frame());
    EXPECT_TRUE(ViewArea(again) == ViewArea(fullSize)) << "the photo is at full size and selected again";
}

} // namespace
} // namespace Desktop
