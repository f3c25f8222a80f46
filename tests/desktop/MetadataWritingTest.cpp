// Closing the program while the background writer still has ratings to write into the photos'
// files: File > Exit asks whether to go on, and going on finishes the writes in "Writing
// Metadata", which closes by itself once the last file is written; then the program ends with
// every photo's file carrying its new rating. Its Stop ends the writing with the rest unwritten
// and every file whole. The developer menu's locks hold a queued write until they are given back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// Photos of noise, which JPEG cannot make small (about 4 MB each), so that writing a rating into
// all of them takes the background writer some seconds.
constexpr int kPhotos = 64;
// Enough of them that the writing still goes on when the user has answered the question.
constexpr int kManyPhotos = 128;

fs::path PaintNoisyPhotos(const TestSupport::TestFolder& folder, int count = kPhotos)
{
    const fs::path photos = fs::canonical(folder.Path()) / "Noise";
    fs::create_directory(photos);
    QImage picture(1900, 1400, QImage::Format_RGB32);
    std::mt19937 random(11);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, static_cast<QRgb>(random()) | 0xFF000000u);
    for (int i = 0; i < count; ++i) {
        // A band of its own colour at a place of its own, so that no two count as one picture.
        for (int y = i % 70 * 20; y < i % 70 * 20 + 20; ++y)
            for (int x = 0; x < 400; ++x)
                picture.setPixel(x, y, qRgb(i * 2 % 256, 255 - i * 2 % 256, 128));
        const std::string name = "noise-" + std::to_string(1000 + i) + ".jpg";
        if (!picture.save(QString::fromStdString((photos / name).string()), "JPEG", 100))
            return {};
    }
    return photos;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// How many of the photos' files carry the rating, under whichever prefix their packet gives the
// XMP basic namespace.
int CountRated(const fs::path& photos, int rating)
{
    const std::string attribute = ":Rating=\"" + std::to_string(rating) + "\"";
    const std::string element = ":Rating>" + std::to_string(rating) + "</";
    int rated = 0;
    for (const auto& entry : fs::directory_iterator(photos)) {
        const std::string bytes = ReadAll(entry.path());
        rated += bytes.find(attribute) != std::string::npos || bytes.find(element) != std::string::npos ? 1 : 0;
    }
    return rated;
}

// The program on the album with its photos shown, and File > Exit chosen once every photo was
// rated 3: the busy question is answered Yes, and "Writing Metadata" is what comes next, unless
// the writes were all done by then.
class ExitWhileWriting {
public:
    explicit ExitWhileWriting(const fs::path& album) : program(ProgramPath(), {album.string()}) {}

    ::testing::AssertionResult RateAllAndExit()
    {
        const std::optional<WindowInfo> frame = program.WaitForMainWindow();
        if (!frame)
            return ::testing::AssertionFailure() << program.Diagnostics();
        const QImage shown = WaitForClientImage(*frame, [](const QImage& image) { return CountPhotoColumns(image) > 0; });
        if (CountPhotoColumns(shown) == 0)
            return ::testing::AssertionFailure() << "the photos did not show\n" << program.Diagnostics();
        Activate(*frame);
        PressKeys({"ctrl+a", "3"});
        const std::optional<WindowInfo> file = OpenMenuBarItem(program, *frame, 0);
        if (!file || !ClickMenuRow(*file, -1))
            return ::testing::AssertionFailure() << "no File > Exit\n" << program.Diagnostics();
        const std::optional<WindowInfo> question = program.WaitForWindow(TitleIs("Lumivault"), 10000ms);
        if (!question)
            return ::testing::AssertionFailure() << "closing with writes queued asked nothing\n"
                                                 << DescribeWindows(program.Pid());
        WaitUntilSettled(question->id);
        SaveShot("exit-busy-question", question->Frame());
        PressKeys({"Return"}); // Yes, go on
        return ::testing::AssertionSuccess();
    }
    // The progress dialog, or nothing when the program ended without it.
    std::optional<WindowInfo> WritingDialog()
    {
        std::optional<WindowInfo> writing;
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!writing && program.Process().IsRunning() && std::chrono::steady_clock::now() < until)
            writing = program.WaitForWindow(TitleIs("Writing Metadata"), 250ms);
        return writing;
    }

    RunningProgram program;
};

