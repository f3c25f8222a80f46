/*
 * Shows a window painted by another thread through a widget that lives on the GUI thread. Both
 * sides share one state object: the window's thread writes picture, rectangle, visibility and
 * cursor into it under its mutex, then queues a request that makes the widget read them. Mouse
 * events travel the other way, as messages posted to the window's queue. A registry from window
 * handle to state serves the lookup functions. The widget is made, used and deleted in queued
 * calls, which run in the order they were posted.
 */
#include "platform/uihost/host/WindowMirror.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/QtIcons.h"
#include "platform/uihost/host/SystemInfo.h"

class MirrorWidget;

// Shared by the mirror, its widget and the queued calls, so it lives until the last of them lets
// go. The pointer back to the widget does not own it, which avoids an ownership cycle.
struct WindowMirror::State {
    HWND hwnd = nullptr;
    std::mutex mutex;
    QImage picture;          // guarded by mutex
    RECT windowRect{};       // guarded by mutex
    bool visible = false;    // guarded by mutex
    HCURSOR cursor = nullptr; // guarded by mutex; null shows the arrow
    // True while a repaint request is queued and has not yet run.
    std::atomic<bool> updatePending{false};
    QPointer<MirrorWidget> widget; // GUI thread only
};

namespace {

std::mutex g_registryMutex;
std::map<HWND, std::weak_ptr<WindowMirror::State>>& Registry()
{
    // Allocated once and never freed, so a mirror destroyed during program exit still finds a live
    // map.
    static auto* registry = new std::map<HWND, std::weak_ptr<WindowMirror::State>>;
    return *registry;
}

std::shared_ptr<WindowMirror::State> FindState(HWND hwnd)
{
    std::lock_guard lock(g_registryMutex);
    auto it = Registry().find(hwnd);
    // The map holds weak references: an entry whose state has gone yields null, and a state found
    // here stays alive while the caller holds it.
    return it != Registry().end() ? it->second.lock() : nullptr;
}

// Runs on the GUI thread once its event loop turns; never waits for it.
template <typename Work> void OnGui(Work work)
{
    // Without an application object the work is dropped.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

LPARAM PointParam(POINT point)
{
    // Coordinates may be negative, left of or above the client area. They are packed as signed
    // 16-bit values: -5 becomes 0xFFFB, which reads back as -5 when sign-extended.
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(point.x)), static_cast<WORD>(static_cast<SHORT>(point.y)));
}

} // namespace

// The GUI-thread face of a mirrored window: shows the picture, posts the mouse to the window.
class MirrorWidget : public QWidget {
public:
    explicit MirrorWidget(std::shared_ptr<WindowMirror::State> state)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus),
          m_state(std::move(state))
    {
        // A utility window: no task-bar entry (a tool window would do that too, but some
        // platforms ask it to the front on every show).
        setAttribute(Qt::WA_X11NetWmWindowTypeUtility);
        // Together with the no-focus flags, this keeps the active window active when the mirror
        // appears.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, Qt reports moves only while a button is held.
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }

    // Takes the window's rectangle, visibility and cursor as last published.
    void Follow()
    {
        RECT rect;
        bool visible;
        HCURSOR cursor;
        {
            // The values are copied out and the lock released before Qt is called, because
            // painting takes the same mutex, which is not recursive.
            std::lock_guard lock(m_state->mutex);
            rect = m_state->windowRect;
            visible = m_state->visible;
            cursor = m_state->cursor;
        }
        // An empty rectangle still gives a widget of one by one pixel.
        setGeometry(rect.left, rect.top, std::max(1, static_cast<int>(rect.right - rect.left)),
                    std::max(1, static_cast<int>(rect.bottom - rect.top)));
        setCursor(QtCursorOf(cursor));
        setVisible(visible);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Held while drawing, so that the rows cannot change halfway through a paint.
        std::lock_guard lock(m_state->mutex);
        if (m_state->picture.isNull())
            painter.fillRect(rect(), Qt::white);
        else
            painter.drawImage(0, 0, m_state->picture);
    }

    void mousePressEvent(QMouseEvent* event) override { Mouse(event, ButtonMessage(event->button(), 0)); }
    void mouseReleaseEvent(QMouseEvent* event) override { Mouse(event, ButtonMessage(event->button(), 1)); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Mouse(event, ButtonMessage(event->button(), 2)); }
    void mouseMoveEvent(QMouseEvent* event) override { Mouse(event, WM_MOUSEMOVE); }
    void leaveEvent(QEvent*) override { Post(WM_MOUSELEAVE, 0, 0, POINT{0, 0}); }

