// The Qt side of the layer: a widget per window, Qt input converted to queued messages, paint
// events run through WM_ERASEBKGND and WM_PAINT, and the GUI thread's wait running Qt's events.
#include "platform/uihost/host/QtHost.h"

#include <QApplication>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

#include "platform/core/Threads.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/DropTarget.h"
#include "platform/ole/MimeData.h"
#include "platform/ui/Activation.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/QtIcons.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowFrame.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "platform/uihost/host/WindowScrollBars.h"
#include "platform/uihost/dialogs/ShellProgressDlg.h"

namespace {

bool g_installed = false;
bool g_inPaintEvent = false;
QPointer<QWidget> g_widgetUnderMouse;

class HostWidget;
std::map<HWND, QPointer<HostWidget>>& Widgets()
{
    static auto* widgets = new std::map<HWND, QPointer<HostWidget>>;
    return *widgets;
}

bool OnGuiThread()
{
    return QCoreApplication::instance() != nullptr && QThread::currentThread() == QCoreApplication::instance()->thread();
}

HostWidget* FindWidget(HWND hwnd)
{
    if (!OnGuiThread())
        return nullptr;
    auto it = Widgets().find(hwnd);
    return it != Widgets().end() ? it->second.data() : nullptr;
}

UINT ClassStyle(HWND hwnd)
{
    TCHAR name[256] = {};
    WNDCLASS wc;
    if (GetClassName(hwnd, name, 256) <= 0 || !GetClassInfo(nullptr, name, &wc))
        return 0;
    return wc.style;
}

UINT MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

void NoteModifiers(Qt::KeyboardModifiers modifiers)
{
    SetKeyDown(VK_SHIFT, (modifiers & Qt::ShiftModifier) != 0);
    SetKeyDown(VK_CONTROL, (modifiers & Qt::ControlModifier) != 0);
    SetKeyDown(VK_MENU, (modifiers & Qt::AltModifier) != 0);
}

void NoteButtons(Qt::MouseButtons buttons)
{
    SetKeyDown(VK_LBUTTON, (buttons & Qt::LeftButton) != 0);
    SetKeyDown(VK_RBUTTON, (buttons & Qt::RightButton) != 0);
    SetKeyDown(VK_MBUTTON, (buttons & Qt::MiddleButton) != 0);
}

LPARAM PointParam(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(point.x)), static_cast<WORD>(static_cast<SHORT>(point.y)));
}

void PostInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT screen)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(GetMessageClock());
    msg.pt = screen;
    PostInputMessage(msg);
}

// The characters of recent key presses, for TranslateMessage to find by the key-down message.
struct KeyText {
    WPARAM virtualKey;
    DWORD time;
    char16_t character;
};
std::deque<KeyText>& KeyTexts()
{
    static auto* texts = new std::deque<KeyText>;
    return *texts;
}

UINT TranslateKey(const MSG& keyDown)
{
    if (!OnGuiThread())
        return 0; // only the GUI thread has keyboard input
    for (auto it = KeyTexts().rbegin(); it != KeyTexts().rend(); ++it)
        if (it->virtualKey == keyDown.wParam && it->time == keyDown.time)
            return it->character;
    return 0;
}

