#include "outside/burn/InplaceTextEditHook.h"

#include "platform/core/Threads.h"
#include "platform/ui/MousePress.h"
#include "platform/ui/Resources.h"

InplaceTextEditHook::InplaceTextEditHook() : m_previous(s_active)
{
    s_active = this;
    m_hook = SetWindowsHookEx(WH_GETMESSAGE, &GetMsgProc, AfxGetInstanceHandle(), GetCurrentThreadId());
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
