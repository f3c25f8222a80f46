// The program started on an album of a few hundred photos whose thumbnail cache is gone: the
// window comes up, the Album view shows the thumbnails of the cells on screen, and the wheel
// brings the last cells with their thumbnails too. An album of twenty thousand items scrolls by
// its scroll bar and Ctrl+End to cells that show their photos while the rest are still made, and
// F4 shows its month. Ctrl+End and Ctrl+Home show the last and first rows whole, frame and margin
// with them. A photo that a double click showed at full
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

// The middle row of the vertical scroll bar's thumb in column x of the client area while the view is
// at its top: the thumb sits just above where the trough's own grey begins below the upper arrow.
int ScrollThumbMiddle(const QImage& client, int x)
{
    const QRgb trough = qRgb(200, 200, 200);
    for (int y = 40; y < client.height() / 2; ++y)
        if (client.pixel(x, y) == trough && client.pixel(x, y + 1) == trough)
            return y - 5;
    return -1;
}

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

TEST(AlbumStart, ALargeAlbumScrollsByItsScrollBarAndCtrlEndToCellsShowingTheirPhotos)
{
    constexpr int kDistinct = 100;
    constexpr int kCopies = 200;
    TestSupport::TestFolder folder;
    const std::filesystem::path photos = std::filesystem::canonical(folder.Path()) / "Holiday";
    std::filesystem::create_directory(photos);
    for (int i = 0; i < kDistinct; ++i) {
        const std::string name = "painted-" + std::to_string(1000 + i) + ".jpg";
        ASSERT_TRUE(PaintedPhoto(i).scaled(160, 120).save(QString::fromStdString((photos / name).string()), "JPEG", 90));
    }
    const PhotoAlbum made = MakeAlbumOf(folder, photos, kDistinct * kCopies, {"--copies", std::to_string(kCopies)});
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    std::filesystem::remove_all(made.path.parent_path() / "LumivaultCache");

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1470, 700);
    ASSERT_TRUE(Activate(*frame));
    auto rowOfPhotos = [](const QImage& image) { return CountPhotoColumns(image) >= 5; };
    const QImage top = WaitForClientImage(*frame, rowOfPhotos);
    SaveShot("album-start-large-top", frame->Frame());
    ASSERT_TRUE(rowOfPhotos(top)) << CountPhotoColumns(top) << " columns of photos at the top\n" << program.Diagnostics();

    // The scroll bar's thumb, just below its upper arrow at the view's right edge, dragged halfway
    // down: the view jumps thousands of cells, to cells whose thumbnails were not made yet.
    const std::optional<WindowInfo> now = ReadWindow(frame->id);
    const ScreenRect client = now ? now->client : frame->client;
    const int thumb = ScrollThumbMiddle(top, client.width - 8);
    ASSERT_GT(thumb, 0) << "the scroll bar's thumb";
    Drag(client.x + client.width - 8, client.y + thumb, client.x + client.width - 8, client.y + client.height / 2);
    const QImage middle =
        WaitForClientImage(*frame, [&](const QImage& image) { return image != top && rowOfPhotos(image); });
    SaveShot("album-start-large-middle", frame->Frame());
    EXPECT_NE(middle, top) << "the scroll bar moved the view";
    EXPECT_TRUE(rowOfPhotos(middle)) << CountPhotoColumns(middle) << " columns of photos halfway down";
    EXPECT_EQ(middle.pixel(client.width - 8, thumb), qRgb(200, 200, 200)) << "the thumb left the top";

    // A click selects a cell there; Ctrl+End goes to the album's last cell, its photo shown.
    // The band of the view above the clicked row changes only when the view scrolls.
    auto upperBand = [](const QImage& image) { return ViewArea(image).copy(0, 0, 900, 60); };
    Click(client.x + 700, client.y + 200);
    const QImage clicked = WaitForStillClientImage(*frame);
    PressKeys({"ctrl+End"});
    WaitForClientImage(*frame, [&](const QImage& image) { return upperBand(image) != upperBand(clicked); });
    const QImage end = WaitForStillClientImage(*frame);
    SaveShot("album-start-large-end", frame->Frame());
    EXPECT_NE(upperBand(end), upperBand(clicked)) << "Ctrl+End scrolled the view";
    EXPECT_GE(CountPhotoColumns(end), 5) << "the last cells show their photos";

    // F4 shows the month of the photos, every one of them on one day, with the Photos pane.
    auto column = [&](const QImage& image) { return image.copy(0, 0, kDockingColumnWidth, image.height() - 40); };
    PressKeys({"F4"});
    const QImage month = WaitForClientImage(*frame, [&](const QImage& image) {
        return column(image) != column(end) && ViewArea(image) != ViewArea(end) && CountPhotoColumns(image) >= 1;
    });
    SaveShot("album-start-large-month", frame->Frame());
    EXPECT_NE(column(month), column(end)) << "the calendars' panes replaced the Album view's";
    EXPECT_GE(CountPhotoColumns(month), 1) << "the day of the photos shows one";
    EXPECT_TRUE(program.Process().IsRunning()) << program.Diagnostics();
}

// Ctrl+End brings the album's last row in whole, with the selection frame of its last cell and
// the margin below it, so that a further wheel turn has nothing left to show; Ctrl+Home the first.
TEST(AlbumStart, CtrlEndAndCtrlHomeShowTheEndRowWithItsSelectionFrameWholeAndTheWheelGoesNoFurther)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePaintedAlbum(folder, kPhotos);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1470, 700);
    ASSERT_TRUE(Activate(*frame));
    const QImage top = WaitForClientImage(*frame, [](const QImage& image) { return CountPhotoColumns(image) >= 5; });
    ASSERT_GE(CountPhotoColumns(top), 5) << program.Diagnostics();
    const std::optional<WindowInfo> now = ReadWindow(frame->id);
    const ScreenRect client = now ? now->client : frame->client;

    // The wheel is turned over the empty end of the last row, where no cell shows the pointer's
    // hover frame; Ctrl+Home then brings the first row in the same way.
    const int emptyX = client.x + client.width - 150;
    const int emptyY = client.y + client.height - 80;
    Click(client.x + 700, client.y + 200);
    const QImage clicked = WaitForStillClientImage(*frame);
    PressKeys({"ctrl+End"});
    WaitForClientImage(*frame, [&](const QImage& image) { return ViewArea(image) != ViewArea(clicked); });
    MoveMouse(emptyX, emptyY);
    const QImage end = WaitForStillClientImage(*frame);
    SaveShot("album-start-ctrl-end", frame->Frame());
    EXPECT_NE(ViewArea(end), ViewArea(clicked)) << "Ctrl+End scrolled the view";
    EXPECT_GE(CountPhotoColumns(end), 1) << "the last cells show their photos";
    Click(emptyX, emptyY, 5);
    const QImage down = WaitForStillClientImage(*frame);
    EXPECT_EQ(ViewArea(down), ViewArea(end)) << "a wheel turn after Ctrl+End still moved the view";

    PressKeys({"ctrl+Home"});
    WaitForClientImage(*frame, [&](const QImage& image) { return ViewArea(image) != ViewArea(end); });
    const QImage home = WaitForStillClientImage(*frame);
    SaveShot("album-start-ctrl-home", frame->Frame());
    Click(emptyX, emptyY, 4);
    const QImage up = WaitForStillClientImage(*frame);
    EXPECT_EQ(ViewArea(up), ViewArea(home)) << "a wheel turn after Ctrl+Home still moved the view";
    EXPECT_TRUE(program.Process().IsRunning()) << program.Diagnostics();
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
