// Another album taking the window in the running program saves the open one first, as File > Exit
// does: after File > Backup..., a delete and a rating, File > Restore... > OK onto a new name
// leaves the album's file with all three (a catalogue beside the set that is a named pipe does not
// stop the scan); File > Open (Ctrl+O) and File > New (Ctrl+N) keep a
// rating the same way; and an album whose folder refuses the save says so, as Exit does, and stays.
// A backup to a folder that refuses the set leaves the Archive dialog open for another location.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/BackupDialogs.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/support/UnwritableFolder.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kFileMenu = 0, kBackupRow = 6, kRestoreRow = 7;

WindowTest TitleStartsWith(const std::string& start)
{
    return [start](const WindowInfo& window) { return window.title.rfind(start, 0) == 0; };
}

// The stars of each rated photo of a saved album ("0 3"), and its backups.
struct SavedAlbum {
    std::vector<std::string> ratings;
    std::vector<std::string> history;
};
SavedAlbum ReadSaved(const fs::path& album)
{
    return SavedAlbum{AlbumReportLines(album, "rating "), AlbumReportLines(album, "history ")};
}

std::vector<std::string> AllRated(int photos, int stars)
{
    std::vector<std::string> ratings;
    for (int i = 0; i < photos; ++i)
        ratings.push_back(std::to_string(i) + " " + std::to_string(stars));
    return ratings;
}

// Every photo rated three stars: Select All once the photos show, then the key, until the stars show.
void RateEveryPhoto(AlbumProgram& album, int photos)
{
    const QImage before = album.ShowView(
        "F2", [&](const QImage& image) { return static_cast<int>(ThumbnailColumns(image).size()) == photos; });
    PressKeys({"ctrl+a", "3"});
    WaitForClientImage(album.Frame(), [&](const QImage& image) { return image != before; });
}

