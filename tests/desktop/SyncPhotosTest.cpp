// Sync Photos in the running program: while the album's photo files are read-only, the ratings
// given to every photo cannot be written by the background writer, which says so, and stay
// pending. With the files writable again, File > Sync Photos lists every photo with a red cross
// under Rating and green ticks elsewhere; Cancel closes it, OK writes the ratings, and the next
// Sync Photos says that the photos are already synchronized. Two read-only photos among fifty
// are named by the writer, listed by Sync Photos and named again when it cannot write them; a
// temporary copy that a cut-short rewrite left beside a photo is gone after a restart.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// File > Sync Photos... is the fifth row from the menu's end, separators not counted.
constexpr int kSyncPhotosRow = -5;

bool Near(QRgb pixel, int r, int g, int b)
{
    return std::abs(qRed(pixel) - r) < 40 && std::abs(qGreen(pixel) - g) < 40 && std::abs(qBlue(pixel) - b) < 40;
}

// The rows of the picture holding pixels of the mark's colour, runs of neighbouring rows as one.
int CountMarkRows(const QImage& image, int r, int g, int b)
{
    int runs = 0;
    bool inRun = false;
    for (int y = 0; y < image.height(); ++y) {
        bool found = false;
        for (int x = 0; x < image.width() && !found; ++x)
            found = Near(image.pixel(x, y), r, g, b);
        if (found && !inRun)
            ++runs;
        inRun = found;
    }
    return runs;
}

std::string ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The message the writer gives for files it could not write, found in the program's log of
// failures once it holds every one of `named`.
bool WaitForUnwrittenReport(const RunningProgram& program, const std::vector<fs::path>& named)
{
    return PollUntil([&] {
        const std::string log = ReadWhole(program.Folder() / "program.log");
        bool all = log.find("could not be written into their files") != std::string::npos;
        for (const fs::path& photo : named)
            all = all && log.find(photo.string()) != std::string::npos;
        return all;
    }, 20000ms);
}

void SetPhotosWritable(const fs::path& folder, bool writable)
{
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".jpg")
            fs::permissions(entry.path(), fs::perms::owner_write,
                            writable ? fs::perm_options::add : fs::perm_options::remove);
}

class SyncPhotos : public ::testing::Test {
protected:
    void SetUp() override
    {
        album = MakePhotoAlbum(folder);
        ASSERT_FALSE(album.path.empty()) << album.diagnostics;
        SetPhotosWritable(album.path.parent_path(), false);
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.path.string()});
        const std::optional<WindowInfo> frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
        ResizeWindow(*frame, 1400, 700);
        const std::optional<WindowInfo> settled = WaitUntilSettled(frame->id);
        ASSERT_TRUE(settled);
        sized = *settled;
        const QImage shown =
            WaitForClientImage(sized, [this](const QImage& image) { return CountPhotoColumns(image) == album.photos; });
        ASSERT_EQ(CountPhotoColumns(shown), album.photos) << "the photos did not show\n" << program->Diagnostics();
    }
    void TearDown() override { SetPhotosWritable(album.path.parent_path(), true); }

    // File > Sync Photos, a question about every displayed photo answered Yes; the window that
    // comes up after it.
    std::optional<WindowInfo> ChooseSyncPhotos(const std::string& title)
    {
        const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, 0);
        if (!menu || !ClickMenuRow(*menu, kSyncPhotosRow)) {
            ADD_FAILURE() << "File > Sync Photos could not be chosen\n" << program->Diagnostics();
            return std::nullopt;
        }
        return program->WaitForWindow(TitleIs(title), 15000ms);
    }

    TestSupport::TestFolder folder;
    PhotoAlbum album;
    std::unique_ptr<RunningProgram> program;
    WindowInfo sized;
};

