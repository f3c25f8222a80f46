#pragma once
// One pointer or key message to a studio view, as the window system delivers it: posted through
// the input queue with its screen point and the button's state, then the messages pumped.
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "tests/platform/uihost/QtApplication.h"

namespace ViewInput {

inline void Send(HWND hwnd, UINT message, CPoint client, WPARAM flags = 0, WPARAM key = 0)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    const bool keyMessage = message == WM_KEYDOWN || message == WM_KEYUP;
    msg.wParam = keyMessage ? key : flags;
    msg.lParam = keyMessage ? 1 : MAKELPARAM(client.x, client.y);
    POINT screen = client;
    ::ClientToScreen(hwnd, &screen);
    msg.pt = screen;
    if (message == WM_LBUTTONDOWN)
        SetKeyDown(VK_LBUTTON, true);
    if (message == WM_LBUTTONUP)
        SetKeyDown(VK_LBUTTON, false);
    PostInputMessage(msg);
    TestSupport::PumpMessages();
}

} // namespace ViewInput
