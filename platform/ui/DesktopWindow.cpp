// The desktop window's handle: an index no table slot ever has, so no window can take it.
#include "platform/ui/DesktopWindow.h"

#include <atomic>

namespace {

std::atomic<RECT (*)()> g_screen{nullptr};

HWND DesktopHandle()
{
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10010) << 32); // index 0 is no slot
}

} // namespace

HWND MakeDesktopWindow(RECT (*screen)())
{
    if (screen != nullptr)
        g_screen = screen;
    return DesktopHandle();
}

bool DesktopWindowRect(HWND hwnd, RECT* rect)
{
    RECT (*screen)() = g_screen;
    if (hwnd != DesktopHandle() || screen == nullptr)
        return false;
    if (rect != nullptr)
        *rect = screen();
    return true;
}
