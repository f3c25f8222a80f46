// The Album view's background menu with nothing selected: every command of it that acts on all the
// displayed photos asks "All Displayed Photos" first, as its menu-bar and key forms do, and No or
// Escape to that question changes nothing, on the screen or in the photos' files. Delete's second
// question, whether to take the files off the disk, keeps them on Enter and on Escape.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"

namespace Desktop {
namespace {

constexpr const char* kWholeAlbumCaption = "All Displayed Photos";
constexpr const char* kDeleteCaption = "Delete Photo(s)";

// Rows of the background menu, separators not counted, and of its submenus.
constexpr int kFixPhotoRow = 1;
constexpr int kRotateFlipRow = 2;
constexpr int kCreateShareRow = 3;
constexpr int kRatingsRow = 4;
constexpr int kCopyToFolderRow = 5;
constexpr int kMoveToFolderRow = 6;
constexpr int kOpenRow = 7;
constexpr int kCutRow = 11;
constexpr int kCopyRow = 12;
constexpr int kDeleteFromAlbumRow = 14;
constexpr int kDeleteRow = 15;
constexpr int kNoSubmenu = -1;

// A command of the background menu: its row, and its row in that row's submenu when it has one.
struct Route {
    const char* name;
    int row;
    int submenuRow;
    const char* answer; // the key that answers its whole-album question
};

// The bytes of each photo of the album, by name.
std::map<std::string, std::string> PhotoFiles(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The program on the fixture album with nothing selected, its photos shown and standing still.
class WholeAlbumQuestion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.Start(1400, 700));
        program.ShowView("F2", [&](const QImage& image) { return (cells = ThumbnailColumns(image)).size() >= 2; });
        ASSERT_GE(cells.size(), 2u) << program.Diagnostics();
        photos = program.Album().path.parent_path() / "Holiday";
        files = PhotoFiles(photos);
        ASSERT_FALSE(files.empty());
        before = WaitForStillClientImage(program.Frame());
    }

    // Right-clicks the gap between the first two photos and chooses the route's row.
    ::testing::AssertionResult Choose(const Route& route)
    {
        const ScreenRect client = program.Client();
        Click(client.x + (cells[0] + cells[1]) / 2, client.y + kThumbnailMiddle, 3);
        std::optional<WindowInfo> menu = program.Program().WaitForWindow(IsMenuWindow(), 5000ms);
        if (!menu)
            return ::testing::AssertionFailure() << "no menu over the gap";
        int row = route.row;
        if (route.submenuRow != kNoSubmenu) {
            menu = OpenSubmenu(program.Program(), *menu, route.row);
            if (!menu)
                return ::testing::AssertionFailure() << "row " << route.row << " opened no submenu";
            row = route.submenuRow;
        }
        if (!ClickMenuRow(*menu, row))
            return ::testing::AssertionFailure() << "the menu has no row " << row;
        return ::testing::AssertionSuccess();
    }

    // The question of that caption, answered with the key once it shows.
    ::testing::AssertionResult Answer(const std::string& caption, const char* key, const std::string& shot = {})
    {
        const std::optional<WindowInfo> question = program.Program().WaitForWindow(TitleIs(caption));
        if (!question)
            return ::testing::AssertionFailure() << "no question \"" << caption << "\"";
        if (!shot.empty())
            SaveShot(shot, question->Frame());
        PressKeys({key});
        if (!WaitForWindowGone(question->id))
            return ::testing::AssertionFailure() << "\"" << caption << "\" stayed after " << key;
        return ::testing::AssertionSuccess();
    }

    AlbumProgram program;
    std::vector<int> cells;
    std::filesystem::path photos;
    std::map<std::string, std::string> files;
    QImage before;
};

TEST_F(WholeAlbumQuestion, EveryCommandOfTheBackgroundMenuOnAllDisplayedPhotosAsksAndNoOrEscapeChangesNothing)
{
    const Route routes[] = {
        {"Fix Photo > Auto Fix", kFixPhotoRow, 3, "n"},
        {"Rotate/Flip > Rotate -90", kRotateFlipRow, 0, "Escape"},
        {"Rotate/Flip > Horizontal Flip", kRotateFlipRow, 2, "n"},
        {"Create & Share > Photo Disc", kCreateShareRow, 0, "Escape"},
        {"Create & Share > Create Slideshow", kCreateShareRow, 1, "n"},
        {"Create & Share > Create Flash Slideshow", kCreateShareRow, 7, "Escape"},
        {"Create & Share > Create Calendar", kCreateShareRow, 11, "n"},
        {"Create & Share > Create Photo Album", kCreateShareRow, 12, "Escape"},
        {"Create & Share > Create Greetings Card", kCreateShareRow, 13, "n"},
        {"Create & Share > Create Postcard", kCreateShareRow, 14, "Escape"},
        {"Create & Share > Print", kCreateShareRow, 15, "n"},
        {"Create & Share > Send to email", kCreateShareRow, 16, "Escape"},
        {"Create & Share > Send to Mobile", kCreateShareRow, 17, "n"},
        {"Create & Share > Upload to Facebook", kCreateShareRow, 18, "Escape"},
        {"Create & Share > Upload to Flickr", kCreateShareRow, 19, "n"},
        {"Create & Share > Screensaver", kCreateShareRow, 21, "Escape"},
        {"Ratings > 2 Stars", kRatingsRow, 1, "n"},
        {"Ratings > Clear", kRatingsRow, 5, "Escape"},
        {"Copy to Folder", kCopyToFolderRow, kNoSubmenu, "n"},
        {"Move to Folder", kMoveToFolderRow, kNoSubmenu, "Escape"},
        {"Open", kOpenRow, kNoSubmenu, "n"},
        {"Cut", kCutRow, kNoSubmenu, "Escape"},
        {"Copy", kCopyRow, kNoSubmenu, "n"},
        {"Delete from Album", kDeleteFromAlbumRow, kNoSubmenu, "Escape"},
        {"Delete", kDeleteRow, kNoSubmenu, "n"},
    };
    for (const Route& route : routes) {
        ASSERT_TRUE(Choose(route)) << route.name << "\n" << program.Diagnostics();
        ASSERT_TRUE(Answer(kWholeAlbumCaption, route.answer, route.row == kRatingsRow ? "gap-menu-rating-question" : ""))
            << route.name << "\n" << program.Diagnostics();
    }
    const QImage after = WaitForStillClientImage(program.Frame());
    SaveShot("whole-album-declined", program.Frame().Frame());
    EXPECT_EQ(after, before) << "a declined command changed the view";
    EXPECT_EQ(PhotoFiles(photos), files) << "a declined command changed a photo's file";
}

TEST_F(WholeAlbumQuestion, DeleteFromDiskKeepsTheFilesOnEnterAndOnEscape)
{
    const Route deleteRoute{"Delete", kDeleteRow, kNoSubmenu, "y"};
    for (const char* key : {"Return", "Escape"}) {
        ASSERT_TRUE(Choose(deleteRoute)) << program.Diagnostics();
        ASSERT_TRUE(Answer(kWholeAlbumCaption, deleteRoute.answer)) << program.Diagnostics();
        ASSERT_TRUE(Answer(kDeleteCaption, key, std::string("delete-from-disk-") + key)) << program.Diagnostics();
    }
    EXPECT_EQ(WaitForStillClientImage(program.Frame()), before) << "every photo stays in the album";
    EXPECT_EQ(PhotoFiles(photos), files) << "every photo's file stays on the disk";
}

} // namespace
} // namespace Desktop
