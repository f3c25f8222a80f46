// "Photo Information" under real input: the View menu shows the floating bar over the selected
// photos, its page buttons switch pages, Enter and Escape inside it close nothing, and the menu
// hides it again; floating, it shows the current page's button checked and the user can size it.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <optional>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/MenuButtons.h"

namespace Desktop {
namespace {

// "Select All" and "Photo Information" are the third rows from the end of the Edit and View menus.
constexpr int kEditMenu = 1;
constexpr int kSelectAllRow = -3;
constexpr int kViewMenu = 2;
constexpr int kPhotoInformationRow = -3;
// The button row's height; the pages lie below it.
constexpr int kButtonRow = 56;
// Colours of the page buttons' pictures (tools/art/properties.py): the photo page's sun and the
// metadata page's table header.
constexpr QRgb kSun = qRgb(246, 200, 60);
constexpr QRgb kTableHeader = qRgb(214, 222, 236);

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 10 && std::abs(qGreen(a) - qGreen(b)) <= 10 &&
           std::abs(qBlue(a) - qBlue(b)) <= 10;
}

// Where a colour of a button's picture first shows in the button row; nothing when it does not.
std::optional<std::pair<int, int>> FindInButtonRow(const QImage& image, QRgb colour)
{
    for (int y = 0; y < std::min(kButtonRow, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixel(x, y), colour))
                return std::make_pair(x, y);
    return std::nullopt;
}

QImage PageArea(const WindowInfo& bar)
{
    return Grab(ScreenRect{bar.client.x, bar.client.y + kButtonRow, bar.client.width, bar.client.height - kButtonRow});
}

// The program on the album with its frame as these cases want it; with `dateViewAllSelected`,
// the Date view shows and every photo is selected.
bool StartOnAlbum(AlbumProgram& album, bool dateViewAllSelected)
{
    if (!album.Start(1000, std::min(800, WorkArea().height - 60)))
        return false;
    if (!dateViewAllSelected)
        return true;
    album.ShowView("F5", [](const QImage& image) { return CountSectionBanners(image) > 0; });
    return album.ChooseFromMenuBar(kEditMenu, kSelectAllRow);
}

// Photo Information from the View menu, which shows the bar or hides it again.
bool TogglePhotoInformation(AlbumProgram& album)
{
    return album.ChooseFromMenuBar(kViewMenu, kPhotoInformationRow);
}

TEST(PhotoInformation, TheViewMenuShowsTheBarWhosePageButtonsSwitchPagesAndHidesItAgain)
{
    AlbumProgram album;
    ASSERT_TRUE(StartOnAlbum(album, true));
    RunningProgram& program = album.Program();

    ASSERT_TRUE(TogglePhotoInformation(album));
    const std::optional<WindowInfo> bar = program.WaitForWindow(TitleIs("Photo Information"));
    ASSERT_TRUE(bar) << "no Photo Information window\n" << program.Diagnostics();
    QImage shown = WaitForClientImage(*bar, [](const QImage& image) {
        return FindInButtonRow(image, kSun).has_value() && FindInButtonRow(image, kTableHeader).has_value();
    });
    SaveShot("photo-information-general", bar->Frame());
    const std::optional<std::pair<int, int>> sun = FindInButtonRow(shown, kSun);
    const std::optional<std::pair<int, int>> table = FindInButtonRow(shown, kTableHeader);
    ASSERT_TRUE(sun && table) << "the page buttons are not drawn\n" << program.Diagnostics();

    // Each page button brings its own page.
    const QImage general = PageArea(*bar);
    Click(bar->client.x + table->first + 2, bar->client.y + table->second + 2);
    QImage metadata;
    PollUntil(
        [&] {
            metadata = PageArea(*bar);
            return metadata != general;
        },
        5000ms);
    EXPECT_NE(metadata, general) << "the metadata page did not show";
    SaveShot("photo-information-metadata", bar->Frame());
    // Apart by more than a double click's time, so the second press is a click of its own.
    std::this_thread::sleep_for(800ms);
    Click(bar->client.x + sun->first + 2, bar->client.y + sun->second + 2);
    QImage photo;
    PollUntil(
        [&] {
            photo = PageArea(*bar);
            return photo != metadata && photo != general;
        },
        5000ms);
    EXPECT_NE(photo, metadata) << "the photo page did not show";
    SaveShot("photo-information-photo", bar->Frame());

    // Enter and Escape inside the bar close nothing.
    Click(bar->client.x + bar->client.width / 2, bar->client.y + bar->client.height - 20);
    PressKeys({"Return"});
    PressKeys({"Escape"});
    EXPECT_FALSE(WaitForWindowGone(bar->id, 1000ms)) << "a key closed the bar";

    // The menu hides it again.
    ASSERT_TRUE(Activate(album.Frame()));
    ASSERT_TRUE(TogglePhotoInformation(album));
    EXPECT_TRUE(WaitForWindowGone(bar->id)) << "the bar stayed\n" << program.Diagnostics();
}

TEST(PhotoInformation, AssignTagAttachesTheTagPickedByClickFromItsMenu)
{
    AlbumProgram album;
    ASSERT_TRUE(StartOnAlbum(album, true));
    RunningProgram& program = album.Program();
    ASSERT_TRUE(TogglePhotoInformation(album));
    const std::optional<WindowInfo> bar = program.WaitForWindow(TitleIs("Photo Information"));
    ASSERT_TRUE(bar) << "no Photo Information window\n" << program.Diagnostics();
    const QImage shown =
        WaitForClientImage(*bar, [](const QImage& image) { return FindAssignTagButton(image).has_value(); });
    const std::optional<QPoint> arrow = FindAssignTagButton(shown);
    ASSERT_TRUE(arrow) << "the assign button is not drawn\n" << program.Diagnostics();

    // The button's menu lists the top-level tags, the first of them "Favourites", enabled.
    Click(bar->client.x + arrow->x(), bar->client.y + arrow->y());
    const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
    ASSERT_TRUE(menu) << "the Assign Tag menu did not open\n" << program.Diagnostics();
    SaveShot("photo-information-assign-tag", menu->Frame());
    ASSERT_TRUE(ClickMenuRow(*menu, 0));
    EXPECT_TRUE(WaitForWindowGone(menu->id)) << "the click did not close the menu";

    // File > Exit saves the album; every photo carries the tag.
    const auto tags = ExitAndReadAlbumTags(program, album.Frame(), album.Album().path);
    ASSERT_TRUE(tags);
    ASSERT_EQ(static_cast<int>(tags->size()), album.Album().photos);
    for (const auto& [name, carried] : *tags)
        EXPECT_EQ(carried, "Favourites") << name;
}

// The button row with the pointer away from it, so that no button is lit by hovering.
QImage ButtonRow(const WindowInfo& bar)
{
    MoveMouse(bar.client.x + bar.client.width / 2, bar.client.y + bar.client.height - 10);
    std::this_thread::sleep_for(600ms);
    return Grab(ScreenRect{bar.client.x, bar.client.y, bar.client.width, kButtonRow});
}

// The pixels of the two pictures that differ within a square of the given half side round a point.
int DifferencesAround(const QImage& a, const QImage& b, std::pair<int, int> at, int half)
{
    int count = 0;
    for (int y = std::max(at.second - half, 0); y < std::min(at.second + half, std::min(a.height(), b.height())); ++y)
        for (int x = std::max(at.first - half, 0); x < std::min(at.first + half, std::min(a.width(), b.width())); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

TEST(PhotoInformation, TheFloatingBarShowsItsCurrentPageCheckedAndTheUserSizesIt)
{
    AlbumProgram album;
    ASSERT_TRUE(StartOnAlbum(album, false));
    RunningProgram& program = album.Program();
    ASSERT_TRUE(TogglePhotoInformation(album));
    std::optional<WindowInfo> bar = program.WaitForWindow(TitleIs("Photo Information"));
    ASSERT_TRUE(bar) << "no Photo Information window\n" << program.Diagnostics();
    WaitForClientImage(*bar, [](const QImage& image) {
        return FindInButtonRow(image, kSun).has_value() && FindInButtonRow(image, kTableHeader).has_value();
    });
    const QImage generalCurrent = ButtonRow(*bar);
    SaveShot("photo-information-floating", bar->Frame());
    const std::optional<std::pair<int, int>> table = FindInButtonRow(generalCurrent, kTableHeader);
    ASSERT_TRUE(table) << "the page buttons are not drawn\n" << program.Diagnostics();

    Click(bar->client.x + table->first + 2, bar->client.y + table->second + 2);
    QImage metadataCurrent;
    PollUntil(
        [&] {
            metadataCurrent = ButtonRow(*bar);
            return DifferencesAround(generalCurrent, metadataCurrent, *table, 18) > 20;
        },
        5000ms);
    EXPECT_GT(DifferencesAround(generalCurrent, metadataCurrent, *table, 18), 20)
        << "the metadata page's button is not drawn checked once its page shows\n" << program.Diagnostics();

    // The frame has a sizing border, and the bar takes the size the user gives it.
    EXPECT_TRUE(OffersSizing(*bar)) << "the floating frame cannot be sized";
    ResizeWindow(*bar, bar->client.width + 90, bar->client.height + 60);
    std::optional<WindowInfo> sized;
    PollUntil(
        [&] {
            sized = ReadWindow(bar->id);
            return sized && sized->client.width == bar->client.width + 90;
        },
        5000ms);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->client.width, bar->client.width + 90);
    EXPECT_EQ(sized->client.height, bar->client.height + 60);
    SaveShot("photo-information-sized", sized->Frame());
}

} // namespace
} // namespace Desktop