// The virtual key of a Qt key event; 0 for keys the layer has no code for.
UINT VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<UINT>(VK_NUMPAD0 + (key - Qt::Key_0));
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key); // Qt's codes are the upper-case letters and digits
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<UINT>(VK_F1 + (key - Qt::Key_F1));
    static const std::map<int, UINT> keys = {
        {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Clear, VK_CLEAR}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
        {Qt::Key_Pause, VK_PAUSE}, {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_Print, VK_SNAPSHOT},
        {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Help, VK_HELP},
        {Qt::Key_Meta, VK_LWIN}, {Qt::Key_Menu, VK_APPS}, {Qt::Key_NumLock, VK_NUMLOCK},
        {Qt::Key_ScrollLock, VK_SCROLL},
        // Punctuation, shifted or not, gives the key it is on (a US layout).
        {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1}, {Qt::Key_Equal, VK_OEM_PLUS},
        {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Less, VK_OEM_COMMA}, {Qt::Key_Minus, VK_OEM_MINUS},
        {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD},
        {Qt::Key_Slash, VK_OEM_2}, {Qt::Key_Question, VK_OEM_2}, {Qt::Key_QuoteLeft, VK_OEM_3},
        {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4},
        {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_Bar, VK_OEM_5}, {Qt::Key_BracketRight, VK_OEM_6},
        {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
        {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
        {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
        {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
    };
    if (keypad) {
        static const std::map<int, UINT> pad = {{Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},
                                                {Qt::Key_Minus, VK_SUBTRACT}, {Qt::Key_Period, VK_DECIMAL},
                                                {Qt::Key_Slash, VK_DIVIDE}};
        if (auto it = pad.find(key); it != pad.end())
            return it->second;
    }
    if (key == Qt::Key_Asterisk)
        return '8';
    if (key == Qt::Key_Plus)
        return VK_OEM_PLUS;
    auto it = keys.find(key);
    return it != keys.end() ? it->second : 0;
}

// Qt's window activation (the window manager's, or the user's clicks and keys) moves the layer's.
// A deactivation waits for the event that may activate another of the program's windows; only
// when none follows has the user left the program.
bool g_followingQt = false;
// The window the layer last asked Qt to activate: Qt's events for other windows that arrive
// before it are the answers to older requests, not the user's doing.
HWND g_requestedActive = nullptr;
std::uint64_t g_requestNumber = 0;

void NoteActivationRequest(HWND hwnd)
{
    g_requestedActive = hwnd;
    const std::uint64_t number = ++g_requestNumber;
    QTimer::singleShot(300, [number] {
        if (number == g_requestNumber)
            g_requestedActive = nullptr;
    });
}

// The window that takes the activation a disabled window cannot: the last shown of the windows
// it owns (its modal dialog), or of theirs; nullptr when that one is disabled too.
HWND EnabledPopupOf(HWND owner)
{
    HWND popup = nullptr;
    for (HWND hwnd = ::GetWindow(owner, GW_HWNDFIRST); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        if (::GetWindow(hwnd, GW_OWNER) == owner && IsWindowVisible(hwnd) &&
            (GetWindowLong(hwnd, GWL_EXSTYLE) & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW)) == 0)
            popup = hwnd;
    if (popup == nullptr)
        return nullptr;
    if (HWND deeper = EnabledPopupOf(popup))
        return deeper;
    return IsWindowEnabled(popup) ? popup : nullptr;
}

void FollowQtActivation(HWND hwnd, bool active)
{
    if (g_requestedActive != nullptr) {
        if (!active || hwnd != g_requestedActive)
            return;
        g_requestedActive = nullptr;
    }
    if (active && !IsWindowEnabled(hwnd)) {
        if (HWND popup = EnabledPopupOf(hwnd))
            ActivateFromUser(popup, WA_ACTIVE);
        return;
    }
    if (active) {
        // Qt already shows this activation, so it is not asked for again.
        if (GetActiveWindow() != hwnd) {
            g_followingQt = true;
            ActivateFromUser(hwnd, WA_ACTIVE);
            g_followingQt = false;
        }
        return;
    }
    if (GetActiveWindow() != hwnd)
        return;
    QTimer::singleShot(0, [hwnd] {
        QWidget* now = QApplication::activeWindow();
        if (IsWindow(hwnd) && GetActiveWindow() == hwnd && (now == nullptr || GetWidgetWindow(now) == nullptr)) {
            g_followingQt = true;
            ActivateFromUser(nullptr, WA_INACTIVE);
            g_followingQt = false;
        }
    });
}

// Set while the layer puts its own show state on a widget, so Qt's echo of it is not taken for
// the user's.
bool g_applyingState = false;

DWORD StateBits(Qt::WindowStates states)
{
    return (states & Qt::WindowMinimized) != 0 ? WS_MINIMIZE : (states & Qt::WindowMaximized) != 0 ? WS_MAXIMIZE : 0;
}

DWORD LayerState(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & (WS_MINIMIZE | WS_MAXIMIZE);
}

void ApplyLayerState(QWidget* widget, HWND hwnd)
{
    const DWORD state = LayerState(hwnd);
    Qt::WindowStates states = widget->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == WS_MINIMIZE)
        states |= Qt::WindowMinimized;
    else if (state == WS_MAXIMIZE)
        states |= Qt::WindowMaximized;
    if (states == widget->windowState())
        return;
    g_applyingState = true;
    widget->setWindowState(states);
    g_applyingState = false;
}

// The window manager's frames as measured on windows shown so far, by the kind of frame, so that
// a window is placed with its frame inside the work area before it is first on screen.
std::map<int, QMargins>& KnownFrames()
{
    static auto* frames = new std::map<int, QMargins>;
    return *frames;
}

// Moves and, when it must, shrinks a top-level window so that it lies wholly inside the work
// area of its monitor, its frame included.
void FitWindowInWorkArea(HWND hwnd)
{
    RECT rect{};
    if (!::GetWindowRect(hwnd, &rect))
        return;
    const RECT fitted = FitInWorkArea(rect, GetWindowFrameMargins(hwnd), GetWindowHost().WorkArea(hwnd, rect));
    if (fitted.left != rect.left || fitted.top != rect.top || fitted.right != rect.right || fitted.bottom != rect.bottom)
        SetWindowPos(hwnd, nullptr, fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each layer window's widget; it keeps the window's pixels, which WM_PAINT draws into.
class HostWidget : public QWidget {
public:
    HostWidget(HWND hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd), m_classStyle(ClassStyle(hwnd))
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
        // Whether a drop is welcome is the layer's drop targets' answer, asked on every step.
        setAcceptDrops(true);
        FollowKind();
    }

    // A child is drawn over its parent's pixels, so what it leaves unpainted shows the parent;
    // a top-level window paints all of itself.
    void FollowKind() { setAttribute(Qt::WA_OpaquePaintEvent, isWindow()); }

    HWND Window() const { return m_hwnd; }
    UINT ClassStyleBits() const { return m_classStyle; }
    void Forget() { m_hwnd = nullptr; }
    // The pixels are the screen's: on a screen of twice the density each coordinate holds two
    // pixels each way, so that what the window draws is as sharp as the screen shows.
    QImage& Pixels()
    {
        const QSize wanted = size().expandedTo(QSize(1, 1));
        const qreal ratio = SurfacePixelRatio(devicePixelRatioF());
        if (m_pixels.deviceIndependentSize() != QSizeF(wanted) || m_pixels.devicePixelRatio() != ratio) {
            QImage grown(wanted * ratio, QImage::Format_ARGB32_Premultiplied);
            grown.setDevicePixelRatio(ratio);
            grown.fill(isWindow() ? Qt::white : Qt::transparent);
            if (!m_pixels.isNull()) {
                QPainter copy(&grown);
                copy.drawImage(0, 0, m_pixels);
            }
            m_pixels = grown;
        }
        return m_pixels;
    }
    bool m_settingGeometry = false;
    // The flags the window's styles last gave the widget (Qt adds some of its own).
    Qt::WindowFlags m_frameFlags;
    // Shown once already: only a window's first placement is brought inside the work area.
    bool m_placed = false;
    // The window manager's frame is not known yet: once it is, the window is fitted again.
    bool m_frameCheckPending = false;
    // Hidden on screen only, while its owner is minimized.
    bool m_hiddenWithOwner = false;
    // Where the frame is to begin once the window manager's frame is known.
    std::optional<QPoint> m_frameAt;
    // The drag over the widget and the window whose drop target answers it.
    COleDataObject m_dragData;
    HWND m_dragTarget = nullptr;

    // The window manager's frame around the widget; none before it is on screen.
    QMargins FrameMargins() const
    {
        if (!isWindow() || !isVisible())
            return QMargins();
        const QRect frame = frameGeometry();
        const QRect client = geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    }

protected:
    bool event(QEvent* event) override
    {
        // Tab goes to the window like any key: dialog keys are the layer's business.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                if (event->type() == QEvent::KeyPress)
                    keyPressEvent(key);
                else
                    keyReleaseEvent(key);
                return true;
            }
        }
        if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) &&
            m_hwnd != nullptr && isWindow())
            FollowQtActivation(m_hwnd, event->type() == QEvent::WindowActivate);
        // The window manager frames a window as it maps it: the first paint, move or activation
        // after the show is when the frame can be measured.
        if (m_frameCheckPending && !m_frameCheckQueued &&
            (event->type() == QEvent::Paint || event->type() == QEvent::Move || event->type() == QEvent::Resize ||
             event->type() == QEvent::WindowActivate)) {
            m_frameCheckQueued = true;
            QTimer::singleShot(0, this, [this] { CheckFrame(); });
        }
        if (event->type() == QEvent::Close && m_hwnd != nullptr && isWindow()) {
            event->ignore();
            PostMessage(m_hwnd, WM_CLOSE, 0, 0);
            return true;
        }
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        if (m_hwnd != nullptr && GetUpdateRect(m_hwnd, nullptr, FALSE)) {
            const bool outer = !g_inPaintEvent;
            g_inPaintEvent = true;
            SendMessage(m_hwnd, WM_PAINT, 0, 0);
            if (outer)
                g_inPaintEvent = false;
        }
        if (m_hwnd != nullptr)
            PaintWindowScrollBars(m_hwnd, Pixels());
        QPainter painter(this);
        painter.drawImage(0, 0, Pixels());
    }

    void resizeEvent(QResizeEvent*) override { FollowQtGeometry(); }
    void moveEvent(QMoveEvent*) override { FollowQtGeometry(); }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            FollowQtState();
        QWidget::changeEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override { Mouse(event, ButtonMessage(event->button(), 0)); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        Mouse(event, ButtonMessage(event->button(), 1));
        if (event->button() == Qt::RightButton && m_hwnd != nullptr) {
            const POINT screen = Screen(event->position().toPoint());
            PostInput(m_hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hwnd), PointParam(screen), screen);
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        Mouse(event, ButtonMessage(event->button(), (m_classStyle & CS_DBLCLKS) != 0 ? 2 : 0));
    }
    void mouseMoveEvent(QMouseEvent* event) override { Mouse(event, WM_MOUSEMOVE); }
    void leaveEvent(QEvent*) override
    {
        if (m_hwnd == nullptr)
            return;
        const QPoint at = QCursor::pos();
        SetRestingPointer(m_hwnd, POINT{at.x(), at.y()});
    }

    void wheelEvent(QWheelEvent* event) override
    {
        const int delta = event->angleDelta().y();
        if (m_hwnd == nullptr || delta == 0)
            return;
        NoteModifiers(event->modifiers());
        const POINT screen = Screen(event->position().toPoint());
        const WPARAM wParam = MAKEWPARAM(MouseKeys(event->buttons(), event->modifiers()),
                                         static_cast<WORD>(static_cast<SHORT>(delta)));
        PostInput(m_hwnd, WM_MOUSEWHEEL, wParam, PointParam(screen), screen);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // Mouse context menus follow the button's release; only the keyboard's come from here.
        if (event->reason() != QContextMenuEvent::Keyboard || m_hwnd == nullptr)
            return;
        HWND target = KeyTarget();
        PostInput(target, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target), static_cast<LPARAM>(-1), POINT{-1, -1});
    }

    void keyPressEvent(QKeyEvent* event) override { Key(event, true); }
    void keyReleaseEvent(QKeyEvent* event) override { Key(event, false); }
    bool focusNextPrevChild(bool) override { return false; }

    void dragEnterEvent(QDragEnterEvent* event) override { DragStep(event, true); }
    void dragMoveEvent(QDragMoveEvent* event) override { DragStep(event, false); }
    void dragLeaveEvent(QDragLeaveEvent*) override
    {
        if (COleDropTarget* target = COleDropTarget::FromHandle(m_dragTarget))
            target->DragLeave();
        EndDrag();
    }
    void dropEvent(QDropEvent* event) override
    {
        COleDropTarget* target = FindDropTarget();
        DROPEFFECT effect = DROPEFFECT_NONE;
        if (target != nullptr) {
            m_dragData.AttachMimeData(event->mimeData());
            effect = target->Drop(&m_dragData, DragKeyState(event->buttons(), event->modifiers()),
                                  DragPoint(event->position().toPoint()), FromDropActions(event->possibleActions()));
        }
        AnswerDrag(event, effect);
        EndDrag();
    }

