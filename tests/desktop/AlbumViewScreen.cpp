#include "tests/desktop/AlbumViewScreen.h"

#include <cstdlib>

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
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 40;
}

bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 80;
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
    for (const Span& span : FindColumns(band, 10))
        if (span.Length() > 40)
            middles.push_back(kViewLeft + span.Middle());
    return middles;
}

} // namespace Desktop
