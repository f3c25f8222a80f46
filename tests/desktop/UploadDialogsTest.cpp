// The uploads as the user starts them: the photo's pop-up menu, Create & Share, an upload row,
// and the dialog that asks what the service needs before the login.
#include <gtest/gtest.h>

#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"

namespace Desktop {
namespace {

// The photo menu's "Create & Share" row and its upload rows, separators not counted.
constexpr int kCreateShareRow = 2;
constexpr int kFlickrRow = 19;

// Right-clicks the first photo of the Album view and chooses a row of Create & Share.
::testing::AssertionResult ChooseCreateShareRow(AlbumProgram& album, int row)
{
    std::vector<int> cells;
    album.ShowView("F2", [&](const QImage& image) { return !(cells = ThumbnailColumns(image)).empty(); });
    if (cells.empty())
        return ::testing::AssertionFailure() << "the Album view shows no photo";
    const WindowInfo& frame = album.Frame();
    Click(frame.client.x + cells[0], frame.client.y + kThumbnailMiddle, 3);
    RunningProgram& program = album.Program();
    const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
    if (!menu)
        return ::testing::AssertionFailure() << "no menu over the photo";
    const std::optional<WindowInfo> share = OpenSubmenu(program, *menu, kCreateShareRow);
    if (!share)
        return ::testing::AssertionFailure() << "Create & Share opened no submenu";
    SaveShot("upload-create-share", share->Frame());
    if (!ClickMenuRow(*share, row))
        return ::testing::AssertionFailure() << "Create & Share has no row " << row;
    return ::testing::AssertionSuccess();
}

TEST(UploadDialogs, UploadToFlickrAsksThePhotoSizeAndCancelClosesIt)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    ASSERT_TRUE(ChooseCreateShareRow(album, kFlickrRow)) << album.Diagnostics();
    const std::optional<WindowInfo> size = album.Program().WaitForWindow(TitleIs("Flickr Upload"), 8000ms);
    ASSERT_TRUE(size) << "no size dialog\n" << album.Diagnostics();
    std::this_thread::sleep_for(300ms);
    SaveShot("upload-flickr-size", size->Frame());
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(size->id));
}

} // namespace
} // namespace Desktop
