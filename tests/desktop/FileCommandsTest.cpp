// The photowell's commands on the album's files in the running program: the Revert Manager of a
// photo with kept originals (its Delete and OK, then its Revert, which puts the chosen original
// back), File > Restore..., View > Auto Refresh switched off and on with Refresh Status (F7)
// showing a photo rewritten behind the album's back, and Find in Tags opening the Tags pane on
// the photo's tag.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 3;
// The photo's menu: Fix Photo and its Revert Manager, Find in Tags.
constexpr int kFixPhotoRow = 0, kRevertManagerRow = 5, kFindInTagsRow = 7;
// File > Restore...; View > Refresh Status and Auto Refresh, the menu's last two rows.
constexpr int kFileMenu = 0, kRestoreRow = 7;
constexpr int kViewMenu = 2, kAutoRefreshRow = -1;

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

std::map<fs::path, std::string> PhotoBytes(const AlbumProgram& album)
{
    std::map<fs::path, std::string> bytes;
    for (const auto& entry : fs::directory_iterator(album.Album().path.parent_path() / "Holiday"))
        if (entry.path().extension() == ".jpg")
            bytes[entry.path()] = Bytes(entry.path());
    return bytes;
}

// The photos whose bytes differ from before.
std::vector<fs::path> ChangedPhotos(const std::map<fs::path, std::string>& before,
                                    const std::map<fs::path, std::string>& after)
{
    std::vector<fs::path> changed;
    for (const auto& [path, bytes] : after)
        if (before.count(path) == 0 || bytes != before.at(path))
            changed.push_back(path);
    return changed;
}

// Whether a picture shows a photo somewhere: a column of many colours.
bool ShowsAPhoto(const QImage& image)
{
    for (int x = 0; x < image.width(); x += 2) {
        std::set<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() <= 40; ++y)
            colours.insert(image.pixel(x, y));
        if (colours.size() > 40)
            return true;
    }
    return false;
}

// Opens the Revert History Manager over the first photo and waits until its originals show.
std::optional<WindowInfo> OpenRevertManager(AlbumProgram& album)
{
    if (!album.ChooseFromPhotoMenu(kFixPhotoRow, kRevertManagerRow))
        return std::nullopt;
    std::optional<WindowInfo> dialog = album.Program().WaitForWindow(TitleIs("Revert History Manager"), 8000ms);
    if (!dialog || !Activate(*dialog))
        return std::nullopt;
    WaitForClientImage(*dialog, ShowsAPhoto);
    std::this_thread::sleep_for(500ms);
    WaitForStillClientImage(*dialog);
    return dialog;
}

// The first photo has two kept originals, copies of the other two photos. Delete takes the
// first away and OK keeps that; in the manager again, Revert puts the one left back, so the
// photo's file becomes the copy of the other photo it was kept from.
TEST(FileCommands, TheRevertManagerDeletesAnOriginalAndRevertsToTheOneLeft)
{
    AlbumProgram album(PaintedAlbumWith({"--kept-originals"}));
    ASSERT_TRUE(album.Start(1000, 800));
    const std::map<fs::path, std::string> before = PhotoBytes(album);
    ASSERT_EQ(before.size(), static_cast<size_t>(kPhotos));

    std::optional<WindowInfo> dialog = OpenRevertManager(album);
    ASSERT_TRUE(dialog) << "no Revert History Manager\n" << album.Diagnostics();
    SaveShot("file-commands-revert-manager", dialog->Frame());
    const QImage shown = Grab(dialog->client);
    EXPECT_TRUE(ShowsAPhoto(shown));
    PressKeys({"alt+d"});
    const QImage fewer = WaitForClientImage(*dialog, [&](const QImage& image) { return image != shown; });
    SaveShot("file-commands-revert-manager-deleted", dialog->Frame());
    EXPECT_NE(fewer, shown) << "the deleted original still shows";
    // Return would press Revert, which holds the focus: the user clicks OK, above Cancel in the
    // corner.
    Click(dialog->client.Right() - 57, dialog->client.Bottom() - 53);
    ASSERT_TRUE(WaitForWindowGone(dialog->id, 8000ms));
    EXPECT_EQ(ChangedPhotos(before, PhotoBytes(album)), std::vector<fs::path>{}) << "deleting an original changes no photo";

    dialog = OpenRevertManager(album);
    ASSERT_TRUE(dialog) << "no Revert History Manager the second time\n" << album.Diagnostics();
    PressKeys({"alt+r"});
    ASSERT_TRUE(WaitForWindowGone(dialog->id, 8000ms)) << "Revert closes the manager";
    std::map<fs::path, std::string> after;
    for (auto end = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(200ms))
        if ((after = PhotoBytes(album)) != before)
            break;
    // The reverted photo: its kept original 2 was the copy of the photo two after it.
    const std::vector<fs::path> changed = ChangedPhotos(before, after);
    ASSERT_EQ(changed.size(), 1u) << ::testing::PrintToString(changed) << album.Diagnostics();
    const fs::path kept = album.Album().path.parent_path() / "kept";
    // "<photo> kept 2 from <other photo>_BAK_.jpg"
    const std::string prefix = changed[0].stem().string() + " kept 2 from ", suffix = "_BAK_.jpg";
    std::string source;
    for (const auto& entry : fs::directory_iterator(kept)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size() + suffix.size())
            source = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    }
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(after.at(changed[0]), before.at(changed[0].parent_path() / (source + ".jpg")));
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
