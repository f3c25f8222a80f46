// The photowell's commands on the album's files in the running program: File > Restore..., View >
// Auto Refresh switched off and on with Refresh Status (F7) showing a photo rewritten behind the
// album's back, and Find in Tags opening the Tags pane on the photo's tag.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 3;
// The photo's menu: Find in Tags.
constexpr int kFindInTagsRow = 7;
// File > Restore...; View > Refresh Status and Auto Refresh, the menu's last two rows.
constexpr int kFileMenu = 0, kRestoreRow = 7;
constexpr int kViewMenu = 2, kAutoRefreshRow = -1;

// Three painted photos in "Holiday", made into an album with the sample's further options.
AlbumProgram::MakeAlbum PaintedAlbumWith(std::vector<std::string> options)
{
    return [options](const TestSupport::TestFolder& folder) {
        const fs::path photos = fs::canonical(folder.Path()) / "Holiday";
        fs::create_directory(photos);
        for (int i = 0; i < kPhotos; ++i)
            PaintedPhoto(i).save(QString::fromStdString((photos / ("painted-" + std::to_string(i) + ".jpg")).string()),
                                 "JPEG", 90);
        return MakeAlbumOf(folder, photos, kPhotos, options);
    };
}

TEST(FileCommands, FileRestoreOpensTheRestoreDialog)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    album.ShowView("F2", [](const QImage& image) { return !ThumbnailColumns(image).empty(); });
    ASSERT_TRUE(album.ChooseFromMenuBar(kFileMenu, kRestoreRow));
    const std::optional<WindowInfo> dialog = album.Program().WaitForWindow(TitleIs("Restore"), 10000ms);
    ASSERT_TRUE(dialog) << "no Restore dialog\n" << album.Diagnostics();
    ASSERT_TRUE(Activate(*dialog));
    SaveShot("file-commands-restore", dialog->Frame());
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(dialog->id, 8000ms));
}

// With Auto Refresh off, a photo painted over behind the album's back keeps its old thumbnail;
// F7 reads the files again and the new picture shows. Auto Refresh on again refreshes at once.
TEST(FileCommands, RefreshStatusShowsAPhotoChangedOnDiskWhileAutoRefreshIsOff)
{
    AlbumProgram album(PaintedAlbumWith({}));
    ASSERT_TRUE(album.Start(1000, 800));
    const QImage first = album.ShowView("F2", [](const QImage& image) { return ThumbnailColumns(image).size() >= 3; });
    ASSERT_GE(ThumbnailColumns(first).size(), 3u) << album.Diagnostics();
    ASSERT_TRUE(album.ChooseFromMenuBar(kViewMenu, kAutoRefreshRow));
    std::this_thread::sleep_for(500ms);
    const QImage before = WaitForStillClientImage(album.Frame());

    const fs::path photos = album.Album().path.parent_path() / "Holiday";
    auto repaint = [&](int photo, int number) {
        QImage picture = PaintedPhoto(number).scaled(200, 100);
        ASSERT_TRUE(picture.save(QString::fromStdString((photos / ("painted-" + std::to_string(photo) + ".jpg")).string()),
                                 "JPEG", 90));
    };
    repaint(0, 7);
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(WaitForStillClientImage(album.Frame()), before) << "Auto Refresh is off";
    PressKeys({"F7"});
    const QImage refreshed = WaitForClientImage(album.Frame(), [&](const QImage& image) { return image != before; });
    SaveShot("file-commands-refresh-status", album.Frame().Frame());
    EXPECT_NE(refreshed, before) << "F7 showed no change";

    repaint(1, 9);
    const QImage waiting = WaitForStillClientImage(album.Frame());
    ASSERT_TRUE(album.ChooseFromMenuBar(kViewMenu, kAutoRefreshRow));
    const QImage switched = WaitForClientImage(album.Frame(), [&](const QImage& image) { return image != waiting; });
    EXPECT_NE(switched, waiting) << "switching Auto Refresh on refreshed nothing";
}

// The photos but the last are tagged Places > Travel; the Tags pane starts with the roots closed,
// and Find in Tags on the first photo opens Places so that its two tags show.
TEST(FileCommands, FindInTagsOpensThePhotosTagsInTheTagsPane)
{
    AlbumProgram album(PaintedAlbumWith({"--tag", "Places", "Travel"}));
    ASSERT_TRUE(album.Start(1000, 800));
    std::vector<int> rows;
    album.ShowView("F2", [&](const QImage& image) { return (rows = TagRows(image)).size() >= 6; });
    ASSERT_GE(rows.size(), 6u) << album.Diagnostics();
    const size_t closed = rows.size();
    ASSERT_TRUE(album.ChooseFromPhotoMenu(kFindInTagsRow));
    album.ShowView("F2", [&](const QImage& image) { return (rows = TagRows(image)).size() > closed; });
    SaveShot("file-commands-find-in-tags", album.Frame().Frame());
    EXPECT_EQ(rows.size(), closed + 2) << "Places' Home and Travel do not show";
}

} // namespace
} // namespace Desktop
