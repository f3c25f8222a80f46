// Photos dragged from the Album view onto the Tags pane with the real mouse: a drop on a tag's row
// attaches the tag, and a hover over a collapsed parent opens it so that a child's row takes the
// drop. Without a compositor the drag image covers the rows under the pointer, so this is where it
// shows that the image takes none of the pointer's input. A new user's first steps end in such a
// drop too: the start-up wizard's search of the pictures folder, People opened from its pop-up
// menu, and a photo dropped on Friends.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

// Presses on the photo and moves it in steps to the point, as a hand does, giving the drag time
// to follow.
void DragTo(const QPoint& from, const QPoint& to)
{
    MoveMouse(from.x(), from.y());
    PressButton();
    constexpr int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        MoveMouse(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps);
        std::this_thread::sleep_for(40ms);
    }
}

// Holds still over the point (a pixel's nudge now and then keeps the drag's position fresh).
void Hover(const QPoint& at, Milliseconds time)
{
    for (Milliseconds spent{0}; spent < time; spent += 250ms) {
        MoveMouse(at.x() + (spent.count() / 250) % 2, at.y());
        std::this_thread::sleep_for(250ms);
    }
    MoveMouse(at.x(), at.y());
}

// The Album view beside the Tags pane, waited for until its six top rows (Unassigned, Favourites,
// Occasions, People, Places, Subjects) and the number of photos asked for are drawn; false, with
// what was found, when they never are.
bool ShowTagRowsAndPhotos(AlbumProgram& album, std::size_t photos, std::vector<int>& rows, std::vector<int>& cells)
{
    album.ShowView("F2", [&](const QImage& image) {
        rows = TagRows(image);
        cells = ThumbnailColumns(image);
        return rows.size() >= 6 && cells.size() >= photos;
    });
    return rows.size() >= 6 && cells.size() >= photos;
}

// The tags of each photo that carries any, its names joined by commas, read from the album the
// program saved as it exited.
std::optional<std::multiset<std::string>> CarriedTagsAfterExit(AlbumProgram& album, const WindowInfo& frame)
{
    const auto tags = ExitAndReadAlbumTags(album.Program(), frame, album.Album().path);
    if (!tags)
        return std::nullopt;
    std::multiset<std::string> carried;
    for (const auto& [item, names] : *tags)
        if (!names.empty())
            carried.insert(names);
    return carried;
}

TEST(TagDrop, PhotosDroppedOnATagRowCarryTheTagAndAHoverOpensACollapsedParent)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    RunningProgram& program = album.Program();
    const std::optional<WindowInfo> frame = album.Frame();
    std::vector<int> rows, cells;
    const bool shown = ShowTagRowsAndPhotos(album, 2, rows, cells);
    SaveShot("tag-drop-start", frame->Frame());
    ASSERT_TRUE(shown) << rows.size() << " tag rows and " << cells.size() << " photos drawn\n" << program.Diagnostics();
    const QPoint origin(frame->client.x, frame->client.y);
    const int cellY = kThumbnailMiddle;

    // The first photo onto Favourites.
    const QPoint favourites = origin + QPoint(kRowNameX, rows[1]);
    DragTo(origin + QPoint(cells[0], cellY), favourites);
    Hover(favourites, 500ms);
    ReleaseButton();
    std::this_thread::sleep_for(500ms);

    // The second onto People, which opens as the photo hovers over it, and then onto its first
    // child.
    const QPoint people = origin + QPoint(kRowNameX, rows[3]);
    DragTo(origin + QPoint(cells[1], cellY), people);
    Hover(people, 2000ms);
    SaveShot("tag-drop-opened", frame->Frame());
    const QPoint child = origin + QPoint(kRowNameX, rows[3] + (rows[2] - rows[1]));
    MoveMouse(child.x(), child.y());
    Hover(child, 500ms);
    ReleaseButton();
    std::vector<int> opened;
    WaitForClientImage(*frame, [&](const QImage& image) { return (opened = TagRows(image)).size() > rows.size(); });
    SaveShot("tag-drop-done", frame->Frame());
    EXPECT_GT(opened.size(), rows.size()) << "the hover did not open People";

    const auto carried = CarriedTagsAfterExit(album, *frame);
    ASSERT_TRUE(carried);
    // A child's tag brings its parent's with it.
    const std::multiset<std::string> expected{"Colleagues,People", "Favourites"};
    EXPECT_EQ(*carried, expected);
}

// One photo a row, dragged with the real mouse onto the Tags pane: the tree's drop target takes
// it onto a tag the user may attach and refuses it over Unassigned, and the album keeps exactly
// the tags of the drops taken.
TEST(TagDrop, EachRowTakesOrRefusesThePhotoAsItsTagAllows)
{
    struct Row {
        int row; // among the six top rows
        const char* carried;
    };
    const Row table[] = {{0, nullptr}, {1, "Favourites"}, {4, "Places"}};
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    RunningProgram& program = album.Program();
    const std::optional<WindowInfo> frame = album.Frame();
    std::vector<int> rows, cells;
    ASSERT_TRUE(ShowTagRowsAndPhotos(album, std::size(table), rows, cells))
        << rows.size() << " tag rows and " << cells.size() << " photos drawn\n" << program.Diagnostics();
    const QPoint origin(frame->client.x, frame->client.y);
    std::multiset<std::string> expected;
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const QPoint onto = origin + QPoint(kRowNameX, rows[table[i].row]);
        DragTo(origin + QPoint(cells[i], kThumbnailMiddle), onto);
        Hover(onto, 500ms);
        const QImage hovered = Grab(frame->client);
        ReleaseButton();
        // The drop is taken once the row's drop highlight is gone; a refused one changes nothing.
        if (table[i].carried != nullptr) {
            expected.insert(table[i].carried);
            WaitForClientImage(*frame, [&](const QImage& image) { return image != hovered; });
        } else {
            std::this_thread::sleep_for(500ms);
        }
    }
    SaveShot("tag-drop-table-done", frame->Frame());

    const auto carried = CarriedTagsAfterExit(album, *frame);
    ASSERT_TRUE(carried);
    EXPECT_EQ(*carried, expected);
}