TEST(MetadataWriting, ExitWithRatingsStillToWriteAsksAndWritesThemInTheProgressDialog)
{
    TestSupport::TestFolder folder;
    const fs::path photos = PaintNoisyPhotos(folder);
    ASSERT_FALSE(photos.empty());
    const PhotoAlbum album = MakeAlbumOf(folder, photos, kPhotos);
    ASSERT_FALSE(album.path.empty()) << album.diagnostics;
    ExitWhileWriting exit(album.path);
    ASSERT_TRUE(exit.RateAllAndExit());

    // The writes go on behind the question: on a quick machine they can all be done before Yes
    // reaches the program, which then ends without showing the dialog.
    if (const std::optional<WindowInfo> writing = exit.WritingDialog()) {
        SaveShot("writing-metadata", writing->Frame());
        EXPECT_FALSE(OffersSizing(*writing));
        ASSERT_TRUE(WaitForWindowGone(writing->id, 120000ms)) << "the dialog did not close by itself";
    }
    ASSERT_TRUE(exit.program.Process().WaitForExit(30000ms)) << "the program did not end\n"
                                                             << exit.program.Diagnostics();
    EXPECT_EQ(CountRated(photos, 3), kPhotos) << "every file carries the rating";
}

// Another program's locks on the photos' files, held while this lives: the writer cannot open
// them and keeps their writes queued.
class OtherProgramsLocks {
public:
    // All the folder's files, or the last most of them by name.
    explicit OtherProgramsLocks(const fs::path& photos, size_t most = SIZE_MAX)
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(photos))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        if (files.size() > most)
            files.erase(files.begin(), files.end() - static_cast<std::ptrdiff_t>(most));
        for (const fs::path& file : files) {
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0 && ::flock(fd, LOCK_EX) == 0)
                m_files.push_back(fd);
            else if (fd >= 0)
                ::close(fd);
        }
    }
    ~OtherProgramsLocks() { Release(); }
    void Release()
    {
        for (int fd : m_files)
            ::close(fd);
        m_files.clear();
    }
    size_t Count() const { return m_files.size(); }

private:
    std::vector<int> m_files;
};

// Stop in "Writing Metadata" ends the writing: the program ends with the photos not yet written
// left as they were, and every file, the one in hand included, still a whole picture.
TEST(MetadataWriting, StopEndsTheWritingWithTheRestUnwrittenAndEveryFileWhole)
{
    TestSupport::TestFolder folder;
    const fs::path photos = PaintNoisyPhotos(folder, kManyPhotos);
    ASSERT_FALSE(photos.empty());
    const PhotoAlbum album = MakeAlbumOf(folder, photos, kManyPhotos);
    ASSERT_FALSE(album.path.empty()) << album.diagnostics;
    // Another program holds the last few files, so the writing cannot be done before Stop
    // reaches it however quick the machine.
    OtherProgramsLocks held(photos, 8);
    ASSERT_EQ(held.Count(), 8u);
    ExitWhileWriting exit(album.path);
    ASSERT_TRUE(exit.RateAllAndExit());
    const std::optional<WindowInfo> writing = exit.WritingDialog();
    ASSERT_TRUE(writing) << "Writing Metadata did not show\n" << exit.program.Diagnostics();
    std::this_thread::sleep_for(300ms);
    SaveShot("writing-metadata-stop", writing->Frame());
    ASSERT_TRUE(Activate(*writing));
    PressKeys({"alt+s"});
    EXPECT_TRUE(WaitForWindowGone(writing->id, 30000ms)) << "Stop did not close the dialog";
    ASSERT_TRUE(exit.program.Process().WaitForExit(30000ms)) << "the program did not end\n"
                                                             << exit.program.Diagnostics();
    const int rated = CountRated(photos, 3);
    EXPECT_GT(rated, 0);
    EXPECT_LT(rated, kManyPhotos) << "Stop left photos unwritten";
    for (const auto& entry : fs::directory_iterator(photos))
        EXPECT_EQ(QImage(QString::fromStdString(entry.path().string())).size(), QSize(1900, 1400)) << entry.path();
}

