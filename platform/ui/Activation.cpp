// Active and foreground windows, and the messages that tell windows about them.
#include "platform/ui/Activation.h"

#include <atomic>

#include "platform/ui/MessageQueue.h"

namespace {

// Each thread has its own active window, while the foreground window is shared by all threads and
// therefore atomic.
thread_local HWND t_active = nullptr;
std::atomic<HWND> g_foreground{nullptr};

// Climbs from a child to the first window without WS_CHILD; null gives null, and an owned popup
// gives itself, not its owner.
HWND TopLevelOf(HWND hwnd)
{
    while (hwnd != nullptr && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0)
        hwnd = GetParent(hwnd);
    return hwnd;
}

// Packs wParam for WM_ACTIVATE: the low word says how, the high word is 1 for a minimized window,
// which DefActivationProc reads to leave the focus alone.
WPARAM ActivateParam(HWND hwnd, int how)
{
    const BOOL minimized = (GetWindowLong(hwnd, GWL_STYLE) & WS_MINIMIZE) != 0;
    return MAKEWPARAM(how, minimized ? 1 : 0);
}

// Show commands outside this list, such as SW_SHOWNA and SW_SHOWNOACTIVATE, leave the activation
// as it is.
bool ActivatingShow(int command)
{
    switch (command) {
    case SW_SHOWNORMAL:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMAXIMIZED:
    case SW_SHOW:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        return true;
    default:
        return false;
    }
}

// The program's top-level windows of this thread, for WM_ACTIVATEAPP.
void TellApplication(BOOL active, HWND any)
{
    if (any == nullptr || !IsWindow(any))
        return;
    for (HWND top = GetWindow(any, GW_HWNDFIRST); top != nullptr; top = GetWindow(top, GW_HWNDNEXT)) {
        // Windows of other threads are passed over, as their activation is tracked by their own
        // t_active.
        if (GetWindowThreadProcessId(top, nullptr) != GetQueueThreadId())
            continue;
        SendMessage(top, WM_ACTIVATEAPP, active, 0);
    }
}

// Moves this thread's activation to the top-level window of hwnd, or to none when hwnd is null.
// Returns the window that was active before, or null when there was none or the target no longer
// exists.
HWND Activate(HWND hwnd, int how)
{
    HWND top = TopLevelOf(hwnd);
    if (top != nullptr && !IsWindow(top))
        return nullptr;
    HWND old = t_active;
    // A destroyed window counts as none, so it gets no messages and is not returned.
    if (old != nullptr && !IsWindow(old))
        old = t_active = nullptr;
    // Already active: the host is told again, but no window gets a message.
    if (old == top) {
        if (top != nullptr)
            GetWindowHost().WindowActivated(top);
        return old;
    }
    // The old window hears of its loss while t_active still names it.
    if (old != nullptr) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, ActivateParam(old, WA_INACTIVE), reinterpret_cast<LPARAM>(top));
    }
    // Set before the messages to the new window, so a handler that activates the same window again
    // ends in the early return above instead of repeating them.
    t_active = top;
    // Sent only when the thread had no active window; going from window A to window B sends no
    // WM_ACTIVATEAPP.
    if (old == nullptr && top != nullptr)
        TellApplication(TRUE, top);
    if (top == nullptr) {
        TellApplication(FALSE, old);
        HWND expected = old;
        // Clears the foreground only if it is still the old window; another thread may have put
        // its own there.
        g_foreground.compare_exchange_strong(expected, nullptr);
        return old;
    }
    g_foreground = top;
    SendMessage(top, WM_NCACTIVATE, TRUE, 0);
    SendMessage(top, WM_ACTIVATE, ActivateParam(top, how), reinterpret_cast<LPARAM>(old));
    GetWindowHost().WindowActivated(top);
    return old;
}

} // namespace

HWND SetActiveWindow(HWND hwnd)
{
    if (hwnd != nullptr && !IsWindow(hwnd))
        return nullptr;
    return Activate(hwnd, WA_ACTIVE);
}

HWND GetActiveWindow()
{
    if (t_active != nullptr && !IsWindow(t_active))
        t_active = nullptr;
    return t_active;
}