// The pictures folder of a program's own home, holding the fixture photos and painted ones up to
// `count`.
bool FillPicturesFolder(const RunningProgram& program, int count)
{
    const std::filesystem::path pictures = program.Folder() / "home/Pictures";
    std::filesystem::create_directories(pictures);
    int made = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestSupport::FixturePhotos()))
        if (made < count && entry.path().extension() == ".jpg") {
            std::filesystem::copy_file(entry.path(), pictures / entry.path().filename());
            ++made;
        }
    for (; made < count; ++made)
        if (!PaintedPhoto(made).save(
                QString::fromStdString((pictures / ("painted-" + std::to_string(made) + ".jpg")).string()), "JPEG", 90))
            return false;
    return true;
}

std::filesystem::path FindAlbum(const RunningProgram& program)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(program.Folder().Path()))
        if (entry.path().extension() == ".lmv")
            return entry.path();
    return {};
}

TEST(TagDrop, AfterTheWizardsSearchAPhotoDroppedOnFriendsOfPeopleExpandedFromItsMenuCarriesIt)
{
    constexpr int photos = 8;
    RunningProgram program(ProgramPath(), {});
    // The search runs once the wizard is done, so the photos need only be there by then.
    ASSERT_TRUE(FillPicturesFolder(program, photos));
    const std::optional<WindowInfo> wizard = program.WaitForWindow(TitleIs(StartupWizardTitle), 20000ms);
    ASSERT_TRUE(wizard && Activate(*wizard)) << "the wizard did not come up\n" << program.Diagnostics();
    // Next shows the search page, which a first visit sets to search now, in the pictures folder.
    PressKeys({"alt+n"});
    std::this_thread::sleep_for(500ms);
    SaveShot("first-steps-search-page", wizard->Frame());
    // OK, right of Back (which now has the focus, so Enter would go back).
    Click(wizard->client.x + 379, wizard->client.y + 345);
    ASSERT_TRUE(WaitForWindowGone(wizard->id)) << "OK left the wizard open\n" << program.Diagnostics();

    std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1000, 800);
    frame = ReadWindow(frame->id);
    ASSERT_TRUE(frame && Activate(*frame));
    std::vector<int> rows, cells;
    WaitForClientImage(*frame, [&](const QImage& image) {
        rows = TagRows(image);
        cells = ImportedColumns(image);
        return rows.size() >= 6 && cells.size() >= 2;
    });
    SaveShot("first-steps-added", frame->Frame());
    ASSERT_GE(rows.size(), 6u) << "the Tags pane's rows are not drawn\n" << program.Diagnostics();
    ASSERT_GE(cells.size(), 2u) << "the search added no photos\n" << program.Diagnostics();
    const QPoint origin(frame->client.x, frame->client.y);

    // A new album lists Unassigned, Favourites, People, Places, Occasions, Subjects; People's
    // menu opens it to Family, Friends, Colleagues.
    const QPoint people = origin + QPoint(kRowNameX, rows[2]);
    Click(people.x(), people.y(), 3);
    const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow());
    ASSERT_TRUE(menu) << "a right click on People opened no menu\n" << program.Diagnostics();
    SaveShot("first-steps-tag-menu", menu->Frame());
    // Delete Tag, then Expand below the separator.
    ASSERT_TRUE(ClickMenuRow(*menu, 1));
    std::vector<int> opened;
    WaitForClientImage(*frame, [&](const QImage& image) { return (opened = TagRows(image)).size() == rows.size() + 3; });
    SaveShot("first-steps-expanded", frame->Frame());
    ASSERT_EQ(opened.size(), rows.size() + 3) << "Expand did not open People\n" << program.Diagnostics();

    const QPoint friends = origin + QPoint(kRowNameX, opened[4]);
    DragTo(origin + QPoint(cells[0], kImportedMiddle), friends);
    Hover(friends, 500ms);
    ReleaseButton();
    std::this_thread::sleep_for(500ms);
    SaveShot("first-steps-dropped", frame->Frame());

    const std::filesystem::path album = FindAlbum(program);
    ASSERT_FALSE(album.empty()) << "the wizard made no album";
    const auto tags = ExitAndReadAlbumTags(program, *frame, album);
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->size(), static_cast<size_t>(photos)) << "the search did not add every photo";
    std::multiset<std::string> carried;
    for (const auto& [item, names] : *tags)
        if (!names.empty())
            carried.insert(names);
    EXPECT_EQ(carried, std::multiset<std::string>{"Friends,People"});
}

} // namespace
} // namespace Desktop
