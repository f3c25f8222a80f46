#pragma once
// Input and steps for tests that run inside a window's own message loop (a modal dialog, a
// tracked flyout): input is queued as the display side queues it, and a step runs when its
// posted message comes, in order with that input.
#include <functional>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Wnd.h"

namespace TestSupport {

// The message with its screen point, the point given in the window's client terms.
inline void PostClientInput(HWND hwnd, UINT message, WPARAM wParam, CPoint client)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = MAKELPARAM(client.x, client.y);
    POINT screen = client;
    ::ClientToScreen(hwnd, &screen);
    msg.pt = screen;
    PostInputMessage(msg);
}

// A hidden window that runs the step once its posted message comes.
class PostedStep : public CWnd {
public:
    explicit PostedStep(std::function<void()> step) : m_step(std::move(step))
    {
        CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
        PostMessage(kStepMessage);
    }
    ~PostedStep() override { DestroyWindow(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kStepMessage) {
            m_step();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    static constexpr UINT kStepMessage = WM_APP + 7;
    std::function<void()> m_step;
};

} // namespace TestSupport