TEST_F(SyncPhotos, PendingRatingsAreListedWithTheirMarksAndWrittenOnOk)
{
    PressKeys({"ctrl+a", "3"});
    // The writer gives the read-only files up and says so; their ratings stay pending, also once
    // the files may be written again.
    const std::optional<WindowInfo> told = program->WaitForWindow(TitleIs("Lumivault"), 20000ms);
    ASSERT_TRUE(told) << "the writer did not say it could not write\n" << program->Diagnostics();
    ASSERT_TRUE(WaitForFocus(told->id)) << program->Diagnostics();
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(told->id)) << program->Diagnostics();
    SetPhotosWritable(album.path.parent_path(), true);

    std::optional<WindowInfo> dialog = ChooseSyncPhotos("Sync Photos");
    ASSERT_TRUE(dialog) << "no Sync Photos window\n" << program->Diagnostics();
    ASSERT_TRUE(WaitForFocus(dialog->id)) << program->Diagnostics();
    const QImage listed = WaitForStillClientImage(*dialog);
    SaveShot("sync-photos-listed", dialog->Frame());
    EXPECT_EQ(CountMarkRows(listed, 204, 32, 32), album.photos) << "a red cross in each photo's Rating column";
    EXPECT_EQ(CountMarkRows(listed, 32, 150, 48), album.photos) << "green ticks in each photo's other columns";
    // Deselect All and Select All change the row selection; Cancel writes nothing.
    PressKeys({"alt+d"});
    PressKeys({"alt+s"});
    PressKeys({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(dialog->id)) << program->Diagnostics();

    dialog = ChooseSyncPhotos("Sync Photos");
    ASSERT_TRUE(dialog) << "no Sync Photos window the second time\n" << program->Diagnostics();
    ASSERT_TRUE(WaitForFocus(dialog->id)) << program->Diagnostics();
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(dialog->id)) << program->Diagnostics();
    std::this_thread::sleep_for(3000ms);

    const std::optional<WindowInfo> done = ChooseSyncPhotos("Lumivault");
    ASSERT_TRUE(done) << "Sync Photos said nothing after the write\n" << program->Diagnostics();
    SaveShot("sync-photos-done", done->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(done->id)) << program->Diagnostics();
}

// Fifty painted photos, two of whose files are read-only.
class SyncReadOnlyPhotos : public ::testing::Test {
protected:
    void SetUp() override
    {
        album = MakePaintedAlbum(folder, kPhotos);
        ASSERT_FALSE(album.path.empty()) << album.diagnostics;
        photos = fs::canonical(folder.Path()) / "Holiday";
        for (int i = 0; i < kPhotos; ++i)
            all.push_back(photos / ("painted-" + std::to_string(1000 + i) + ".jpg"));
        readOnly = {all[3], all[40]};
        for (const fs::path& photo : readOnly)
            fs::permissions(photo, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        for (const fs::path& photo : all)
            before.push_back(ReadWhole(photo));
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.path.string()});
        ASSERT_TRUE(StartedAndShown()) << program->Diagnostics();
    }
    void TearDown() override
    {
        for (const fs::path& photo : readOnly)
            fs::permissions(photo, fs::perms::owner_write, fs::perm_options::add);
    }

    bool StartedAndShown()
    {
        const std::optional<WindowInfo> frame = program->WaitForMainWindow();
        if (!frame)
            return false;
        ResizeWindow(*frame, 1400, 700);
        const std::optional<WindowInfo> settled = WaitUntilSettled(frame->id);
        if (!settled)
            return false;
        sized = *settled;
        return CountPhotoColumns(WaitForClientImage(sized, [](const QImage& image) {
                   return CountPhotoColumns(image) > 0;
               })) > 0;
    }

    // Every photo rated with the rating key; the box that tells which files could not be
    // written, named in the log, seen and closed.
    void RateAllAndCloseTheReport()
    {
        PressKeys({"ctrl+a", "3"});
        const std::optional<WindowInfo> told = program->WaitForWindow(TitleIs("Lumivault"), 30000ms);
        ASSERT_TRUE(told) << "the writer did not say it could not write\n" << program->Diagnostics();
        ASSERT_TRUE(WaitForUnwrittenReport(*program, readOnly)) << program->Diagnostics();
        ASSERT_TRUE(WaitForFocus(told->id)) << program->Diagnostics();
        SaveShot("sync-unwritten-told", told->Frame());
        PressKeys({"Return"});
        ASSERT_TRUE(WaitForWindowGone(told->id)) << program->Diagnostics();
    }

    bool IsReadOnly(const fs::path& photo) const
    {
        return std::find(readOnly.begin(), readOnly.end(), photo) != readOnly.end();
    }

    static constexpr int kPhotos = 50;
    TestSupport::TestFolder folder;
    PhotoAlbum album;
    fs::path photos;
    std::vector<fs::path> all, readOnly;
    std::vector<std::string> before;
    std::unique_ptr<RunningProgram> program;
    WindowInfo sized;
};

