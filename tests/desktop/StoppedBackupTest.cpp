// A backup into a folder killed while it copies leaves its set's folder without the final info
// file. Started again, the program's File > Restore... lists that set and keeps OK greyed for it;
// the next File > Backup... into the same place asks about it first: No leaves it where it is,
// Yes moves it to the Trash, and either way the new backup is written beside it.
#include <gtest/gtest.h>

#include <QImage>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/BackupDialogs.h"
#include "tests/desktop/PhotoAlbum.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kFileMenu = 0, kBackupRow = 6, kRestoreRow = 7;
constexpr int kPhotos = 6;
constexpr std::uintmax_t kPhotoBytes = 40u << 20;

// Photos whose copy takes long enough that it still runs once the set's first files are seen:
// each a painted picture followed by filler, which no reader of the picture reaches.
PhotoAlbum MakeLargePhotoAlbum(const TestSupport::TestFolder& folder)
{
    const fs::path photos = fs::canonical(folder.Path()) / "Large";
    fs::create_directory(photos);
    for (int i = 0; i < kPhotos; ++i) {
        const fs::path photo = photos / ("IMG_" + std::to_string(i) + ".jpg");
        if (!PaintedPhoto(i).save(QString::fromStdString(photo.string()), "JPEG", 90))
            return PhotoAlbum{{}, 0, "the photo " + photo.string() + " was not written"};
        std::ofstream out(photo, std::ios::binary | std::ios::app);
        const std::string filler(1u << 20, static_cast<char>('a' + i));
        for (std::uintmax_t written = 0; written < kPhotoBytes; written += filler.size())
            out << filler;
    }
    return MakeAlbumOf(folder, photos, kPhotos);
}

// The set folder in the location that holds the file, if any.
fs::path SetHolding(const fs::path& location, const std::string& name)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(location, error))
        if (fs::exists(entry.path() / name, error))
            return entry.path();
    return {};
}

bool ChooseFromMenuBar(RunningProgram& program, const WindowInfo& frame, int menu, int row)
{
    const std::optional<WindowInfo> opened = OpenMenuBarItem(program, frame, menu);
    return opened && ClickMenuRow(*opened, row);
}

// File > Backup... into the location, up to the press of OK; the Archive dialog, or nothing.
std::optional<WindowInfo> StartBackup(RunningProgram& program, const WindowInfo& frame, const fs::path& location,
                                      const std::string& shot)
{
    if (!ChooseFromMenuBar(program, frame, kFileMenu, kBackupRow)) {
        ADD_FAILURE() << "File > Backup... was not there";
        return std::nullopt;
    }
    std::optional<WindowInfo> archive = NewWindowTitled(program, "Archive", {frame.id});
    if (!archive) {
        ADD_FAILURE() << "no Archive dialog\n" << program.Diagnostics();
        return std::nullopt;
    }
    if (const ::testing::AssertionResult browsed = BrowseLocation(program, *archive, 146, 14, 250, 126, location, shot);
        !browsed) {
        ADD_FAILURE() << browsed.message();
        return std::nullopt;
    }
    if (!Activate(*archive))
        return std::nullopt;
    PressKeys({"alt+o"});
    return archive;
}

// A backup into the location that asks about the stopped set first and is answered with the key;
// false, with a failure added, when it did not ask or the backup did not end with its success.
bool BackUpAnsweringTheQuestion(RunningProgram& program, const WindowInfo& frame, const fs::path& location,
                                const std::string& key, const std::string& shot)
{
    const std::optional<WindowInfo> archive = StartBackup(program, frame, location, shot + "-folder");
    if (!archive)
        return false;
    const std::optional<WindowInfo> question = NewWindowTitled(program, "Archive", {frame.id, archive->id});
    if (!question) {
        ADD_FAILURE() << "the backup asked nothing\n" << program.Diagnostics();
        return false;
    }
    SaveShot(shot, question->Frame());
    PressKeys({key});
    if (!WaitForWindowGone(question->id, 8000ms)) {
        ADD_FAILURE() << "the box took no " << key << ": it was no question\n" << program.Diagnostics();
        return false;
    }
    const std::optional<WindowInfo> written =
        NewWindowTitled(program, "Archive", {frame.id, archive->id, question->id}, 120000ms);
    if (!written) {
        ADD_FAILURE() << "the backup said nothing\n" << program.Diagnostics();
        return false;
    }
    PressKeys({"Return"});
    if (!WaitForWindowGone(written->id, 8000ms) || !WaitForWindowGone(archive->id, 8000ms)) {
        ADD_FAILURE() << "the backup's windows stayed\n" << program.Diagnostics();
        return false;
    }
    return true;
}

