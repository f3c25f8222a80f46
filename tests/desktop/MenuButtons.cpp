/*
 * Finds places to click by scanning grabbed pictures for known colours, exactly for the banner's
 * badges and within a tolerance for the assign arrow, and gives them in the picture's own
 * coordinates.
 */
#include "tests/desktop/MenuButtons.h"

#include <algorithm>
#include <cstdlib>

namespace Desktop {

namespace {

// The badges' blue (tools/art/viewpictures.py) and the assign button's arrow
// (tools/art/properties.py).
constexpr QRgb kBadge = qRgb(49, 106, 197);
constexpr QRgb kAssignArrow = qRgb(40, 100, 190);

// Each channel may differ by up to 10: against red 40, a red of 50 still matches and 51 does not.
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 10 && std::abs(qGreen(a) - qGreen(b)) <= 10 &&
           std::abs(qBlue(a) - qBlue(b)) <= 10;
}

} // namespace

std::optional<BannerBadges> FindBannerBadges(const QImage& client)
{
    std::optional<QPoint> left, right;
    for (int y = 0; y < std::min(kBannerHeight, client.height()); ++y)
        for (int x = 0; x < client.width(); ++x)
            if (client.pixel(x, y) == kBadge) {
                if (!left || x < left->x())
                    left = QPoint(x, y);
                if (!right || x > right->x())
                    right = QPoint(x, y);
            }
    // Matches less than 100 pixels apart count as a single badge, so columns 20 and 32 give
    // nothing.
    if (!left || !right || right->x() - left->x() < 100)
        return std::nullopt;
    // Steps two pixels inwards from the outermost matches: columns 20 and 600 become 22 and 598.
    return BannerBadges{*left + QPoint(2, 0), *right - QPoint(2, 0)};
}

QImage BannerOf(const WindowInfo& frame)
{
    return Grab(ScreenRect{frame.client.x, frame.client.y, frame.client.width, kBannerHeight});
}

std::optional<QPoint> FindAssignTagButton(const QImage& bar)
{
    // The tag buttons sit at the page's lower right: the search starts there.
    for (int y = bar.height() - 1; y >= 0; --y)
        for (int x = bar.width() - 1; x >= 0; --x)
            if (Near(bar.pixel(x, y), kAssignArrow))
                return QPoint(x, y);
    return std::nullopt;
}

} // namespace Desktop
