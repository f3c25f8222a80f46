// Closing the program while the background writer still has ratings to write into the photos'
// files: File > Exit asks whether to go on, and going on finishes the writes in "Writing
// Metadata", which closes by itself once the last file is written; then the program ends with
// every photo's file carrying its new rating.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// Photos of noise, which JPEG cannot make small (about 4 MB each), so that writing a rating into
// all of them takes the background writer some seconds.
constexpr int kPhotos = 64;

fs::path PaintNoisyPhotos(const TestSupport::TestFolder& folder)
{
    const fs::path photos = fs::canonical(folder.Path()) / "Noise";
    fs::create_directory(photos);
    QImage picture(1900, 1400, QImage::Format_RGB32);
    std::mt19937 random(11);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, static_cast<QRgb>(random()) | 0xFF000000u);
    for (int i = 0; i < kPhotos; ++i) {
        // A band of its own colour at a place of its own, so that no two count as one picture.
        for (int y = i * 20; y < i * 20 + 20; ++y)
            for (int x = 0; x < 400; ++x)
                picture.setPixel(x, y, qRgb(i * 4, 255 - i * 4, 128));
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

TEST(MetadataWriting, ExitWithRatingsStillToWriteAsksAndWritesThemInTheProgressDialog)
{
    TestSupport::TestFolder folder;
    const fs::path photos = PaintNoisyPhotos(folder);
    ASSERT_FALSE(photos.empty());
    const PhotoAlbum album = MakeAlbumOf(folder, photos, kPhotos);
    ASSERT_FALSE(album.path.empty()) << album.diagnostics;
    RunningProgram program(ProgramPath(), {album.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << program.Diagnostics();
    const QImage shown = WaitForClientImage(*frame, [](const QImage& image) { return CountPhotoColumns(image) > 0; });
    ASSERT_GT(CountPhotoColumns(shown), 0) << "the photos did not show\n" << program.Diagnostics();

    // Every photo rated 3, then at once File > Exit.
    ASSERT_TRUE(Activate(*frame));
    PressKeys({"ctrl+a", "3"});
    const std::optional<WindowInfo> file = OpenMenuBarItem(program, *frame, 0);
    ASSERT_TRUE(file && ClickMenuRow(*file, -1)) << program.Diagnostics();

    const std::optional<WindowInfo> question = program.WaitForWindow(TitleIs("Lumivault"), 10000ms);
    ASSERT_TRUE(question) << "closing with writes queued asked nothing\n" << DescribeWindows(program.Pid());
    WaitUntilSettled(question->id);
    SaveShot("exit-busy-question", question->Frame());
    PressKeys({"Return"}); // Yes, go on

    // The writes go on behind the question: on a quick machine they can all be done before Yes
    // reaches the program, which then ends without showing the dialog.
    std::optional<WindowInfo> writing;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!writing && program.Process().IsRunning() && std::chrono::steady_clock::now() < until)
        writing = program.WaitForWindow(TitleIs("Writing Metadata"), 250ms);
    if (writing) {
        SaveShot("writing-metadata", writing->Frame());
        EXPECT_FALSE(OffersSizing(*writing));
        ASSERT_TRUE(WaitForWindowGone(writing->id, 120000ms)) << "the dialog did not close by itself";
    }
    ASSERT_TRUE(program.Process().WaitForExit(30000ms)) << "the program did not end\n" << program.Diagnostics();

    int rated = 0;
    for (const auto& entry : fs::directory_iterator(photos)) {
        const std::string bytes = ReadAll(entry.path());
        rated += bytes.find("xmp:Rating=\"3\"") != std::string::npos ||
                         bytes.find("<xmp:Rating>3</xmp:Rating>") != std::string::npos
                     ? 1
                     : 0;
    }
    EXPECT_EQ(rated, kPhotos) << "every file carries the rating";
}

} // namespace
} // namespace Desktop