private:
    // Picks the window message for a button event; 0 stands for a button that is not passed on.
    UINT ButtonMessage(Qt::MouseButton button, int kind) const // 0 down, 1 up, 2 double click
    {
        if (button != Qt::LeftButton && button != Qt::RightButton)
            return 0;
        TCHAR name[256] = {};
        WNDCLASS wc;
        // A double click is reported as such only if the window's class asks for it with
        // CS_DBLCLKS; otherwise it becomes a second plain button-down.
        const bool doubleClicks = kind == 2 && GetClassName(m_state->hwnd, name, 256) > 0 &&
                                  GetClassInfo(nullptr, name, &wc) && (wc.style & CS_DBLCLKS) != 0;
        if (kind == 2 && !doubleClicks)
            kind = 0;
        static const UINT left[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
        static const UINT right[] = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
        return button == Qt::LeftButton ? left[kind] : right[kind];
    }

    void Mouse(QMouseEvent* event, UINT message)
    {
        // The key state is brought up to date before the message is posted, and also for buttons
        // that post nothing.
        SetKeyDown(VK_LBUTTON, (event->buttons() & Qt::LeftButton) != 0);
        SetKeyDown(VK_RBUTTON, (event->buttons() & Qt::RightButton) != 0);
        if (message == 0)
            return;
        const QPoint global = event->globalPosition().toPoint();
        const POINT screen{global.x(), global.y()};
        POINT client = screen;
        // Client coordinates are worked out from the window's own position, not from the widget's.
        ScreenToClient(m_state->hwnd, &client);
        WPARAM keys = 0;
        if (event->buttons() & Qt::LeftButton)
            keys |= MK_LBUTTON;
        if (event->buttons() & Qt::RightButton)
            keys |= MK_RBUTTON;
        if (event->modifiers() & Qt::ShiftModifier)
            keys |= MK_SHIFT;
        if (event->modifiers() & Qt::ControlModifier)
            keys |= MK_CONTROL;
        Post(message, keys, PointParam(client), screen);
    }

    void Post(UINT message, WPARAM wParam, LPARAM lParam, POINT screen)
    {
        MSG msg;
        msg.hwnd = m_state->hwnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        msg.time = static_cast<DWORD>(GetMessageClock());
        msg.pt = screen;
        PostInputMessage(msg);
    }

    std::shared_ptr<WindowMirror::State> m_state;
};

WindowMirror::WindowMirror(HWND hwnd) : m_state(std::make_shared<State>())
{
    m_state->hwnd = hwnd;
    {
        std::lock_guard lock(g_registryMutex);
        // A later mirror for the same handle replaces the earlier entry.
        Registry()[hwnd] = m_state;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr || !IsQtHostInstalled())
        return;
    // The call captures the state and not the mirror, which may be gone by the time it runs.
    OnGui([state = m_state] {
        state->widget = new MirrorWidget(state);
        state->widget->Follow();
    });
}

WindowMirror::~WindowMirror()
{
    {
        std::lock_guard lock(g_registryMutex);
        auto it = Registry().find(m_state->hwnd);
        // The entry may by now belong to a newer mirror of the same handle, which must stay
        // registered.
        if (it != Registry().end() && it->second.lock() == m_state)
            Registry().erase(it);
    }
    // Queued behind the creation, so the widget exists by then if it was ever to be made; deleting
    // null does nothing.
    OnGui([state = m_state] { delete state->widget.data(); });
}

void WindowMirror::Publish(const BYTE* firstRow, int bytesPerRow, int width, int height, const RECT& area)
{
    if (firstRow == nullptr || width <= 0 || height <= 0)
        return;
    {
        std::lock_guard lock(m_state->mutex);
        QImage& picture = m_state->picture;
        // A new size drops the old picture. What lies outside the published area is white until it
        // is published too.
        if (picture.width() != width || picture.height() != height) {
            picture = QImage(width, height, QImage::Format_BGR888);
            picture.fill(Qt::white);
        }
        // Limits the area to the picture: at width 100, -5..120 becomes 0..100. A reversed area
        // collapses to nothing, since right is never below left.
        const int left = std::clamp(static_cast<int>(area.left), 0, width);
        const int right = std::clamp(static_cast<int>(area.right), left, width);
        const int top = std::clamp(static_cast<int>(area.top), 0, height);
        const int bottom = std::clamp(static_cast<int>(area.bottom), top, height);
        // Rows are copied one at a time because the two row lengths may differ. With bytesPerRow
        // -300, row 2 from pixel 10 starts at firstRow - 600 + 30.
        for (int y = top; y < bottom; ++y)
            std::memcpy(picture.scanLine(y) + left * 3, firstRow + static_cast<std::ptrdiff_t>(y) * bytesPerRow + left * 3,
                        static_cast<std::size_t>(right - left) * 3);
    }
    // One repaint on the way is enough for any number of publications.
    if (m_state->updatePending.exchange(true))
        return;
    OnGui([state = m_state] {
        // Lowered before the repaint is requested, so a publication that ends from here on queues
        // a request of its own.
        state->updatePending = false;
        if (state->widget)
            state->widget->update();
    });
}

void WindowMirror::Follow(const RECT& windowRect, BOOL visible)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->windowRect = windowRect;
        m_state->visible = visible != FALSE;
    }
    OnGui([state = m_state] {
        if (state->widget)
            state->widget->Follow();
    });
}

void WindowMirror::SetCursor(HCURSOR cursor)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->cursor = cursor;
    }
    // The widget rereads rectangle, visibility and cursor together, so requests that pile up all
    // settle on the latest values.
    OnGui([state = m_state] {
        if (state->widget)
            state->widget->Follow();
    });
}

QWidget* GetMirrorWidget(HWND hwnd)
{
    auto state = FindState(hwnd);
    return state ? state->widget.data() : nullptr;
}

QImage GetMirrorImage(HWND hwnd)
{
    auto state = FindState(hwnd);
    if (!state)
        return QImage();
    std::lock_guard lock(state->mutex);
    // A deep copy made under the lock, so later publications do not reach the caller's image.
    return state->picture.copy();
}