TEST(AlbumReplacing, ARestoreAfterABackupADeleteAndARatingKeepsThemAllInTheAlbumsFile)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    RunningProgram& program = album.Program();
    const int photos = album.Album().photos;
    const fs::path holiday = album.Album().path;
    const fs::path backups = fs::canonical(album.Folder().Path()) / "backups";
    fs::create_directory(backups);
    std::vector<int> cells;
    album.ShowView("F2", [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) == photos;
    });
    ASSERT_EQ(static_cast<int>(cells.size()), photos) << album.Diagnostics();

    // File > Backup... into a folder of its own: the album gains the backup in its history.
    ASSERT_TRUE(album.ChooseFromMenuBar(kFileMenu, kBackupRow));
    std::optional<WindowInfo> archive = NewWindowTitled(program, "Archive", {album.Frame().id});
    ASSERT_TRUE(archive) << "no Archive dialog\n" << album.Diagnostics();
    ASSERT_TRUE(BrowseLocation(program, *archive, 146, 14, 250, 126, backups, "replacing-backup-folder"));
    ASSERT_TRUE(Activate(*archive));
    SaveShot("replacing-backup", archive->Frame());
    PressKeys({"alt+o"});
    std::optional<WindowInfo> written = NewWindowTitled(program, "Archive", {album.Frame().id, archive->id}, 60000ms);
    ASSERT_TRUE(written) << "the backup said nothing\n" << album.Diagnostics();
    SaveShot("replacing-backup-written", written->Frame());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(written->id, 8000ms));
    ASSERT_TRUE(WaitForWindowGone(archive->id, 8000ms)) << album.Diagnostics();

    // The first photo deleted from the album, the others rated.
    ASSERT_TRUE(Activate(album.Frame()));
    Click(album.Client().x + cells[0], album.Client().y + kThumbnailMiddle);
    PressKeys({"Delete"});
    album.ShowView("F2",
                   [&](const QImage& image) { return static_cast<int>(ThumbnailColumns(image).size()) == photos - 1; });
    RateEveryPhoto(album, photos - 1);
    SaveShot("replacing-deleted-and-rated", album.Frame().Frame());

    // File > Restore... from that folder: the set is of the open album, so OK asks for a new name.
    // Beside it lies a "set" whose catalogue is a named pipe, which no scan may wait on.
    fs::create_directory(backups / "Stale");
    ASSERT_EQ(::mkfifo((backups / "Stale" / "Archive.dat").c_str(), 0600), 0);
    ASSERT_TRUE(album.ChooseFromMenuBar(kFileMenu, kRestoreRow));
    std::optional<WindowInfo> restore = NewWindowTitled(program, "Restore", {album.Frame().id});
    ASSERT_TRUE(restore) << "no Restore dialog\n" << album.Diagnostics();
    const QImage unlisted = Grab(restore->client);
    ASSERT_TRUE(BrowseLocation(program, *restore, 171, 14, 300, 190, backups, "replacing-restore-folder"));
    ASSERT_TRUE(Activate(*restore));
    // The set's row, below the list's headings, once the folder's sets are listed.
    const QImage listed = WaitForClientImage(*restore, [&](const QImage& image) { return image != unlisted; });
    ClickInDialog(*restore, 171, 44, 300, 190);
    WaitForClientImage(*restore, [&](const QImage& image) { return image != listed; });
    SaveShot("replacing-restore", restore->Frame());
    PressKeys({"alt+o"});
    const std::optional<WindowInfo> name = NewWindowTitled(program, "Save As", {album.Frame().id, restore->id});
    ASSERT_TRUE(name) << "OK asked for no name\n" << album.Diagnostics();
    std::this_thread::sleep_for(300ms);
    PressKeys({"ctrl+a"});
    TypeText((album.Folder().Path() / "Restored.lmv").string());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(restore->id, 30000ms)) << album.Diagnostics();
    const std::optional<WindowInfo> restored = program.WaitForWindow(TitleStartsWith("Restored"), 20000ms);
    ASSERT_TRUE(restored) << "the restored album is not open\n" << album.Diagnostics();

    // The album left behind, as the next start reads it.
    const SavedAlbum saved = ReadSaved(holiday);
    EXPECT_EQ(saved.ratings, AllRated(photos - 1, 3)) << "the rating was lost";
    EXPECT_EQ(saved.history, std::vector<std::string>{"1"}) << "the backup's entry was lost";
    const std::optional<std::map<std::string, std::string>> items = ExitAndReadAlbumTags(program, *restored, holiday);
    ASSERT_TRUE(items);
    EXPECT_EQ(static_cast<int>(items->size()), photos - 1) << "the delete was lost";

    // Started again on it, the album shows the photos but the deleted one.
    program.Restart({holiday.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << program.Diagnostics();
    const QImage shown =
        WaitForClientImage(*frame, [&](const QImage& image) { return CountPhotoColumns(image) == photos - 1; });
    EXPECT_EQ(CountPhotoColumns(shown), photos - 1) << program.Diagnostics();
}

TEST(AlbumReplacing, ABackupToAFolderThatRefusesItKeepsTheArchiveDialogForAnotherLocation)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    RunningProgram& program = album.Program();
    const fs::path root = fs::canonical(album.Folder().Path());
    const fs::path refused = root / "refused", backups = root / "backups";
    fs::create_directory(refused);
    fs::create_directory(backups);
    TestSupport::UnwritableFolder refusing(refused);
    if (!refusing.Holds())
        GTEST_SKIP() << "the test cannot make a folder that refuses new files here";

    ASSERT_TRUE(album.ChooseFromMenuBar(kFileMenu, kBackupRow));
    std::optional<WindowInfo> archive = NewWindowTitled(program, "Archive", {album.Frame().id});
    ASSERT_TRUE(archive) << "no Archive dialog\n" << album.Diagnostics();
    ASSERT_TRUE(BrowseLocation(program, *archive, 146, 14, 250, 126, refused, "backup-refused-folder"));
    ASSERT_TRUE(Activate(*archive));
    PressKeys({"alt+o"});
    std::optional<WindowInfo> told = NewWindowTitled(program, "Archive", {album.Frame().id, archive->id}, 60000ms);
    ASSERT_TRUE(told) << "the refused backup said nothing\n" << album.Diagnostics();
    SaveShot("backup-refused", told->Frame());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(told->id, 8000ms));
    // Still there for another location, and nothing left in the refusing folder.
    EXPECT_FALSE(WaitForWindowGone(archive->id, 1500ms)) << "the failed backup closed the dialog\n" << album.Diagnostics();
    EXPECT_TRUE(fs::is_empty(refused));

    ASSERT_TRUE(BrowseLocation(program, *archive, 146, 14, 250, 126, backups, "backup-second-folder"));
    ASSERT_TRUE(Activate(*archive));
    PressKeys({"alt+o"});
    told = NewWindowTitled(program, "Archive", {album.Frame().id, archive->id}, 60000ms);
    ASSERT_TRUE(told) << "the second backup said nothing\n" << album.Diagnostics();
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(told->id, 8000ms));
    ASSERT_TRUE(WaitForWindowGone(archive->id, 8000ms)) << "the backup that was written left the dialog";
    std::vector<fs::path> sets;
    for (const fs::directory_entry& entry : fs::directory_iterator(backups))
        sets.push_back(entry.path());
    ASSERT_EQ(sets.size(), 1u) << "one set in the second location";
    EXPECT_TRUE(fs::exists(sets[0] / "Archive.dat"));
    EXPECT_TRUE(fs::exists(sets[0] / album.Album().path.filename()));
    ASSERT_TRUE(ExitAndReadAlbumTags(program, album.Frame(), album.Album().path));
    EXPECT_EQ(ReadSaved(album.Album().path).history.size(), 1u) << "the album keeps the one backup";
}

