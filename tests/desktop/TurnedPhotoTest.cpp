// A photo stored on its side, with an EXIF orientation that turns it upright: the Album view's
// cell shows it upright in a portrait frame, read back from the screen.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// A JPEG of the picture with an EXIF block that holds only the orientation: the segment goes
// right after the start-of-image marker.
bool WriteJpegWithOrientation(const QImage& picture, int orientation, const std::filesystem::path& path)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPEG", 90) || jpeg.size() < 2)
        return false;
    // "Exif\0\0", a big-endian TIFF header, one entry: 0x0112 (orientation), SHORT, 1, the value.
    const char tiff[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3,
                         0, 0, 0, 1, 0, static_cast<char>(orientation), 0, 0, 0, 0, 0, 0};
    const int length = static_cast<int>(sizeof(tiff)) + 2;
    QByteArray segment;
    segment.append(static_cast<char>(0xFF)).append(static_cast<char>(0xE1));
    segment.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF));
    segment.append(tiff, sizeof(tiff));
    jpeg.insert(2, segment);
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size();
}

bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 90 && qGreen(pixel) < 90;
}

bool IsYellow(QRgb pixel)
{
    return qRed(pixel) > 170 && qGreen(pixel) > 170 && qBlue(pixel) < 90;
}

// Where the photo's two colours show in the view, right of the docking column.
struct Shown {
    QRect all;
    QRect yellow;
};

Shown FindPhoto(const QImage& image)
{
    constexpr int dockingColumnWidth = 270;
    Shown found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = dockingColumnWidth; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const bool yellow = IsYellow(pixel);
            if (yellow || IsBlue(pixel))
                found.all |= QRect(x, y, 1, 1);
            if (yellow)
                found.yellow |= QRect(x, y, 1, 1);
        }
    return found;
}

TEST(TurnedPhoto, AJpegWithOrientationSixFillsAPortraitFrameInTheAlbumView)
{
    TestSupport::TestFolder folder;
    const std::filesystem::path photos = std::filesystem::canonical(folder.Path()) / "Turned";
    std::filesystem::create_directory(photos);
    // Stored 800 x 600 with a yellow band along its left edge; turned upright (a quarter turn
    // clockwise) it is 600 x 800 with the band along its top.
    QImage stored(800, 600, QImage::Format_RGB32);
    stored.fill(QColor(30, 40, 220));
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < 120; ++x)
            stored.setPixel(x, y, qRgb(240, 220, 20));
    ASSERT_TRUE(WriteJpegWithOrientation(stored, 6, photos / "turned.jpg"));
    const PhotoAlbum made = MakeAlbumOf(folder, photos, 1);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1270, 800);
    const Shown shown = FindPhoto(WaitForClientImage(*frame, [](const QImage& image) {
        const Shown found = FindPhoto(image);
        return found.all.width() > 40 && !found.yellow.isEmpty();
    }));
    SaveShot("turned-photo", frame->Frame());
    ASSERT_GT(shown.all.width(), 40) << "the photo shows\n" << program.Diagnostics();
    // Upright the photo is 3 wide for 4 high; drawn into a landscape frame it would be 4 for 3.
    const double ratio = static_cast<double>(shown.all.height()) / shown.all.width();
    EXPECT_NEAR(ratio, 4.0 / 3.0, 0.12) << "shown " << shown.all.width() << " x " << shown.all.height();
    // The band lies across the top, the whole width of the photo.
    EXPECT_LE(shown.yellow.top() - shown.all.top(), 2);
    EXPECT_LT(shown.yellow.height(), shown.all.height() / 3);
    EXPECT_GE(shown.yellow.width(), shown.all.width() - 4);
}

} // namespace
} // namespace Desktop
