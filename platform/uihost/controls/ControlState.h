#pragma once
// What every control window of the host keeps beside its handle, and how it tells its parent.
#include <map>
#include <mutex>

#include "platform/ui/Window.h"

// Per-window state of one control class, made on first use and dropped when the window goes.
template <class State>
class ControlStateTable {
public:
    State& Get(HWND hwnd)
    {
        std::lock_guard lock(m_lock);
        return m_states[hwnd];
    }

    void Forget(HWND hwnd)
    {
        std::lock_guard lock(m_lock);
        m_states.erase(hwnd);
    }

private:
    std::mutex m_lock;
    std::map<HWND, State> m_states;
};

inline DWORD ControlStyle(HWND hwnd)
{
    return static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
}

// Controls notify their parent with WM_COMMAND, as child windows do.
inline void NotifyControlParent(HWND hwnd, UINT code)
{
    HWND parent = ::GetParent(hwnd);
    if (parent != nullptr && (ControlStyle(hwnd) & WS_CHILD) != 0)
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// Scroll bars and sliders tell their parent with WM_HSCROLL or WM_VSCROLL, the position in the
// high word.
inline void NotifyScrollParent(HWND hwnd, bool vertical, WORD code, int position)
{
    if (HWND parent = ::GetParent(hwnd))
        ::SendMessage(parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
                      reinterpret_cast<LPARAM>(hwnd));
}