TEST_F(SyncReadOnlyPhotos, TheWriterNamesTheTwoFilesItCouldNotWriteAndWritesTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(RateAllAndCloseTheReport());
    const std::string log = ReadWhole(program->Folder() / "program.log");
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].string());
        // The report came once the queue ran dry, so every other file is written by now.
        EXPECT_EQ(ReadWhole(all[i]) == before[i], IsReadOnly(all[i]));
        EXPECT_EQ(log.find(all[i].string()) != std::string::npos, IsReadOnly(all[i]));
    }
    const size_t first = log.find("could not be written into their files");
    EXPECT_EQ(log.find("could not be written into their files", first + 1), std::string::npos) << "told once";
}

TEST_F(SyncReadOnlyPhotos, SyncPhotosListsTheUnwrittenPhotosAndNamesThemWhenItCannotWriteThem)
{
    ASSERT_NO_FATAL_FAILURE(RateAllAndCloseTheReport());
    const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, 0);
    ASSERT_TRUE(menu && ClickMenuRow(*menu, kSyncPhotosRow)) << program->Diagnostics();
    const std::optional<WindowInfo> dialog = program->WaitForWindow(TitleIs("Sync Photos"), 15000ms);
    ASSERT_TRUE(dialog) << "Sync Photos did not list the unwritten photos\n" << program->Diagnostics();
    ASSERT_TRUE(WaitForFocus(dialog->id)) << program->Diagnostics();
    const QImage listed = WaitForStillClientImage(*dialog);
    SaveShot("sync-unwritten-listed", dialog->Frame());
    EXPECT_EQ(CountMarkRows(listed, 204, 32, 32), 2) << "a red cross in the Rating column of each";

    const std::string logBefore = ReadWhole(program->Folder() / "program.log");
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(dialog->id)) << program->Diagnostics();
    const std::optional<WindowInfo> told = program->WaitForWindow(TitleIs("Lumivault"), 15000ms);
    ASSERT_TRUE(told) << "OK did not say the photos could not be written\n" << program->Diagnostics();
    ASSERT_TRUE(WaitForFocus(told->id)) << program->Diagnostics();
    const std::string logAfter = ReadWhole(program->Folder() / "program.log").substr(logBefore.size());
    for (const fs::path& photo : readOnly)
        EXPECT_NE(logAfter.find(photo.string()), std::string::npos) << logAfter;
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(told->id)) << program->Diagnostics();
    for (size_t i = 0; i < all.size(); ++i)
        if (IsReadOnly(all[i])) {
            EXPECT_EQ(ReadWhole(all[i]), before[i]) << all[i];
        }
}

TEST_F(SyncReadOnlyPhotos, ATemporaryCopyLeftByACutShortRewriteIsGoneAfterARestart)
{
    // The name a rewrite of the photo gives its copy, of a process that no longer runs, and
    // names like it that are not the program's.
    const fs::path leftover = photos / ".painted-1000.jpg.lvsave-999999999-Abc123";
    const std::vector<fs::path> kept = {photos / ".painted-1000.jpg.lvsave-abc",
                                        photos / "painted-1000.jpg.lvsave-999999999-Abc123",
                                        folder.Path() / ".painted-1000.jpg.lvsave-999999999-Abc123"};
    std::ofstream(leftover) << "partial";
    for (const fs::path& file : kept)
        std::ofstream(file) << "the user's";
    program->Restart({album.path.string()});
    ASSERT_TRUE(StartedAndShown()) << program->Diagnostics();
    // The start-up removes it before it hands the window to the user; the photos may show first.
    EXPECT_TRUE(PollUntil([&] { return !fs::exists(leftover); }, 10000ms)) << leftover;
    for (const fs::path& file : kept)
        EXPECT_EQ(ReadWhole(file), "the user's") << file;
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(ReadWhole(all[i]), before[i]) << all[i];
}

} // namespace
} // namespace Desktop