TEST(StoppedBackup, ItsSetIsListedButNotRestoredAndTheNextBackupThereAsksWhetherItGoesToTheTrash)
{
    AlbumProgram album(MakeLargePhotoAlbum);
    ASSERT_TRUE(album.Start(1000, 800));
    RunningProgram& program = album.Program();
    const fs::path backups = fs::canonical(album.Folder().Path()) / "backups";
    fs::create_directory(backups);
    album.ShowView("F2", [](const QImage& image) { return static_cast<int>(ThumbnailColumns(image).size()) == kPhotos; });

    // Killed once the set's catalogue and disc info are there, while the photos are being copied.
    ASSERT_TRUE(StartBackup(program, album.Frame(), backups, "stopped-backup-folder"));
    fs::path stopped;
    ASSERT_TRUE(PollUntil([&] { return !(stopped = SetHolding(backups, "Disc.dat")).empty(); }, 60000ms))
        << "the backup wrote no set\n" << album.Diagnostics();
    ASSERT_EQ(kill(program.Pid(), SIGKILL), 0);
    ASSERT_TRUE(program.Process().WaitForExit(10000ms));
    ASSERT_TRUE(fs::exists(stopped / "Archive.dat"));
    ASSERT_FALSE(fs::exists(stopped / "Final.dat")) << "the copy ended before the kill";

    program.Restart({album.Album().path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << program.Diagnostics();

    // File > Restore... from that folder lists the set; chosen, its OK does nothing.
    ASSERT_TRUE(ChooseFromMenuBar(program, *frame, kFileMenu, kRestoreRow));
    const std::optional<WindowInfo> restore = NewWindowTitled(program, "Restore", {frame->id});
    ASSERT_TRUE(restore) << "no Restore dialog\n" << program.Diagnostics();
    const QImage unlisted = Grab(restore->client);
    ASSERT_TRUE(BrowseLocation(program, *restore, 171, 14, 300, 190, backups, "stopped-restore-folder"));
    ASSERT_TRUE(Activate(*restore));
    const QImage listed = WaitForClientImage(*restore, [&](const QImage& image) { return image != unlisted; });
    ASSERT_TRUE(listed != unlisted) << "the set is not listed";
    ClickInDialog(*restore, 171, 44, 300, 190);
    SaveShot("stopped-restore", restore->Frame());
    PressKeys({"alt+o"});
    EXPECT_FALSE(program.WaitForWindow(TitleIs("Save As"), 1500ms)) << "OK of a stopped set began a restore";
    ASSERT_FALSE(WaitForWindowGone(restore->id, 500ms)) << "OK of a stopped set closed the dialog";
    PressKeys({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(restore->id, 8000ms)) << program.Diagnostics();
    EXPECT_TRUE(fs::exists(stopped / "Archive.dat"));

    // The next backup there asks first: No keeps the stopped set.
    ASSERT_TRUE(BackUpAnsweringTheQuestion(program, *frame, backups, "alt+n", "stopped-backup-kept"));
    EXPECT_TRUE(fs::exists(stopped / "Archive.dat")) << "No took the stopped set away";
    const fs::path first = SetHolding(backups, "Final.dat");
    ASSERT_FALSE(first.empty()) << "the backup after No wrote no set";

    // And the one after that asks again, of the stopped set alone: Yes moves it to the Trash.
    // The new set may take the name the stopped one left free.
    ASSERT_TRUE(BackUpAnsweringTheQuestion(program, *frame, backups, "alt+y", "stopped-backup-trashed"));
    const fs::path trash = program.Folder().Path() / "home" / "XDG_DATA_HOME" / "Trash";
    EXPECT_TRUE(fs::exists(trash / "files" / stopped.filename() / "Archive.dat")) << "the set is not in the Trash";
    EXPECT_TRUE(fs::exists(trash / "info" / (stopped.filename().string() + ".trashinfo")));
    int finished = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(backups)) {
        EXPECT_TRUE(fs::exists(entry.path() / "Final.dat")) << "Yes left the stopped set: " << entry.path();
        ++finished;
    }
    EXPECT_EQ(finished, 2) << "both backups were written, the finished one asked about by neither";
}

} // namespace
} // namespace Desktop