private:
    // The window's own drop target, else the nearest one among the windows it lies in.
    COleDropTarget* FindDropTarget()
    {
        for (HWND hwnd = m_hwnd; hwnd != nullptr && IsWindow(hwnd); hwnd = ::GetParent(hwnd)) {
            if (COleDropTarget* target = COleDropTarget::FromHandle(hwnd)) {
                m_dragTarget = hwnd;
                return target;
            }
            if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) == 0)
                break;
        }
        return nullptr;
    }

    POINT DragPoint(QPoint local) const
    {
        POINT point = Screen(local);
        ScreenToClient(m_dragTarget, &point);
        return point;
    }

    void DragStep(QDragMoveEvent* event, bool entering)
    {
        COleDropTarget* target = FindDropTarget();
        if (target == nullptr) {
            event->ignore();
            return;
        }
        m_dragData.AttachMimeData(event->mimeData());
        const DWORD keys = DragKeyState(event->buttons(), event->modifiers());
        const POINT point = DragPoint(event->position().toPoint());
        const DROPEFFECT allowed = FromDropActions(event->possibleActions());
        const DROPEFFECT effect = entering ? target->DragEnter(&m_dragData, keys, point, allowed)
                                           : target->DragOver(&m_dragData, keys, point, allowed);
        AnswerDrag(event, effect);
        // Qt sends the moves only to a widget that took the enter, and the target is asked
        // again on every move, as the answer may change with the point and the keys.
        if (entering && !event->isAccepted()) {
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
        }
    }

    static void AnswerDrag(QDropEvent* event, DROPEFFECT effect)
    {
        const Qt::DropAction action = ToDropAction(effect & ~DROPEFFECT_SCROLL);
        if (action == Qt::IgnoreAction) {
            event->ignore();
            return;
        }
        event->setDropAction(action);
        event->accept();
    }

    void EndDrag()
    {
        m_dragData.Release();
        m_dragTarget = nullptr;
    }

    POINT Screen(QPoint local) const
    {
        POINT point{local.x(), local.y()};
        ClientToScreen(m_hwnd, &point);
        return point;
    }

    static UINT ButtonMessage(Qt::MouseButton button, int kind) // 0 down, 1 up, 2 double click
    {
        static const UINT left[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
        static const UINT right[] = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
        static const UINT middle[] = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
        switch (button) {
        case Qt::LeftButton:
            return left[kind];
        case Qt::RightButton:
            return right[kind];
        case Qt::MiddleButton:
            return middle[kind];
        default:
            return 0;
        }
    }

    void Mouse(QMouseEvent* event, UINT message)
    {
        NoteButtons(event->buttons());
        NoteModifiers(event->modifiers());
        if (m_hwnd == nullptr || message == 0)
            return;
        const POINT screen = Screen(event->position().toPoint());
        // A press in a window that is not the active one asks it whether to activate.
        const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
                           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
        if (press && GetCapture() == nullptr && !ActivateForMouse(m_hwnd, message, HTCLIENT))
            return;
        // The window's own scroll bars take the presses on them, and the drags that follow.
        const QPoint local = event->position().toPoint();
        if (GetCapture() == nullptr) {
            PostScrollBarPress(message, POINT{local.x(), local.y()}, screen);
            if (WindowScrollBarMouse(m_hwnd, message, POINT{local.x(), local.y()}))
                return;
        }
        // A window with the capture gets the mouse wherever it is, in its own coordinates.
        HWND target = GetCapture();
        if (target == nullptr || !IsWindow(target)) {
            target = m_hwnd;
            g_widgetUnderMouse = this;
            ChooseCursor(message);
        }
        POINT client = screen;
        ScreenToClient(target, &client);
        PostInput(target, message, MouseKeys(event->buttons(), event->modifiers()), PointParam(client), screen);
    }

    // A press on the window's own scroll bars is a press in its non-client area; the queue
    // carries it as one, so that hooks watching for presses anywhere see it.
    void PostScrollBarPress(UINT message, POINT local, POINT screen)
    {
        const UINT nonClient = message == WM_LBUTTONDOWN   ? WM_NCLBUTTONDOWN
                               : message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                               : message == WM_MBUTTONDOWN ? WM_NCMBUTTONDOWN
                                                           : 0;
        if (nonClient == 0)
            return;
        for (const int bar : {SB_VERT, SB_HORZ}) {
            const WindowScrollBarLayout layout = GetWindowScrollBarLayout(m_hwnd, bar);
            if (layout.shown && PtInRect(&layout.bar, local)) {
                PostInput(m_hwnd, nonClient, bar == SB_VERT ? HTVSCROLL : HTHSCROLL, PointParam(screen), screen);
                return;
            }
        }
    }

    // The window picks its cursor as the mouse moves or clicks over it; without an answer the
    // class cursor (or the arrow) shows.
    void ChooseCursor(UINT mouseMessage)
    {
        if (SendMessage(m_hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hwnd), MAKELPARAM(HTCLIENT, mouseMessage)) != 0)
            return;
        TCHAR name[256] = {};
        WNDCLASS wc;
        HCURSOR cursor = nullptr;
        if (m_hwnd != nullptr && GetClassName(m_hwnd, name, 256) > 0 && GetClassInfo(nullptr, name, &wc))
            cursor = wc.hCursor;
        SetCursor(cursor != nullptr ? cursor : LoadCursor(nullptr, IDC_ARROW));
    }

    HWND KeyTarget() const
    {
        HWND focus = GetFocus();
        return focus != nullptr ? focus : m_hwnd;
    }

    void Key(QKeyEvent* event, bool down)
    {
        NoteModifiers(event->modifiers());
        const UINT virtualKey = VirtualKeyOf(*event);
        if (m_hwnd == nullptr || virtualKey == 0)
            return;
        SetKeyDown(static_cast<int>(virtualKey), down);
        const bool alt = (event->modifiers() & Qt::AltModifier) != 0 && (event->modifiers() & Qt::ControlModifier) == 0;
        const bool system = alt || virtualKey == VK_F10 || (virtualKey == VK_MENU);
        UINT flags = (event->nativeScanCode() & 0xFF);
        if (IsExtendedKey(virtualKey))
            flags |= KF_EXTENDED;
        if (alt)
            flags |= KF_ALTDOWN;
        if (!down || event->isAutoRepeat())
            flags |= KF_REPEAT;
        if (!down)
            flags |= KF_UP;
        const LPARAM lParam = static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(1, flags)));
        const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
        MSG msg;
        msg.hwnd = KeyTarget();
        msg.message = message;
        msg.wParam = virtualKey;
        msg.lParam = lParam;
        msg.time = static_cast<DWORD>(GetMessageClock());
        POINT cursor{0, 0};
        msg.pt = cursor;
        if (down) {
            const QString text = event->text();
            KeyTexts().push_back(KeyText{virtualKey, msg.time, text.isEmpty() ? char16_t{0} : text.at(0).unicode()});
            while (KeyTexts().size() > 64)
                KeyTexts().pop_front();
        }
        PostInputMessage(msg);
    }

    static bool IsExtendedKey(UINT virtualKey)
    {
        return (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) || virtualKey == VK_INSERT ||
               virtualKey == VK_DELETE || virtualKey == VK_DIVIDE || virtualKey == VK_APPS;
    }

    // The window manager minimized, maximized or restored the widget: the window hears it as the
    // system command first, as from its own caption buttons. A window that does not follow
    // (it kept the command from the default handling) puts its state back on the widget.
    void FollowQtState()
    {
        if (m_hwnd == nullptr || g_applyingState || !isWindow())
            return;
        // The window manager minimizes owned windows with their owner; the owner's own state
        // change tells the layer.
        if ((windowState() & Qt::WindowMinimized) != 0 && ::GetWindow(m_hwnd, GW_OWNER) != nullptr)
            return;
        // Restoring an icon may take a second step, to maximized.
        for (int step = 0; step < 2 && m_hwnd != nullptr; ++step) {
            const DWORD wanted = StateBits(windowState());
            const DWORD state = LayerState(m_hwnd);
            if (wanted == state)
                return;
            const UINT command = wanted == WS_MINIMIZE                         ? SC_MINIMIZE
                                 : wanted == WS_MAXIMIZE && state != WS_MINIMIZE ? SC_MAXIMIZE
                                                                                 : SC_RESTORE;
            SendMessage(m_hwnd, WM_SYSCOMMAND, command, 0);
            if (m_hwnd == nullptr || LayerState(m_hwnd) == state)
                break;
        }
        if (m_hwnd != nullptr)
            ApplyLayerState(this, m_hwnd);
    }

    void FollowQtGeometry()
    {
        // Only a top-level window is moved or sized from outside (by the window manager).
        if (m_hwnd == nullptr || m_settingGeometry || g_applyingState || !isWindow())
            return;
        if (StateBits(windowState()) != LayerState(m_hwnd))
            FollowQtState();
        // Without a real display the layer's fixed screen decides where a maximized window is.
        if (m_hwnd == nullptr || (StateBits(windowState()) != 0 && IsFixedSystemMode()))
            return;
        RECT rect;
        GetWindowRect(m_hwnd, &rect);
        const QRect now = geometry();
        if (rect.left == now.x() && rect.top == now.y() && rect.right - rect.left == now.width() &&
            rect.bottom - rect.top == now.height())
            return;
        m_settingGeometry = true;
        SetWindowPos(m_hwnd, nullptr, now.x(), now.y(), now.width(), now.height(), SWP_NOZORDER | SWP_NOACTIVATE);
        m_settingGeometry = false;
        NoteSizeMoveStep();
    }

    // The window manager moves and sizes a window in many steps and says nothing of the end: the
    // window hears WM_EXITSIZEMOVE once its geometry has stood still for a moment.
    void NoteSizeMoveStep()
    {
        if (m_sizeMoveSettle == nullptr) {
            m_sizeMoveSettle = new QTimer(this);
            m_sizeMoveSettle->setSingleShot(true);
            m_sizeMoveSettle->setInterval(kSizeMoveSettleMs);
            connect(m_sizeMoveSettle, &QTimer::timeout, this, [this] {
                if (m_hwnd != nullptr && IsWindow(m_hwnd))
                    PostMessage(m_hwnd, WM_EXITSIZEMOVE, 0, 0);
            });
        }
        m_sizeMoveSettle->start();
    }

    // Without a window manager no frame ever comes: the first few events after the show tell.
    void CheckFrame()
    {
        m_frameCheckQueued = false;
        if (!m_frameCheckPending || m_hwnd == nullptr || !isVisible())
            return;
        const QMargins margins = FrameMargins();
        if (margins.isNull()) {
            m_frameCheckPending = ++m_frameChecks < kFrameChecks;
            return;
        }
        m_frameCheckPending = false;
        KnownFrames()[static_cast<int>(m_frameFlags)] = margins;
        if (const std::optional<QPoint> at = std::exchange(m_frameAt, std::nullopt))
            SetWindowPos(m_hwnd, nullptr, at->x() + margins.left(), at->y() + margins.top(), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        else if (LayerState(m_hwnd) == 0)
            FitWindowInWorkArea(m_hwnd);
    }

    HWND m_hwnd;
    UINT m_classStyle;
    QImage m_pixels;
    bool m_frameCheckQueued = false;
    int m_frameChecks = 0;
    static constexpr int kFrameChecks = 16;
    QTimer* m_sizeMoveSettle = nullptr;
    static constexpr int kSizeMoveSettleMs = 300;
};