// A photo's rating waits while another program holds its file; DEBUG > Toggle Read Lock on it
// (Toggle Write Lock on a second one) holds its write once the file is free, and the same
// command again lets it go into the file.
TEST(MetadataWriting, TheDeveloperLocksHoldAQueuedWriteUntilTheyAreToggledOff)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum album = MakePhotoAlbum(folder);
    ASSERT_FALSE(album.path.empty()) << album.diagnostics;
    ASSERT_GE(album.photos, 2);
    const fs::path photos = album.path.parent_path() / "Holiday";
    ASSERT_EQ(CountRated(photos, 4), 0);
    RunningProgram program(ProgramPath(), {album.path.string()});
    std::vector<int> cells;
    const size_t shown = static_cast<size_t>(album.photos);
    const auto showsThePhotos = [&](const WindowInfo& frame) {
        WaitForClientImage(frame, [&](const QImage& image) { return (cells = ThumbnailColumns(image)).size() == shown; });
        return cells.size() == shown;
    };
    const std::optional<WindowInfo> first = program.WaitForMainWindow();
    ASSERT_TRUE(first && showsThePhotos(*first)) << program.Diagnostics();
    ASSERT_TRUE(RestartWithDeveloperMenu(program, *first, {album.path.string()}));
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame && showsThePhotos(*frame)) << "the photos did not show\n" << program.Diagnostics();
    const auto choose = [&](int cell) {
        const std::optional<WindowInfo> now = ReadWindow(frame->id);
        ASSERT_TRUE(now);
        Click(now->client.x + cells[static_cast<size_t>(cell)], now->client.y + kThumbnailMiddle);
        std::this_thread::sleep_for(300ms);
    };
    // The DEBUG menu is the menu bar's last item.
    const auto toggle = [&](int row) {
        const std::optional<WindowInfo> menu = OpenMenuBarItem(program, *ReadWindow(frame->id), -1);
        ASSERT_TRUE(menu) << "the DEBUG menu did not open\n" << program.Diagnostics();
        SaveShot("debug-locks-menu", menu->Frame());
        ASSERT_TRUE(ClickMenuRow(*menu, row));
        std::this_thread::sleep_for(500ms);
    };
    const auto waitForRated = [&](int count) {
        for (int i = 0; i < 100 && CountRated(photos, 4) < count; ++i)
            std::this_thread::sleep_for(200ms);
        return CountRated(photos, 4);
    };
    constexpr int kReadLockRow = 0, kWriteLockRow = 1;

    OtherProgramsLocks others(photos);
    ASSERT_EQ(others.Count(), shown);
    choose(0);
    PressKeys({"4"});
    std::this_thread::sleep_for(500ms);
    toggle(kReadLockRow);
    choose(1);
    PressKeys({"4"});
    std::this_thread::sleep_for(500ms);
    toggle(kWriteLockRow);
    others.Release();
    std::this_thread::sleep_for(3000ms);
    EXPECT_EQ(CountRated(photos, 4), 0) << "the locked photos were written once their files were free";

    choose(0);
    toggle(kReadLockRow);
    EXPECT_EQ(waitForRated(1), 1) << "the read lock was given back\n" << program.Diagnostics();
    choose(1);
    toggle(kWriteLockRow);
    EXPECT_EQ(waitForRated(2), 2) << "the write lock was given back\n" << program.Diagnostics();
}

} // namespace
} // namespace Desktop
