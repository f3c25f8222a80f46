#include "platform/uihost/host/WindowFromPoint.h"

#include <QApplication>
#include <QWidget>

#include "platform/uihost/host/QtHost.h"

HWND WindowFromPoint(POINT point)
{
    if (QApplication::instance() == nullptr)
        return nullptr;
    for (QWidget* widget = QApplication::widgetAt(point.x, point.y); widget != nullptr;
         widget = widget->parentWidget())
        if (HWND hwnd = GetWidgetWindow(widget))
            return hwnd;
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags)
{
    RECT client;
    if (!IsWindow(parent) || !GetClientRect(parent, &client) || !PtInRect(&client, point))
        return nullptr;
    POINT screen = point;
    ClientToScreen(parent, &screen);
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
