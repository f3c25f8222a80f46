/*
 * Walks from the window under the pointer up through its parents until one answers the query, then
 * sends it the wheel. The flag makes a nested call return FALSE, so the target scrolls instead of
 * routing again.
 */
#include "outside/ui/MouseWheel.h"

#include "platform/uihost/host/WindowFromPoint.h"

OUIMouseWheel& OUIMouseWheel::Instance()
{
    static OUIMouseWheel wheel;
    return wheel;
}

BOOL OUIMouseWheel::HandleMessage(UINT flags, short delta, CPoint point, CWnd*)
{
    OUIMouseWheel& wheel = Instance();
    if (wheel.m_handling)
        return FALSE;
    HWND target = ::WindowFromPoint(point);
    while (target != nullptr && ::SendMessage(target, WM_OUI_MOUSEWHEELQUERY, 0, 0) != 1)
        target = ::GetParent(target);
    if (target == nullptr)
        return FALSE;
    wheel.m_handling = TRUE;
    ::SendMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(delta)), MAKELPARAM(point.x, point.y));
    wheel.m_handling = FALSE;
    return TRUE;
}