// Paints on a window's pixels; a paint context takes the update region and shows the result.
class WidgetTarget : public DeviceContextTarget {
public:
    WidgetTarget(HostWidget* widget, const QRect& clip, bool showAfter)
        : m_widget(widget), m_painter(&widget->Pixels()), m_clip(clip), m_showAfter(showAfter)
    {
        if (!clip.isNull())
            m_painter.setClipRect(clip);
    }
    ~WidgetTarget() override
    {
        m_painter.end();
        if (m_widget && m_showAfter && !g_inPaintEvent)
            m_widget->update(m_clip.isNull() ? m_widget->rect() : m_clip);
    }
    QPainter* GetPainter() override { return &m_painter; }
    SIZE GetDeviceSize() const override { return SIZE{m_widget ? m_widget->width() : 0, m_widget ? m_widget->height() : 0}; }

private:
    QPointer<HostWidget> m_widget;
    QPainter m_painter;
    QRect m_clip;
    bool m_showAfter;
};

QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Erasing a child first uncovers its parent beneath; the class brush, when there is one, is laid
// by WM_ERASEBKGND's default handling, so a window that answers it itself keeps its own.
void EraseBackground(HostWidget* widget, HWND hwnd, const RECT& area, PAINTSTRUCT* paint)
{
    if (!widget->isWindow()) {
        QPainter clear(&widget->Pixels());
        clear.setCompositionMode(QPainter::CompositionMode_Source);
        clear.fillRect(ToQRect(area), Qt::transparent);
    }
    HDC dc = CreateTargetDC(std::make_unique<WidgetTarget>(widget, ToQRect(area), false));
    paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
    DeleteDC(dc);
}

