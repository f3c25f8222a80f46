#pragma once
// OUIMouseWheel: sends the wheel to the window under the pointer rather than the one with the
// focus. Windows that take their wheel this way answer WM_OUI_MOUSEWHEELQUERY with 1, hand a
// fresh WM_MOUSEWHEEL to HandleMessage, and scroll on the one the router delivers (IsHandling).
#include "platform/ui/Wnd.h"

#define WM_OUI_MOUSEWHEELQUERY 0x8457

class OUIMouseWheel {
public:
    static OUIMouseWheel& Instance();

    // TRUE while a routed wheel message is being delivered.
    BOOL IsHandling() const { return m_handling; }

    // Sends WM_MOUSEWHEEL (flags, delta, the screen point) to the window under the point, or its
    // nearest ancestor, that answers the query with 1. FALSE when there is none, or while a
    // message is already being delivered; window is the one that received the wheel.
    static BOOL HandleMessage(UINT flags, short delta, CPoint point, CWnd* window);
    static BOOL HandleMessage(UINT flags, short delta, CPoint point, CWnd& window)
    {
        return HandleMessage(flags, delta, point, &window);
    }

private:
    OUIMouseWheel() = default;

    BOOL m_handling = FALSE;
};
