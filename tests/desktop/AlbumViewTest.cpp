// The program opened on an album of real photos: the Album view shows their thumbnails, read back
// from the screen, and lays them out again when the window changes size.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// Where photos show: the pixel columns with more colours than the background,
// frames, shadows, captions and badges give, as runs; gaps narrower than a cell's spacing are
// closed, so that each run is a column of cells.
struct PhotoColumns {
    std::vector<Span> columns;
};

std::vector<Span> Runs(const std::vector<bool>& busy)
{
    constexpr int closedGap = 6;
    std::vector<Span> runs;
    for (int i = 0; i < static_cast<int>(busy.size()); ++i) {
        if (!busy[i])
            continue;
        if (!runs.empty() && i - runs.back().end < closedGap)
            runs.back().end = i + 1;
        else
            runs.push_back(Span{i, i + 1});
    }
    return runs;
}

PhotoColumns FindPhotoColumns(const QImage& image)
{
    constexpr std::size_t manyColours = 40;
    // The docking column beside the view has coloured buttons of its own.
    constexpr int dockingColumnWidth = 270;
    std::vector<std::set<QRgb>> columnColours(image.width());
    for (int y = 0; y < image.height(); ++y)
        for (int x = dockingColumnWidth; x < image.width(); ++x) {
            // Greys are left out: the shades of smoothed text (the import bar's date and time)
            // can be many in one column, a photo's colours are not grey.
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                columnColours[x].insert(pixel);
        }
    std::vector<bool> columns;
    for (const auto& colours : columnColours)
        columns.push_back(colours.size() > manyColours);
    return PhotoColumns{Runs(columns)};
}

// Grabs the window until the test passes or the time is up; the thumbnails arrive from the
// album's cache after the window shows.
PhotoColumns WaitForPhotos(const WindowInfo& window, const std::function<bool(const PhotoColumns&)>& test)
{
    return FindPhotoColumns(WaitForClientImage(window, [&](const QImage& image) { return test(FindPhotoColumns(image)); }));
}

TEST(AlbumView, ShowsTheAlbumsThumbnailsAndLaysThemOutAgainOnResize)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    ASSERT_GE(made.photos, 4);
    const int copied = made.photos;
    const std::filesystem::path album = made.path;

    RunningProgram program(ProgramPath(), {album.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    // The docking column takes 270 pixels beside the view.
    ResizeWindow(*frame, 1470, 700);
    // One column of cells for each photo, the spare width spread between them.
    auto oneColumnEach = [copied](const PhotoColumns& found) {
        return static_cast<int>(found.columns.size()) == copied;
    };
    const PhotoColumns wide = WaitForPhotos(*frame, oneColumnEach);
    SaveShot("album-wide", frame->Frame());
    ASSERT_EQ(static_cast<int>(wide.columns.size()), copied) << "photos side by side";

    // A narrower window, still room for every cell in the row: the cells move closer together.
    ResizeWindow(*frame, 970, 700);
    auto closer = [&](const PhotoColumns& found) {
        return oneColumnEach(found) && found.columns[1].Middle() - found.columns[0].Middle() <
                                           wide.columns[1].Middle() - wide.columns[0].Middle();
    };
    const PhotoColumns narrow = WaitForPhotos(*frame, closer);
    SaveShot("album-narrow", frame->Frame());
    ASSERT_EQ(static_cast<int>(narrow.columns.size()), copied);
    EXPECT_TRUE(closer(narrow)) << "cells " << narrow.columns[1].Middle() - narrow.columns[0].Middle()
                                << " apart, before the resize " << wide.columns[1].Middle() - wide.columns[0].Middle();
    EXPECT_LT(narrow.columns[0].begin, wide.columns[0].begin);
}

// The menu rows of a pop-up the program opens, once it stands still.
std::optional<WindowInfo> WaitForMenu(const RunningProgram& program)
{
    return program.WaitForWindow(IsMenuWindow(), 5000ms);
}

TEST(AlbumView, TakesFilesDroppedFromAnotherProgramAndOpensItsMenusOnARightClick)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    const std::filesystem::path album = made.path;
    const int shown = made.photos;
    const std::filesystem::path more = std::filesystem::canonical(folder.Path()) / "More";
    std::filesystem::create_directory(more);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(PaintedPhoto(i + 5).save(QString::fromStdString((more / ("more-" + std::to_string(i) + ".jpg")).string()),
                                            "JPEG", 90));

    RunningProgram program(ProgramPath(), {album.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    // The docking column takes 270 pixels beside the view.
    ResizeWindow(*frame, 1470, 700);
    auto columns = [](int count) { return [count](const PhotoColumns& found) { return static_cast<int>(found.columns.size()) == count; }; };
    ASSERT_EQ(static_cast<int>(WaitForPhotos(*frame, columns(shown)).columns.size()), shown);

    // The files come from another program as a list of file URLs.
    const std::optional<WindowInfo> settledFrame = ReadWindow(frame->id);
    ASSERT_TRUE(settledFrame);
    const ScreenRect to = settledFrame->client;
    const FileDrop drop = DropFilesFromAnotherProgram({(more / "more-0.jpg").string(), (more / "more-1.jpg").string()},
                                                      to.x + to.width * 3 / 4, to.y + to.height * 3 / 4);
    EXPECT_EQ(drop.ended, "dragged copy") << program.Diagnostics();
    // The view then shows the last import: the two dropped files alone.
    const PhotoColumns added = WaitForPhotos(*settledFrame, columns(2));
    SaveShot("album-dropped-files", settledFrame->Frame());
    ASSERT_EQ(static_cast<int>(added.columns.size()), 2) << "the dropped files show in the view";

    // A right click on empty space gives the background menu, one on a photo the item menu.
    Click(to.x + to.width - 40, to.y + to.height - 60, 3);
    const std::optional<WindowInfo> background = WaitForMenu(program);
    ASSERT_TRUE(background) << "no menu over empty space\n" << program.Diagnostics();
    const QImage backgroundPicture = Grab(background->client);
    PressKeys({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(background->id));

    // The import put the import area above the photos, so the first row sits lower.
    const int photoX = to.x + added.columns[0].Middle();
    Click(photoX, to.y + 200, 1);
    Click(photoX, to.y + 200, 3);
    const std::optional<WindowInfo> itemMenu = WaitForMenu(program);
    ASSERT_TRUE(itemMenu) << "no menu over a photo\n" << program.Diagnostics();
    EXPECT_NE(Grab(itemMenu->client), backgroundPicture) << "the item menu is not the background menu";
    // Its ninth row is "Attach Tag", whose submenu lists the album's tags.
    ASSERT_GE(MenuItemRows(*itemMenu).size(), 10u);
    const std::optional<WindowInfo> tags = OpenSubmenu(program, *itemMenu, 8);
    ASSERT_TRUE(tags) << "Attach Tag opened no submenu\n" << program.Diagnostics();
    const int left = std::min(itemMenu->client.x, tags->client.x);
    const int top = std::min(itemMenu->client.y, tags->client.y);
    SaveShot("album-item-menu", ScreenRect{left, top, std::max(itemMenu->client.Right(), tags->client.Right()) - left,
                                           std::max(itemMenu->client.Bottom(), tags->client.Bottom()) - top});
    PressKeys({"Escape"});
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(itemMenu->id));
}

} // namespace
} // namespace Desktop