std::unique_ptr<DeviceContextTarget> ProvideWindowTarget(CWnd* window, WindowDeviceContextKind kind, PAINTSTRUCT* paint)
{
    HWND hwnd = window != nullptr ? window->GetSafeHwnd() : nullptr;
    HostWidget* widget = FindWidget(hwnd);
    if (kind == WindowDeviceContextKind::Paint && paint != nullptr) {
        RECT area{0, 0, 0, 0};
        BOOL erase = FALSE;
        TakeUpdateRect(hwnd, &area, &erase);
        paint->rcPaint = area;
        paint->fErase = FALSE;
        if (widget == nullptr)
            return nullptr;
        if (erase && area.right > area.left && area.bottom > area.top)
            EraseBackground(widget, hwnd, area, paint);
        return std::make_unique<WidgetTarget>(widget, ToQRect(area), true);
    }
    if (widget == nullptr)
        return nullptr;
    return std::make_unique<WidgetTarget>(widget, QRect(), true);
}

bool Offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The top-level windows the window owns, in the order they were made.
std::vector<HWND> OwnedWindows(HWND owner)
{
    std::vector<HWND> owned;
    for (HWND hwnd = ::GetWindow(owner, GW_HWNDFIRST); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        if (::GetWindow(hwnd, GW_OWNER) == owner)
            owned.push_back(hwnd);
    return owned;
}

// Ties a top-level Qt window to its owner's for the window manager (stacking above it, and
// minimized with it), without making it a Qt child, which would take the owner's enabled
// state and visibility.
void TieToOwnerWidget(QWidget* window, HWND owner)
{
    if (window == nullptr || !window->isWindow())
        return;
    QWidget* ownerWidget = FindWidget(owner);
    QWindow* ownerWindow = nullptr;
    if (ownerWidget != nullptr && ownerWidget->isWindow()) {
        ownerWidget->winId(); // the owner may not be on screen yet
        ownerWindow = ownerWidget->windowHandle();
    }
    window->winId();
    if (QWindow* handle = window->windowHandle(); handle != nullptr && handle->transientParent() != ownerWindow)
        handle->setTransientParent(ownerWindow);
}

// Puts a widget behind every window made on the GUI thread.
class QtWindowHost : public WindowHost {
public:
    void WindowCreated(HWND hwnd) override
    {
        if (!OnGuiThread())
            return;
        const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        const bool child = (style & WS_CHILD) != 0;
        // A child's widget sits in its parent's; any other window is a window of its own to Qt.
        QWidget* parent = child ? FindWidget(::GetParent(hwnd)) : nullptr;
        if (child && parent == nullptr)
            return; // the parent is headless, and so the child stays
        auto* widget = new HostWidget(hwnd, parent);
        Widgets()[hwnd] = widget;
        if (!child)
            FollowFrame(widget, hwnd);
        RECT rect;
        GetWindowRect(hwnd, &rect);
        if (child) {
            POINT origin{rect.left, rect.top};
            ScreenToClient(::GetParent(hwnd), &origin);
            rect = RECT{origin.x, origin.y, origin.x + rect.right - rect.left, origin.y + rect.bottom - rect.top};
        }
        Place(widget, rect);
        widget->setEnabled((style & WS_DISABLED) == 0);
        if (!child) {
            ShowWindowIcon(hwnd, widget);
            // The title once creation is over, when the window answers for its text.
            QMetaObject::invokeMethod(
                widget, [this, widget] { WindowTextChanged(widget->Window()); }, Qt::QueuedConnection);
        }
        // A child not made visible must stay hidden when its parent is shown.
        if ((style & WS_VISIBLE) != 0)
            widget->show();
        else
            widget->hide();
    }

    void WindowDestroyed(HWND hwnd) override
    {
        ForgetScrollBars(hwnd);
        HostWidget* widget = FindWidget(hwnd);
        Widgets().erase(hwnd);
        if (widget == nullptr)
            return;
        widget->Forget();
        widget->hide();
        widget->deleteLater();
    }

    void WindowShown(HWND hwnd, BOOL visible) override
    {
        HostWidget* widget = FindWidget(hwnd);
        if (widget == nullptr)
            return;
        if (visible && widget->isWindow()) {
            if (!widget->m_placed)
                PlaceFirstTime(widget, hwnd);
            TieToOwnerWidget(widget, ::GetWindow(hwnd, GW_OWNER));
            ApplyLayerState(widget, hwnd);
            if (IsIconic(::GetWindow(hwnd, GW_OWNER))) {
                widget->m_hiddenWithOwner = true;
                return;
            }
        }
        widget->m_hiddenWithOwner = false;
        widget->setVisible(visible != FALSE);
    }

    void WindowMoved(HWND hwnd, const RECT& windowRect) override
    {
        HostWidget* widget = FindWidget(hwnd);
        // A minimized or maximized widget on screen has the window manager's geometry.
        if (widget != nullptr && (!widget->isWindow() || !widget->isVisible() || StateBits(widget->windowState()) == 0))
            Place(widget, windowRect);
    }

    RECT WorkArea(HWND, const RECT& near) override { return MonitorWorkArea(near); }

    // The widget takes the state after the window has its new rectangle. Qt forgets the state
    // of a hidden widget whose geometry is set, and a restored widget would take Qt's own
    // memory of its normal geometry: so the rectangle goes first or last.
    void WindowStateChanged(HWND hwnd) override
    {
        HostWidget* widget = FindWidget(hwnd);
        if (widget == nullptr || !widget->isWindow())
            return;
        RECT rect;
        GetWindowRect(hwnd, &rect);
        if (!widget->isVisible())
            Place(widget, rect);
        ApplyLayerState(widget, hwnd);
        if (LayerState(hwnd) == 0)
            Place(widget, rect);
        FollowOwnerState(hwnd);
    }

    void WindowStyleChanged(HWND hwnd) override
    {
        HostWidget* widget = FindWidget(hwnd);
        if (widget == nullptr || !widget->isWindow() || (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0)
            return;
        FollowFrame(widget, hwnd);
        RECT rect;
        GetWindowRect(hwnd, &rect);
        if (LayerState(hwnd) == 0)
            Place(widget, rect);
    }

    void WindowReparented(HWND hwnd) override
    {
        HostWidget* widget = FindWidget(hwnd);
        const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        QWidget* parent = FindWidget(::GetParent(hwnd));
        if (widget == nullptr || parent == nullptr || (style & WS_CHILD) == 0)
            return;
        if (widget->isWindow()) { // a frame's fixed size and flags mean nothing to a child
            widget->setMinimumSize(0, 0);
            widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            widget->m_frameFlags = Qt::WindowFlags();
        }
        widget->setParent(parent, Qt::Widget);
        widget->FollowKind();
        RECT rect;
        GetWindowRect(hwnd, &rect);
        POINT origin{rect.left, rect.top};
        ScreenToClient(::GetParent(hwnd), &origin);
        Place(widget, RECT{origin.x, origin.y, origin.x + rect.right - rect.left, origin.y + rect.bottom - rect.top});
        widget->setVisible((style & WS_VISIBLE) != 0);
    }

    void WindowActivated(HWND hwnd) override
    {
        HostWidget* widget = FindWidget(hwnd);
        if (g_followingQt || widget == nullptr || !widget->isWindow() || !widget->isVisible())
            return;
        WindowRaised(hwnd);
        if (QApplication::activeWindow() != widget || g_requestedActive != nullptr) {
            NoteActivationRequest(hwnd);
            widget->activateWindow();
        }
    }

    void PaintDefault(HWND hwnd) override
    {
        CPaintDC dc(CWnd::FromHandle(hwnd));
    }

    void FillBackground(HWND hwnd, HDC dc, HBRUSH brush) override
    {
        RECT client{};
        if (dc != nullptr && ::GetClientRect(hwnd, &client))
            FillRect(dc, &client, brush);
    }

    void DefaultMinMaxInfo(HWND hwnd, MINMAXINFO* info) override
    {
        WindowHost::DefaultMinMaxInfo(hwnd, info);
        info->ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
        info->ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    }

    void WindowSizeLimits(HWND hwnd, SIZE minimum, SIZE maximum) override
    {
        HostWidget* widget = FindWidget(hwnd);
        // A frame without a sizing border keeps the size the layer gives it.
        if (widget == nullptr || !widget->isWindow() || !HasSizingFrame(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE))))
            return;
        // The layer brings its own size within the limits; the widget only keeps the user's drags in.
        widget->m_settingGeometry = true;
        widget->setMinimumSize(static_cast<int>(minimum.cx), static_cast<int>(minimum.cy));
        widget->setMaximumSize(maximum.cx > 0 ? static_cast<int>(maximum.cx) : QWIDGETSIZE_MAX,
                               maximum.cy > 0 ? static_cast<int>(maximum.cy) : QWIDGETSIZE_MAX);
        widget->m_settingGeometry = false;
    }

    void WindowRaised(HWND hwnd) override
    {
        // The offscreen platform keeps no stacking order.
        HostWidget* widget = FindWidget(hwnd);
        if (widget == nullptr || Offscreen())
            return;
        widget->raise();
        // Owned windows stay above their owner, with or without a window manager to see to it.
        if (widget->isWindow())
            for (HWND owned : OwnedWindows(hwnd))
                if (HostWidget* ownedWidget = FindWidget(owned); ownedWidget != nullptr && ownedWidget->isVisible())
                    WindowRaised(owned);
    }

    void WindowEnabled(HWND hwnd, BOOL enabled) override
    {
        if (HostWidget* widget = FindWidget(hwnd))
            widget->setEnabled(enabled != FALSE);
    }

    void WindowTextChanged(HWND hwnd) override
    {
        HostWidget* widget = FindWidget(hwnd);
        if (widget == nullptr || !widget->isWindow())
            return;
        TCHAR text[512] = {};
        ::GetWindowText(hwnd, text, 512);
        widget->setWindowTitle(QString::fromUtf16(text));
    }

    void WindowIconChanged(HWND hwnd) override { ShowWindowIcon(hwnd, FindWidget(hwnd)); }

    void WindowInvalidated(HWND hwnd, const RECT* rect, BOOL) override
    {
        if (HostWidget* widget = FindWidget(hwnd))
            rect != nullptr ? widget->update(ToQRect(*rect)) : widget->update();
    }

    void FocusChanged(HWND newFocus) override
    {
        if (HostWidget* widget = FindWidget(newFocus))
            widget->setFocus(Qt::OtherFocusReason);
    }

    void CaptureChanged(HWND newCapture) override
    {
        if (!OnGuiThread())
            return;
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        // The layer routes captured input itself; Qt's grab only keeps the mouse coming outside
        // the window, which the offscreen platform cannot do.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return;
        if (HostWidget* widget = FindWidget(newCapture); widget != nullptr && widget->isVisible())
            widget->grabMouse();
    }

    void PaintNow(HWND hwnd) override
    {
        HostWidget* widget = FindWidget(hwnd);
        if (widget == nullptr || g_inPaintEvent || !widget->isVisible()) {
            WindowHost::PaintNow(hwnd);
            return;
        }
        widget->repaint();
        if (GetUpdateRect(hwnd, nullptr, FALSE)) // Qt had nothing to show it on
            WindowHost::PaintNow(hwnd);
        // A caller paints now to show the picture before a long step: the X server gets it at
        // once, not when the event loop next runs after that step.
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            if (xcb_connection_t* connection = x11->connection())
                xcb_flush(connection);
    }

private:
    // A frame without a sizing border keeps the size the layer gives it: the user cannot drag it.
    static void Place(HostWidget* widget, const RECT& rect)
    {
        const int width = std::max(0, static_cast<int>(rect.right - rect.left));
        const int height = std::max(0, static_cast<int>(rect.bottom - rect.top));
        widget->m_settingGeometry = true;
        if (widget->isWindow() && widget->Window() != nullptr &&
            !HasSizingFrame(static_cast<DWORD>(GetWindowLong(widget->Window(), GWL_STYLE))))
            widget->setFixedSize(width, height);
        widget->setGeometry(rect.left, rect.top, width, height);
        widget->m_settingGeometry = false;
    }

    // The Qt window kind and frame the window's styles ask for. Qt hides a widget whose flags
    // change, so a shown one is shown again.
    static void FollowFrame(HostWidget* widget, HWND hwnd)
    {
        const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        const DWORD exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
        const Qt::WindowFlags flags =
            TopLevelWindowFlags(style, exStyle, widget->ClassStyleBits(), ::GetWindow(hwnd, GW_OWNER) != nullptr);
        if (flags == widget->m_frameFlags)
            return;
        const bool shown = widget->isVisible();
        widget->m_settingGeometry = true;
        widget->setWindowFlags(flags);
        widget->setAttribute(Qt::WA_ShowWithoutActivating, (exStyle & WS_EX_NOACTIVATE) != 0);
        // A frame that gained a sizing border drops the fixed size it had.
        if (HasSizingFrame(style) && widget->minimumSize() == widget->maximumSize()) {
            widget->setMinimumSize(0, 0);
            widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        widget->m_settingGeometry = false;
        widget->m_frameFlags = flags;
        widget->FollowKind();
        if (shown) {
            TieToOwnerWidget(widget, ::GetWindow(hwnd, GW_OWNER));
            widget->show();
        }
    }

    // A minimized window takes the windows it owns off the screen, and restored brings them back:
    // those the window manager keeps are minimized with their owner, the others hidden.
    static void FollowOwnerState(HWND owner)
    {
        const bool minimized = LayerState(owner) == WS_MINIMIZE;
        for (HWND owned : OwnedWindows(owner)) {
            HostWidget* widget = FindWidget(owned);
            if (widget == nullptr || !widget->isWindow())
                continue;
            const bool managed = (widget->windowFlags() & Qt::WindowType_Mask) != Qt::ToolTip;
            if (minimized && widget->isVisible() && managed) {
                g_applyingState = true;
                widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
                g_applyingState = false;
            } else if (minimized && widget->isVisible()) {
                widget->m_hiddenWithOwner = true;
                widget->hide();
            } else if (!minimized && (widget->isVisible() || widget->m_hiddenWithOwner)) {
                ApplyLayerState(widget, owned);
                if (std::exchange(widget->m_hiddenWithOwner, false) && IsWindowVisible(owned))
                    widget->show();
            }
        }
    }

    // A window's first place on screen lies inside the work area of its monitor, frame included;
    // where the window manager's frame is not known yet, it is fitted again once it is. Tool
    // windows (floating bars, drop-down lists, tips) stay where the user or their owner put them.
    static void PlaceFirstTime(HostWidget* widget, HWND hwnd)
    {
        widget->m_placed = true;
        const Qt::WindowFlags flags = widget->windowFlags();
        const Qt::WindowFlags type = flags & Qt::WindowType_Mask;
        if ((type != Qt::Window && type != Qt::Dialog) || LayerState(hwnd) != 0)
            return;
        FitWindowInWorkArea(hwnd);
        widget->m_frameCheckPending = !Offscreen() && (flags & Qt::FramelessWindowHint) == 0 &&
                                      KnownFrames().count(static_cast<int>(widget->m_frameFlags)) == 0;
    }
};

// The GUI thread waits inside Qt's event loop, so the display keeps working while the layer
// has nothing to do; a post from any thread ends the wait.
class QtQueueWaiter : public QueueWaiter {
public:
    QtQueueWaiter() : m_context(new QObject) {}
    ~QtQueueWaiter() override { delete m_context; }

    void Wait(DWORD timeoutMs) override
    {
        if (m_pending.exchange(false)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return;
        }
        // Waits nest when a handler run from Qt's events waits too; a wake ends them all, and
        // each outer one returns early to look at its queue again.
        QEventLoop loop;
        m_loops.push_back(&loop);
        if (timeoutMs != INFINITE)
            QTimer::singleShot(std::chrono::milliseconds(timeoutMs), &loop, &QEventLoop::quit);
        if (!m_pending.load())
            loop.exec();
        m_loops.pop_back();
        if (m_loops.empty())
            m_pending = false;
    }

    void Wake() override
    {
        m_pending = true;
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                for (QEventLoop* loop : m_loops)
                    loop->quit();
            },
            Qt::QueuedConnection);
    }

    void Collect() override
    {
        // Brings in Qt's input between looks into the queue; never from inside a paint.
        if (m_collecting || g_inPaintEvent)
            return;
        m_collecting = true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_collecting = false;
    }

