// A pane's drag on the Qt host: the user's presses and moves on the shed's widget arrive as
// queued messages, the capture keeps them coming to the shed, and the pane lands on the other edge.
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "outside/ui/DockFarm.h"
#include "platform/uihost/host/SystemInfo.h"
#include "tests/outside/ui/FarmFrame.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

using namespace OUI::Dock;

const bool g_qt = TestSupport::UseQtHost();

using ScreenFrame = TestSupport::FarmFrame<LimitFarm>;

void Send(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), widget->mapToGlobal(QPointF(local)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
    TestSupport::PumpMessages();
}

TEST(DockDragOnScreen, TheUsersDragOfAHeaderDocksThePaneOnTheRightEdge)
{
    ScreenFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), u"Frame",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr));
    LimitPane tags{272, 0, CSize(250, 100), CSize(250, 160), CSize(250, 160)};
    LimitPane diary{360, 0, CSize(250, 80), CSize(250, 160), CSize(250, 160)};
    Farm& farm = frame.farm;
    farm.AddFields(0x1001 | CBRS_ALIGN_RIGHT);
    for (LimitPane* pane : {&tags, &diary}) {
        ASSERT_TRUE(pane->Create(&frame));
        farm.RegisterPane(pane);
        Shed* shed = farm.CreateShed();
        farm.GetFixedField(0)->GetRootPaddock()->AddChild(shed, nullptr, CSize(250, 200), false);
        shed->AddPane(pane, nullptr, true, true);
    }
    farm.UpdateLayout();
    frame.RecalcLayout();
    TestSupport::PumpMessages();

    QWidget* shed = GetHostWidget(tags.GetShed()->m_hWnd);
    ASSERT_NE(shed, nullptr);
    // Qt keeps the moves of a pressed button coming to the widget pressed, wherever they go.
    RECT frameRect;
    frame.GetWindowRect(&frameRect);
    const QPoint rightEdge = shed->mapFromGlobal(QPoint(frameRect.right - 5, frameRect.top + 200));
    Send(shed, QEvent::MouseButtonPress, QPoint(30, 10), Qt::LeftButton);
    Send(shed, QEvent::MouseMove, QPoint(40, 20), Qt::LeftButton);
    Send(shed, QEvent::MouseMove, rightEdge, Qt::LeftButton);
    Send(shed, QEvent::MouseButtonRelease, rightEdge, Qt::NoButton);
    ASSERT_NE(tags.GetShed(), nullptr);
    EXPECT_EQ(tags.GetShed()->GetField(), farm.GetFixedField(1));
    EXPECT_EQ(::GetCapture(), nullptr);
    farm.InitFields();
    frame.DestroyWindow();
    TestSupport::PumpMessages();
}

} // namespace
