#pragma once
// Where the studio's after view shows its photo in a picture of the studio's client area.
#include <QImage>
#include <QRect>

#include <algorithm>

namespace Desktop {

// The top row of the after view: below the step strip, where the view's grey begins at its left
// margin (viewLeft, where the main view begins) and goes on for 20 rows.
inline int StudioViewTop(const QImage& client, int viewLeft)
{
    const int x = viewLeft + 12;
    const QRgb grey = client.pixel(x, client.height() / 2);
    for (int y = 40; y + 20 < client.height(); ++y) {
        bool run = true;
        for (int i = 0; i < 20 && run; ++i)
            run = client.pixel(x, y + i) == grey;
        if (run)
            return y;
    }
    return -1;
}

// The photo in the after view along the middle row and column: what is not the view's grey.
inline QRect StudioPhotoRect(const QImage& client, int viewLeft)
{
    const QRgb grey = client.pixel(viewLeft + 12, client.height() / 2);
    const int y = client.height() / 2, x0 = viewLeft + 12;
    int left = -1, right = -1;
    for (int x = x0; x < client.width() - 12; ++x)
        if (client.pixel(x, y) != grey) {
            left = left < 0 ? x : left;
            right = x;
        }
    if (left < 0)
        return QRect();
    const int x = (left + right) / 2;
    int top = -1, bottom = -1;
    for (int yy = std::max(StudioViewTop(client, viewLeft), 0); yy < client.height() - 40; ++yy)
        if (client.pixel(x, yy) != grey && client.pixel(std::min(x + 1, client.width() - 1), yy) != grey) {
            top = top < 0 ? yy : top;
            bottom = yy;
        }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace Desktop