// Another album by a key of the File menu: File > Open (Ctrl+O) names one in its dialog, File > New
// (Ctrl+N) takes the wizard's new album with its OK. With `refused` the open album's folder refuses
// its save first.
struct ReplacingRoad {
    const char* name;
    bool newAlbum;
    bool refused;
};

void PrintTo(const ReplacingRoad& road, std::ostream* out)
{
    *out << road.name;
}

class AlbumReplacedBy : public ::testing::TestWithParam<ReplacingRoad> {};

TEST_P(AlbumReplacedBy, TheKeyOfTheFileMenuSavesTheOpenAlbumFirstOrKeepsItWhenItsSaveFails)
{
    const ReplacingRoad& road = GetParam();
    AlbumProgram album;
    const fs::path holiday = album.Album().path;
    const fs::path other = holiday.parent_path() / "Other.lmv";
    if (!holiday.empty())
        fs::copy_file(holiday, other);
    ASSERT_TRUE(album.Start(1000, 800));
    RunningProgram& program = album.Program();
    const int photos = album.Album().photos;
    RateEveryPhoto(album, photos);
    const WindowInfo frame = album.Frame();
    std::optional<TestSupport::UnwritableFolder> refusing;
    if (road.refused) {
        refusing.emplace(holiday.parent_path());
        if (!refusing->Holds())
            GTEST_SKIP() << "the test cannot make a folder that refuses new files here";
    }

    if (road.newAlbum) {
        PressKeys({"ctrl+n"});
        const std::optional<WindowInfo> wizard = NewWindowTitled(program, StartupWizardTitle, {frame.id});
        ASSERT_TRUE(wizard) << "no wizard\n" << album.Diagnostics();
        SaveShot(std::string("replacing-wizard-") + road.name, wizard->Frame());
        // OK, between Next and Cancel.
        Click(wizard->client.x + 379, wizard->client.y + 345);
    } else {
        PressKeys({"ctrl+o"});
        ASSERT_TRUE(NewWindowTitled(program, "Open", {frame.id})) << "no Open dialog\n" << album.Diagnostics();
        std::this_thread::sleep_for(300ms);
        PressKeys({"ctrl+a"});
        TypeText(other.string());
        PressKeys({"Return"});
    }
    if (!road.refused) {
        const std::string opened = road.newAlbum ? "My Album" : "Other.lmv";
        ASSERT_TRUE(program.WaitForWindow(TitleStartsWith(opened), 20000ms))
            << opened << " did not open\n" << album.Diagnostics();
        EXPECT_EQ(ReadSaved(holiday).ratings, AllRated(photos, 3)) << "the rating was lost";
        return;
    }

    // Told as Exit tells it; once the box is closed the album is still open, changed.
    ASSERT_TRUE(program.WaitForLog("The album \"" + holiday.string() + "\" cannot be written: access is denied."))
        << album.Diagnostics();
    const WindowTest otherWindow =
        AllOf({IsNoneOf({frame.id}), [](const WindowInfo& window) { return !window.IsMenu(); }});
    const std::optional<WindowInfo> box = program.WaitForWindow(otherWindow, 10000ms);
    ASSERT_TRUE(box) << "no message box\n" << album.Diagnostics();
    ASSERT_TRUE(WaitForFocus(box->id)) << box->Describe() << " did not take the focus\n" << album.Diagnostics();
    SaveShot(std::string("replacing-refused-") + road.name, box->Frame());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(box->id)) << album.Diagnostics();
    EXPECT_FALSE(program.WaitForWindow(otherWindow, 1000ms))
        << "the box was followed by another window\n" << album.Diagnostics();
    const std::optional<WindowInfo> still = ReadWindow(frame.id);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->title, "Holiday.lmv - Lumivault") << "the album was replaced";
    refusing->Restore();
    ASSERT_TRUE(ExitAndReadAlbumTags(program, frame, holiday));
    EXPECT_EQ(ReadSaved(holiday).ratings, AllRated(photos, 3)) << "Exit saved the album that stayed";
}

INSTANTIATE_TEST_SUITE_P(Desktop, AlbumReplacedBy,
                         ::testing::Values(ReplacingRoad{"Open", false, false}, ReplacingRoad{"New", true, false},
                                           ReplacingRoad{"OpenRefused", false, true},
                                           ReplacingRoad{"NewRefused", true, true}),
                         [](const ::testing::TestParamInfo<ReplacingRoad>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Desktop