HWND GetForegroundWindow()
{
    // Loaded once, so the handle tested is the handle returned even if another thread changes it
    // in between.
    HWND foreground = g_foreground.load();
    return foreground != nullptr && IsWindow(foreground) ? foreground : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    if (hwnd == nullptr || !IsWindow(hwnd))
        return FALSE;
    // Only the window's own thread can activate it; another thread's request still raises it.
    if (GetWindowThreadProcessId(hwnd, nullptr) != GetQueueThreadId()) {
        GetWindowHost().WindowActivated(TopLevelOf(hwnd));
        return TRUE;
    }
    Activate(hwnd, WA_ACTIVE);
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd)
{
    if (hwnd == nullptr || !IsWindow(hwnd))
        return FALSE;
    // The host raises child windows too; activation below is for top-level windows of this thread.
    GetWindowHost().WindowRaised(hwnd);
    if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) == 0 && GetWindowThreadProcessId(hwnd, nullptr) == GetQueueThreadId())
        Activate(hwnd, WA_ACTIVE);
    return TRUE;
}

void ActivateFromUser(HWND hwnd, int how)
{
    Activate(hwnd, how == WA_CLICKACTIVE ? WA_CLICKACTIVE : WA_ACTIVE);
}

// Returns FALSE when the window's answer says the mouse message is to be eaten. For a child inside
// the active window the question is still asked, but nothing is activated.
BOOL ActivateForMouse(HWND hwnd, UINT mouseMessage, UINT hitTest)
{
    if (hwnd == nullptr || !IsWindow(hwnd) || hwnd == GetActiveWindow())
        return TRUE;
    HWND top = TopLevelOf(hwnd);
    const LRESULT answer =
        SendMessage(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(hitTest, mouseMessage));
    const bool activate = answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT;
    // The state is read afresh because the handler may have activated or destroyed the window
    // itself.
    if (activate && top != GetActiveWindow() && IsWindow(top) &&
        (GetWindowLong(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE) == 0)
        Activate(top, WA_CLICKACTIVE);
    return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT ? FALSE : TRUE;
}

void NoteWindowShown(HWND hwnd, int command, BOOL visible)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if ((style & WS_CHILD) != 0 || GetWindowThreadProcessId(hwnd, nullptr) != GetQueueThreadId())
        return;
    if (visible) {
        if (ActivatingShow(command) && (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE) == 0 &&
            IsWindowEnabled(hwnd))
            Activate(hwnd, WA_ACTIVE);
        return;
    }
    if (hwnd != t_active)
        return;
    // A hidden window passes activation to its owner when that can take it.
    HWND owner = GetWindow(hwnd, GW_OWNER);
    if (owner != nullptr && IsWindowVisible(owner) && IsWindowEnabled(owner))
        Activate(owner, WA_ACTIVE);
    else
        Activate(nullptr, WA_INACTIVE);
}

// Drops the handle without sending messages. Only the calling thread's t_active is cleared, and a
// foreground window other than hwnd stays.
void ForgetActiveWindow(HWND hwnd)
{
    if (t_active == hwnd)
        t_active = nullptr;
    HWND expected = hwnd;
    g_foreground.compare_exchange_strong(expected, nullptr);
}

// TRUE means the message was handled and *result holds the answer; on FALSE *result is untouched.
BOOL DefActivationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_ACTIVATE:
        // An activated window takes the focus unless it already lies within it.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            HWND focus = GetFocus();
            if (focus != hwnd && !IsChild(hwnd, focus))
                SetFocus(hwnd);
        }
        *result = 0;
        return TRUE;
    case WM_NCACTIVATE:
        *result = TRUE;
        return TRUE;
    case WM_MOUSEACTIVATE: {
        // A child lets its parent answer first.
        *result = 0;
        if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0)
            if (HWND parent = GetParent(hwnd))
                *result = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam);
        // Zero is no MA_ code, so it means no parent decided; a parent's MA_NOACTIVATE is passed
        // on unchanged.
        if (*result == 0)
            *result = MA_ACTIVATE;
        return TRUE;
    }
    case WM_ACTIVATEAPP:
        *result = 0;
        return TRUE;
    default:
        return FALSE;
    }
}
