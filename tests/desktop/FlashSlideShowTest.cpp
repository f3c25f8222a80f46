// A Flash slideshow item in the Album view: resting the pointer on it plays its slides in place
// through the program's own Flash player, stepping from one photo to the next.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// The photo album with the album sample's Flash slideshow item over its photos; the item has no
// date, so it comes first in the date order. photos counts the photos alone.
PhotoAlbum MakeFlashAlbum(const TestSupport::TestFolder& folder)
{
    PhotoAlbum album = MakePhotoAlbum(folder);
    if (album.path.empty())
        return album;
    const std::optional<std::filesystem::path> shows = MakeProjectAlbum(
        folder, std::filesystem::canonical(folder.Path()) / "Holiday", album.photos, "Flash.lmv", "--flashslideshow");
    album.path = shows.value_or(std::filesystem::path());
    return album;
}

TEST(FlashSlideShowDesktop, RestingOnTheFlashSlideShowItemPlaysItsSlidesInPlace)
{
    AlbumProgram program(MakeFlashAlbum);
    ASSERT_TRUE(program.Start(1400, 800));
    std::vector<int> cells;
    program.ShowView("F2", [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= program.Album().photos + 1;
    });
    ASSERT_EQ(static_cast<int>(cells.size()), program.Album().photos + 1) << program.Diagnostics();
    const QPoint item(program.Frame().client.x + cells.front(), program.Frame().client.y + kThumbnailMiddle);
    const ScreenRect cell{item.x() - 50, item.y() - 50, 100, 100};
    MoveMouse(item.x() - 300, item.y() + 200);
    std::this_thread::sleep_for(500ms);
    const QImage before = Grab(cell);
    MoveMouse(item.x(), item.y());
    std::this_thread::sleep_for(200ms);
    MoveMouse(item.x() + 2, item.y() + 1);
    QImage first;
    PollUntil(
        [&] {
            first = Grab(cell);
            return first != before;
        },
        15000ms);
    ASSERT_NE(first, before) << "the preview opens over the item\n" << program.Diagnostics();
    SaveShot("flash-hover-preview", cell);
    // One second a slide: the next photo comes without the pointer moving.
    QImage later = first;
    PollUntil(
        [&] {
            later = Grab(cell);
            return later != first && later != before;
        },
        6000ms);
    EXPECT_NE(later, first) << "the preview steps to the next slide\n" << program.Diagnostics();
    SaveShot("flash-hover-preview-next", cell);
    // Leaving the item closes the preview, and the thumbnail shows again.
    MoveMouse(item.x() - 300, item.y() + 200);
    QImage after;
    PollUntil(
        [&] {
            after = Grab(cell);
            return after == before;
        },
        5000ms);
    EXPECT_EQ(after, before) << "the preview closes when the pointer leaves";
}

} // namespace
} // namespace Desktop
