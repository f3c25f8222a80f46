// Pictures the program is handed that it must not show as they are: tag icons whose stored
// pictures declare gigapixels.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// An album made by the album sample from the folder, with its extra options; empty on failure.
std::filesystem::path MakeAlbum(const TestSupport::TestFolder& folder, const std::filesystem::path& files,
                                const std::vector<std::string>& options, std::string& diagnostics)
{
    const std::filesystem::path path = folder / "Pictures.lmv";
    std::vector<std::string> arguments{files.string(), path.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    RunningProgram maker(AlbumSamplePath(), arguments, true);
    const std::optional<std::string> saved = maker.Process().WaitForLine(std::regex("^(saved|failed)"), 60000ms);
    if (!saved || saved->rfind("saved", 0) != 0 || !maker.Process().WaitForExit(10000ms)) {
        diagnostics = maker.Diagnostics();
        return {};
    }
    return path;
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 230 && qGreen(pixel) < 30 && qBlue(pixel) < 30;
}

// The top-left corner of the first 16 x 16 square of red.
std::optional<QPoint> FindRedIcon(const QImage& image)
{
    for (int y = 1; y + 16 <= image.height(); ++y)
        for (int x = 1; x + 16 <= image.width(); ++x)
            if (IsRed(image.pixel(x, y)) && IsRed(image.pixel(x + 15, y + 15)) && !IsRed(image.pixel(x, y - 1)) &&
                !IsRed(image.pixel(x - 1, y)))
                return QPoint(x, y);
    return std::nullopt;
}

// Whether the 16 x 16 square at the corner is the missing-icon picture: a one-pixel frame
// darker than the row, around pixels of the row's own colour.
bool IsMissingIcon(const QImage& image, QPoint corner)
{
    const int inside = qGray(image.pixel(corner + QPoint(8, 8)));
    for (int i = 0; i < 16; ++i)
        for (const QPoint edge : {QPoint(i, 0), QPoint(i, 15), QPoint(0, i), QPoint(15, i)})
            if (qGray(image.pixel(corner + edge)) > inside - 40)
                return false;
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x)
            if (qAbs(qGray(image.pixel(corner + QPoint(x, y))) - inside) > 6)
                return false;
    return true;
}

// The rows below the red icon, at the same place: where each of the six oversized icons is
// drawn, found by stepping one row height at a time.
int MissingIconsBelow(const QImage& image, QPoint red)
{
    int found = 0;
    int y = red.y() + 16;
    for (int row = 0; row < 6; ++row) {
        int next = -1;
        for (int step = 1; step < 60 && y + step + 16 <= image.height(); ++step)
            if (IsMissingIcon(image, QPoint(red.x(), y + step))) {
                next = y + step;
                break;
            }
        if (next < 0)
            break;
        ++found;
        y = next + 16;
    }
    return found;
}

TEST(StoredPictures, TagIconsThatDeclareHugePicturesShowAsMissingIcons)
{
    TestSupport::TestFolder folder;
    const std::filesystem::path files = folder / "Empty";
    std::filesystem::create_directory(files);
    std::string diagnostics;
    const std::filesystem::path album = MakeAlbum(folder, files, {"--oversized-tag-icons"}, diagnostics);
    ASSERT_FALSE(album.empty()) << diagnostics;

    RunningProgram program(ProgramPath(), {album.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1000, 800);
    // The Album view's Tags pane lists "Icon 0.1", red, and below it "Icon 1" to "Icon 6".
    PressKeys({"F2"});
    std::optional<QPoint> red;
    const QImage image = WaitForClientImage(*frame, [&](const QImage& shown) {
        red = FindRedIcon(shown);
        return red && MissingIconsBelow(shown, *red) == 6;
    });
    SaveShot("stored-pictures-tag-icons", frame->Frame());
    ASSERT_TRUE(red) << "the tag with a small icon shows it\n" << program.Diagnostics();
    EXPECT_EQ(MissingIconsBelow(image, *red), 6) << "each oversized icon is drawn as missing";
    EXPECT_TRUE(ReadWindow(frame->id)) << "the program is still there";
}

} // namespace
} // namespace Desktop