private:
    QObject* m_context;
    std::vector<QEventLoop*> m_loops;
    std::atomic<bool> m_pending{false};
    bool m_collecting = false;
};

QtWindowHost* g_host = nullptr;
QtQueueWaiter* g_waiter = nullptr;

} // namespace

void InstallQtHost()
{
    if (g_installed || !OnGuiThread())
        return;
    g_host = new QtWindowHost;
    g_waiter = new QtQueueWaiter;
    SetWindowHost(g_host);
    SetQueueWaiter(g_waiter);
    SetKeyTranslator(&TranslateKey);
    SetWindowDeviceContextProvider(&ProvideWindowTarget);
    SetShellFileProgressMaker(&ShellProgressDlg::Make);
    g_installed = true;
}

void RemoveQtHost()
{
    if (!g_installed || !OnGuiThread())
        return;
    // Threads that painted or loaded pictures still hold the toolkit's per-thread data until
    // they have fully gone; the application object must outlive that cleanup.
    JoinEndedThreads();
    SetShellFileProgressMaker(nullptr);
    SetWindowDeviceContextProvider(nullptr);
    SetKeyTranslator(nullptr);
    SetQueueWaiter(nullptr);
    SetWindowHost(nullptr);
    for (auto& [hwnd, widget] : Widgets())
        if (widget && widget->parentWidget() == nullptr)
            delete widget.data();
    Widgets().clear();
    delete g_waiter;
    delete g_host;
    g_waiter = nullptr;
    g_host = nullptr;
    g_installed = false;
}

