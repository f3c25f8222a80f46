/*
 * Finds things in screenshots of the client area by pixel colour alone: count rows in the pane,
 * thumbnail columns in the view, and the picture inside a white frame. The positions are fixed
 * pixel offsets, so they hold only for the layout these constants describe. What can't be found
 * comes back as an empty list or a null rectangle, and a missing image counts as the largest
 * difference, so callers can poll with these functions while the window is still painting.
 */
#include "tests/desktop/AlbumViewScreen.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/media/MediaReader.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {

namespace {

// The pane's rows' count bars lie in this column, and an empty stretch of the pane gives its
// background.
constexpr int kCountBarLeft = 130;
constexpr int kCountBarRight = 230;
constexpr int kPaneEmptyX = 150;
// The view's cells start right of the pane; their pictures cross this band.
constexpr int kViewLeft = 300;
constexpr int kThumbnailTop = 95;
constexpr int kThumbnailBottom = 150;

bool Differs(QRgb a, QRgb b)
{
    // The three channel differences are summed: 14 on each gives 42 and counts as different, 13 on
    // each gives 39 and does not.
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 40;
}

bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 80;
}

bool IsWhite(QRgb pixel)
{
    // The alpha byte is forced to opaque first, so only the colour decides.
    return (pixel | 0xFF000000u) == 0xFFFFFFFFu;
}

// Steps from a point until three pixels in a row are white; the last pixel before them.
std::optional<QPoint> InsideWhiteFrame(const QImage& image, QPoint from, QPoint step)
{
    int white = 0;
    for (QPoint at = from; image.rect().contains(at); at += step) {
        white = IsWhite(image.pixel(at)) ? white + 1 : 0;
        // Going left over white at x = 20, 19 and 18, the third is met at 18, and three steps back
        // give 21, the last pixel of the picture. One or two white pixels within the picture reset
        // the count and don't end the walk.
        if (white == 3)
            return at - 3 * step;
    }
    return std::nullopt;
}

} // namespace

std::vector<int> TagRows(const QImage& client)
{
    std::vector<int> rows;
    if (client.height() < 200)
        return rows;
    const QRgb background = client.pixel(kPaneEmptyX, client.height() - 60);
    int runStart = -1;
    bool blue = false;
    for (int y = 60; y < client.height() - 60; ++y) {
        bool marked = false;
        for (int x = kCountBarLeft; x < kCountBarRight; ++x) {
            const QRgb pixel = client.pixel(x, y);
            marked = marked || Differs(pixel, background);
            blue = blue || IsBlue(pixel);
        }
        if (marked && runStart < 0)
            runStart = y;
        if (!marked && runStart >= 0) {
            // Marked runs before the first one with blue in it are skipped; once a row is
            // accepted, later runs need no blue. A run still open where the scan stops is not
            // reported.
            if (!rows.empty() || blue)
                rows.push_back((runStart + y) / 2);
            runStart = -1;
            blue = false;
        }
    }
    return rows;
}

std::vector<int> ThumbnailColumns(const QImage& client)
{
    std::vector<int> middles;
    if (client.width() <= kViewLeft + 40)
        return middles;
    const QImage band =
        client.copy(kViewLeft, kThumbnailTop, client.width() - kViewLeft - 20, kThumbnailBottom - kThumbnailTop);
    // The spans are relative to the cropped band, so a middle of 70 becomes client column 370.
    for (const Span& span : FindColumns(band, 10))
        if (span.Length() > 40)
            middles.push_back(kViewLeft + span.Middle());
    return middles;
}

QRect FramedPicture(const QImage& client, QPoint inside)
{
    // A start on white would count towards the frame at once, so it is refused.
    if (!client.rect().contains(inside) || IsWhite(client.pixel(inside)))
        return QRect();
    const std::optional<QPoint> left = InsideWhiteFrame(client, inside, QPoint(-1, 0));
    const std::optional<QPoint> right = InsideWhiteFrame(client, inside, QPoint(1, 0));
    const std::optional<QPoint> top = InsideWhiteFrame(client, inside, QPoint(0, -1));
    const std::optional<QPoint> bottom = InsideWhiteFrame(client, inside, QPoint(0, 1));
    if (!left || !right || !top || !bottom)
        return QRect();
    return QRect(QPoint(left->x(), top->y()), QPoint(right->x(), bottom->y()));
}

QRect FramedPictureBelow(const QImage& client, int x)
{
    if (x < 0 || x >= client.width())
        return QRect();
    int white = 0;
    // With white at rows 10 to 13 and the picture from row 14, the search starts at row 18. Only
    // the first such edge is tried, even if it yields no rectangle.
    for (int y = 0; y < client.height(); ++y) {
        const bool isWhite = IsWhite(client.pixel(x, y));
        // A row of the picture a little below the frame's top, clear of its first rows.
        if (!isWhite && white >= 3)
            return FramedPicture(client, QPoint(x, std::min(client.height() - 1, y + 4)));
        white = isWhite ? white + 1 : 0;
    }
    return QRect();
}

double UpperDifference(const QImage& shown, const QImage& frame)
{
    if (shown.isNull() || frame.isNull())
        return 255;
    const QImage scaled = frame.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    int count = 0;
    // Only the top two fifths are compared, 120 rows of 300. The result is the mean difference per
    // channel, from 0 for equal to 255.
    for (int y = 0; y < shown.height() * 2 / 5; ++y)
        for (int x = 0; x < shown.width(); ++x, ++count) {
            const QRgb p = shown.pixel(x, y), q = scaled.pixel(x, y);
            sum += (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))) / 3.0;
        }
    return count > 0 ? sum / count : 255;
}

QImage FirstMovieFrame(const std::filesystem::path& movie)
{
    Media::MediaReader reader;
    const Media::VideoFrame* frame = reader.Open(movie.string()) ? reader.VideoFrameAt(0) : nullptr;
    if (frame == nullptr || frame->width <= 0 || frame->height <= 0)
        return QImage();
    QImage image(frame->width, frame->height, QImage::Format_RGB32);
    // Copied row by row, since the source rows lie exactly one width apart while the image places
    // its own through scanLine.
    for (int y = 0; y < frame->height; ++y)
        std::copy_n(frame->pixels.data() + static_cast<std::size_t>(y) * frame->width, frame->width,
                    reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

} // namespace Desktop
