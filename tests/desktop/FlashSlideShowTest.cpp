// A Flash slideshow item in the Album view: resting the pointer on it plays its slides in place
// through the program's own Flash player, stepping from one photo to the next; Create & Share >
// View Flash Slideshow shows it full screen until Esc.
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

constexpr int kCreateShareMenu = 4;
constexpr int kViewFlashSlideShowRow = 9;

// The Album view of the Flash album, and where the Flash slideshow item's picture is.
std::optional<QPoint> ShowFlashItem(AlbumProgram& program)
{
    if (!program.Start(1400, 800))
        return std::nullopt;
    std::vector<int> cells;
    program.ShowView("F2", [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= program.Album().photos + 1;
    });
    if (static_cast<int>(cells.size()) != program.Album().photos + 1) {
        ADD_FAILURE() << "the album's cells did not show\n" << program.Diagnostics();
        return std::nullopt;
    }
    // Dated when it was made, it comes after the photos.
    return QPoint(program.Frame().client.x + cells.back(), program.Frame().client.y + kThumbnailMiddle);
}

std::size_t CountColours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

TEST(FlashSlideShowDesktop, ViewFlashSlideShowShowsItFullScreenUntilEscape)
{
    AlbumProgram program(MakeFlashAlbum);
    const std::optional<QPoint> item = ShowFlashItem(program);
    ASSERT_TRUE(item);
    Click(item->x(), item->y());
    ASSERT_TRUE(program.ChooseFromMenuBar(kCreateShareMenu, kViewFlashSlideShowRow));
    const std::optional<WindowInfo> frame = program.Program().WaitForWindow(
        [](const WindowInfo& window) {
            const ScreenRect screen = ScreenBounds();
            return window.title == "Flash Slideshow" && window.client.width >= screen.width &&
                   window.client.height >= screen.height;
        },
        20000ms);
    ASSERT_TRUE(frame) << "no full-screen Flash slideshow\n" << program.Diagnostics();
    // The first slide: a photo on black, fitted to the screen.
    QImage shown;
    PollUntil(
        [&] {
            shown = Grab(frame->client);
            return CountColours(shown) > 200;
        },
        10000ms);
    SaveShot("flash-slideshow-full-screen", frame->client);
    EXPECT_GT(CountColours(shown), 200u) << "a photo shows";
    const bool blackSides = (shown.pixel(2, shown.height() / 2) | 0xFF000000u) == qRgb(0, 0, 0);
    const bool blackBands = (shown.pixel(shown.width() / 2, 2) | 0xFF000000u) == qRgb(0, 0, 0);
    EXPECT_TRUE(blackSides || blackBands) << "fitted, on black beside it or above it";
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(frame->id, 5000ms)) << "Esc closes it";
    // The main frame takes commands again.
    EXPECT_TRUE(program.ChooseFromMenuBar(kCreateShareMenu, kViewFlashSlideShowRow));
    const std::optional<WindowInfo> again = program.Program().WaitForWindow(
        [](const WindowInfo& window) { return window.title == "Flash Slideshow"; }, 20000ms);
    ASSERT_TRUE(again) << program.Diagnostics();
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(again->id, 5000ms));
}

TEST(FlashSlideShowDesktop, RestingOnTheFlashSlideShowItemPlaysItsSlidesInPlace)
{
    AlbumProgram program(MakeFlashAlbum);
    const std::optional<QPoint> found = ShowFlashItem(program);
    ASSERT_TRUE(found);
    const QPoint item = *found;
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
