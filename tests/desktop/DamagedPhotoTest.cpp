// An album of two photos, one of whose files was cut to its first half after the album was made:
// the Album view shows that photo as the torn page of a file that cannot be read, in place of the
// thumbnail the cache still held, while the whole photo keeps its picture.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// The torn page as the views draw it: the program's own picture over white.
QImage FlatMark()
{
    const fs::path file = TestSupport::SourceDir() / "resources" / "images" / "view" / "placeholder-missing.png";
    const QImage mark(QString::fromStdString(file.string()));
    QImage flat(mark.size(), QImage::Format_RGB32);
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x) {
            const QRgb p = mark.pixel(x, y);
            const int a = qAlpha(p);
            const auto over = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
            flat.setPixel(x, y, qRgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p))));
        }
    return flat;
}

// The picture inside the frame of the cell whose picture crosses the middle column: the run of
// pixels unlike the view's background across and down through the middle, less the frame and its
// shadow.
QRect CellPicture(const QImage& client, int middle)
{
    const QRgb background = client.pixel(middle, kThumbnailMiddle - 70);
    const auto inCell = [&](int x, int y) { return client.valid(x, y) && client.pixel(x, y) != background; };
    int left = middle, right = middle, top = kThumbnailMiddle, bottom = kThumbnailMiddle;
    while (inCell(left - 1, kThumbnailMiddle))
        --left;
    while (inCell(right + 1, kThumbnailMiddle))
        ++right;
    while (inCell(middle, top - 1))
        --top;
    while (inCell(middle, bottom + 1))
        ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(4, 4, -6, -6);
}

// The mean difference of the channels between the cell's picture and the mark drawn over it.
double DifferenceFromMark(const QImage& client, const QRect& picture, const QImage& mark)
{
    const QImage drawn = mark.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = client.pixel(picture.left() + x, picture.top() + y), b = drawn.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    return drawn.width() * drawn.height() == 0 ? 255 : sum / (3.0 * drawn.width() * drawn.height());
}

// How far a cell may differ from the mark, on a channel's 255, and still show it: the view's scaling
// and the frame's edges stay below it, a photo's picture lies far above.
constexpr double kLikeTheMark = 28;

TEST(DamagedPhoto, TheAlbumViewShowsTheTornPageForAPhotoCutShortAndThePictureOfTheWholeOne)
{
    AlbumProgram album(MakeAlbumWithADamagedPhoto);
    ASSERT_TRUE(album.Start(1000, 800));
    const QImage mark = FlatMark();
    ASSERT_FALSE(mark.isNull());
    std::vector<double> differences;
    album.ShowView("F2", [&](const QImage& image) {
        differences.clear();
        for (int middle : ThumbnailColumns(image))
            differences.push_back(DifferenceFromMark(image, CellPicture(image, middle), mark));
        return differences.size() == 2 && std::min(differences[0], differences[1]) < kLikeTheMark;
    });
    SaveShot("damaged-photo-thumbnail", album.Frame().Frame());
    ASSERT_EQ(differences.size(), 2u) << album.Diagnostics();
    // The cells come in date order: the whole photo was taken first.
    EXPECT_GT(differences[0], 2 * kLikeTheMark) << "the whole photo shows its picture";
    EXPECT_LT(differences[1], kLikeTheMark) << "the photo cut short does not show the torn page";
}

} // namespace
} // namespace Desktop
