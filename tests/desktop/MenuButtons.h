#pragma once
// The buttons of the program that open pop-up menus, found on the screen by the colours of their
// pictures (tools/art): the information badges on the Month view's banner arrows and the Assign
// Tag button of Photo Information's general page.
#include <QImage>
#include <QPoint>

#include <optional>

#include "tests/desktop/XDisplay.h"

namespace Desktop {

// The banner runs along the top of a calendar view.
inline constexpr int kBannerHeight = 80;

struct BannerBadges {
    QPoint earlier, later; // in the picture's coordinates
};

// The badge on the left arrow opens the menu of earlier periods with photos, the one on the right
// the later ones; nothing until both show in the picture of the frame's client area.
std::optional<BannerBadges> FindBannerBadges(const QImage& client);
// The banner's picture.
QImage BannerOf(const WindowInfo& frame);

// A point of the assign button's arrow in the picture of the bar's client area.
std::optional<QPoint> FindAssignTagButton(const QImage& bar);

} // namespace Desktop