BOOL IsQtHostInstalled()
{
    return g_installed ? TRUE : FALSE;
}

QWidget* GetWidgetUnderMouse()
{
    return OnGuiThread() ? g_widgetUnderMouse.data() : nullptr;
}

QWidget* GetHostWidget(HWND hwnd)
{
    return FindWidget(hwnd);
}

void TieToOwnerWindow(QWidget* window, HWND owner)
{
    while (owner != nullptr && (GetWindowLong(owner, GWL_STYLE) & WS_CHILD) != 0)
        owner = ::GetParent(owner);
    TieToOwnerWidget(window, owner);
}

RECT GetWindowFrameMargins(HWND hwnd)
{
    HostWidget* widget = FindWidget(hwnd);
    // The offscreen platform's pretended frame is no window manager's.
    if (widget == nullptr || !widget->isWindow() || Offscreen())
        return RECT{0, 0, 0, 0};
    QMargins margins = widget->FrameMargins();
    if (margins.isNull())
        if (auto known = KnownFrames().find(static_cast<int>(widget->m_frameFlags)); known != KnownFrames().end())
            margins = known->second;
    return RECT{margins.left(), margins.top(), margins.right(), margins.bottom()};
}

void PlaceWindowFrameAt(HWND hwnd, POINT point)
{
    const RECT margins = GetWindowFrameMargins(hwnd);
    SetWindowPos(hwnd, nullptr, point.x + margins.left, point.y + margins.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    HostWidget* widget = FindWidget(hwnd);
    if (widget == nullptr || !widget->isWindow() || Offscreen() ||
        (margins.left | margins.top | margins.right | margins.bottom) != 0 ||
        (widget->windowFlags() & Qt::FramelessWindowHint) != 0)
        return;
    widget->m_frameAt = QPoint(point.x, point.y);
    widget->m_frameCheckPending = true;
}

HWND GetWidgetWindow(const QWidget* widget)
{
    if (const auto* host = dynamic_cast<const HostWidget*>(widget))
        return host->Window();
    return nullptr;
}

double SurfacePixelRatio(double screenRatio)
{
    return std::max(1.0, std::round(screenRatio));
}

QImage RenderWindowImage(HWND hwnd)
{
    HostWidget* widget = FindWidget(hwnd);
    if (widget == nullptr)
        return QImage();
    return widget->grab().toImage();
}

BOOL SaveWindowImage(HWND hwnd, const char* pngPath)
{
    const QImage image = RenderWindowImage(hwnd);
    if (image.isNull() || pngPath == nullptr)
        return FALSE;
    return image.save(QString::fromUtf8(pngPath), "PNG") ? TRUE : FALSE;
}
