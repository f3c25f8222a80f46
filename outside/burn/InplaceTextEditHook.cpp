#include "outside/burn/InplaceTextEditHook.h"

#include "platform/core/Threads.h"
#include "platform/ui/Activation.h"
#include "platform/ui/MousePress.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"

// A hidden top-level window: like every top-level window of the program it hears WM_ACTIVATEAPP
// when the program loses the activation.
class InplaceTextEditHook::ActivationWatch : public CWnd {
public:
    explicit ActivationWatch(InplaceTextEditHook* hook) : m_hook(hook)
    {
        CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The activation is still moving while the program's windows are told; the report, which
        // may destroy this window, waits for the loop.
        if (message == WM_ACTIVATEAPP && wParam == FALSE)
            PostMessage(LeftProgram);
        if (message != LeftProgram)
            return CWnd::WindowProc(message, wParam, lParam);
        if (::GetActiveWindow() == nullptr)
            m_hook->OnOtherProgramActivated();
        return 0;
    }

private:
    static constexpr UINT LeftProgram = WM_USER + 1;
    InplaceTextEditHook* m_hook;
};

InplaceTextEditHook::InplaceTextEditHook() : m_previous(s_active)
{
    s_active = this;
    m_hook = SetWindowsHookEx(WH_GETMESSAGE, &GetMsgProc, AfxGetInstanceHandle(), GetCurrentThreadId());
    m_activationWatch = std::make_unique<ActivationWatch>(this);
}

InplaceTextEditHook::~InplaceTextEditHook()
{
    if (m_hook != nullptr)
        UnhookWindowsHookEx(m_hook);
    if (s_active == this)
        s_active = m_previous;
}

LRESULT InplaceTextEditHook::GetMsgProc(int code, WPARAM wParam, LPARAM lParam)
{
    InplaceTextEditHook* hook = s_active;
    const LRESULT result = CallNextHookEx(hook != nullptr ? hook->m_hook : nullptr, code, wParam, lParam);
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code != HC_ACTION || hook == nullptr || msg == nullptr)
        return result;
    if (IsMouseButtonPress(msg->message))
        hook->OnClickAnywhere(msg->pt);
    return result;
}
