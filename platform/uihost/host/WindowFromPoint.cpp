/*
 * Finds windows by position in two ways. The screen search asks Qt for the widget at the point and
 * climbs its parents to one that carries a window handle, with a search of its own for points off
 * the screens. The child search uses the window table's rectangles and styles and no widgets.
 */
#include "platform/uihost/host/WindowFromPoint.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include "platform/uihost/host/QtHost.h"

namespace {

// The innermost window of a widget's own children at the screen point, else the widget's window.
HWND InnermostWindowAt(QWidget* top, const QPoint& point)
{
    // Starts at the deepest child widget and climbs, so a widget without a window of its own
    // counts as part of the nearest parent that has one.
    for (QWidget* widget = top->childAt(top->mapFromGlobal(point)); widget != nullptr; widget = widget->parentWidget())
        if (HWND hwnd = GetWidgetWindow(widget))
            return hwnd;
    return GetWidgetWindow(top);
}

// A window may reach past every screen, where the display finds nothing: its part there is
// found among the shown top-level windows, a later one above an earlier.
HWND OffScreenWindowAt(const QPoint& point)
{
    HWND any = nullptr;
    // One top-level window is enough to enter the chain, as GW_HWNDFIRST leads to its start.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if ((any = GetWidgetWindow(widget)) != nullptr)
            break;
    QWidget* found = nullptr;
    for (HWND hwnd = any != nullptr ? GetWindow(any, GW_HWNDFIRST) : nullptr; hwnd != nullptr;
         hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        QWidget* widget = GetHostWidget(hwnd);
        // The frame geometry includes the title bar and borders; a point there hits no child and
        // yields the top window itself.
        if (widget != nullptr && widget->isVisible() && widget->frameGeometry().contains(point))
            found = widget;
    }
    return found != nullptr ? InnermostWindowAt(found, point) : nullptr;
}

} // namespace

HWND WindowFromPoint(POINT point)
{
    if (QApplication::instance() == nullptr)
        return nullptr;
    const QPoint at(point.x, point.y);
    if (QGuiApplication::screenAt(at) == nullptr)
        return OffScreenWindowAt(at);
    for (QWidget* widget = QApplication::widgetAt(at); widget != nullptr; widget = widget->parentWidget())
        if (HWND hwnd = GetWidgetWindow(widget))
            return hwnd;
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags)
{
    RECT client;
    if (!IsWindow(parent) || !GetClientRect(parent, &client) || !PtInRect(&client, point))
        return nullptr;
    // GetWindowRect gives screen coordinates, so the point is converted once before the children
    // are compared.
    POINT screen = point;
    ClientToScreen(parent, &screen);
    // Direct children are tested and not searched further, so a grandchild is never returned.
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLong(child, GWL_STYLE);
        if ((flags & CWP_SKIPINVISIBLE) != 0 && (style & WS_VISIBLE) == 0)
            continue;
        if ((flags & CWP_SKIPDISABLED) != 0 && (style & WS_DISABLED) != 0)
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) != 0 && (GetWindowLong(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0)
            continue;
        RECT rect;
        if (GetWindowRect(child, &rect) && PtInRect(&rect, screen))
            return child;
    }
    return parent;
}
