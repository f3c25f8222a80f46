// The Album view's background menu with nothing selected: Delete asks "All Displayed Photos" first,
// and its second question, whether to take the files off the disk, keeps them on Enter and on
// Escape.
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
constexpr int kDeleteRow = 15;
constexpr int kNoSubmenu = -1;

// A command of the background menu: its row, and its row in that row's submenu when it has one.
struct Route {
    const char* name;
    int row;
    int submenuRow;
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

TEST_F(WholeAlbumQuestion, DeleteFromDiskKeepsTheFilesOnEnterAndOnEscape)
{
    const Route deleteRoute{"Delete", kDeleteRow, kNoSubmenu};
    for (const char* key : {"Return", "Escape"}) {
        ASSERT_TRUE(Choose(deleteRoute)) << program.Diagnostics();
        ASSERT_TRUE(Answer(kWholeAlbumCaption, "y")) << program.Diagnostics();
        ASSERT_TRUE(Answer(kDeleteCaption, key, std::string("delete-from-disk-") + key)) << program.Diagnostics();
    }
    EXPECT_EQ(WaitForStillClientImage(program.Frame()), before) << "every photo stays in the album";
    EXPECT_EQ(PhotoFiles(photos), files) << "every photo's file stays on the disk";
}

} // namespace
} // namespace Desktop
