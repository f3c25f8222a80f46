// The tracking rectangle on the Qt host: an overlay above the windows that follows the drag and
// goes when it ends.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/uihost/host/TrackingRect.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Shows, moves and hides the tracking rectangle and checks the Qt widget behind it, which is
// looked up among the application's top-level widgets.
const bool g_qt = TestSupport::UseQtHost();

QWidget* Overlay()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("LumivaultTrackingRect"))
            return widget;
    return nullptr;
}

TEST(TrackingRect, TheOverlayFollowsTheRectangleAndLetsTheMouseThrough)
{
    // A null pointer is allowed and asks just whether a rectangle is shown.
    EXPECT_FALSE(GetTrackingRect(nullptr));
    ShowTrackingRect(RECT{10, 20, 110, 70});
    QWidget* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    // A RECT's right and bottom lie outside it, so 10..110 by 20..70 is 100 wide and 50 high.
    EXPECT_EQ(overlay->geometry(), QRect(10, 20, 100, 50));
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    ShowTrackingRect(RECT{200, 100, 260, 400});
    // The pointer from before is used again, so the overlay has to be moved and not replaced.
    EXPECT_EQ(overlay->geometry(), QRect(200, 100, 60, 300));
    RECT shown{};
    ASSERT_TRUE(GetTrackingRect(&shown));
    EXPECT_EQ(shown, (RECT{200, 100, 260, 400}));
    HideTrackingRect();
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(GetTrackingRect(nullptr));
}

} // namespace
