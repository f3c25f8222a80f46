// The tracking rectangle: a frameless, click-through, translucent Qt window holding a halftone
// frame, the look a dragged window's outline has on the platform.
#include "platform/uihost/host/TrackingRect.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <algorithm>

#include "platform/uihost/host/QtHost.h"

namespace {

constexpr int kThickness = 3;

// The overlay; its object name lets tools and tests find it among the top-level widgets.
class TrackingRectWidget : public QWidget {
public:
    TrackingRectWidget()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus)
    {
        setObjectName(QStringLiteral("LumivaultTrackingRect"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        const QBrush halftone(QColor(64, 64, 64), Qt::Dense4Pattern);
        const int w = width(), h = height();
        painter.fillRect(0, 0, w, kThickness, halftone);
        painter.fillRect(0, h - kThickness, w, kThickness, halftone);
        painter.fillRect(0, kThickness, kThickness, h - 2 * kThickness, halftone);
        painter.fillRect(w - kThickness, kThickness, kThickness, h - 2 * kThickness, halftone);
    }
};

struct TrackingState {
    bool shown = false;
    RECT rect{0, 0, 0, 0};
    QPointer<TrackingRectWidget> widget;
};

TrackingState& State()
{
    static TrackingState* state = new TrackingState;
    return *state;
}

// Only the GUI thread of an installed host has a screen to draw on.
bool CanShow()
{
    return IsQtHostInstalled() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

void ShowTrackingRect(const RECT& screenRect)
{
    TrackingState& state = State();
    state.shown = true;
    state.rect = screenRect;
    if (!CanShow())
        return;
    if (!state.widget)
        state.widget = new TrackingRectWidget;
    state.widget->setGeometry(screenRect.left, screenRect.top, std::max(1, static_cast<int>(screenRect.right - screenRect.left)),
                              std::max(1, static_cast<int>(screenRect.bottom - screenRect.top)));
    state.widget->show();
    state.widget->update();
}

void HideTrackingRect()
{
    TrackingState& state = State();
    state.shown = false;
    if (state.widget)
        state.widget->hide();
}

BOOL GetTrackingRect(RECT* screenRect)
{
    const TrackingState& state = State();
    if (screenRect != nullptr && state.shown)
        *screenRect = state.rect;
    return state.shown ? TRUE : FALSE;
}
