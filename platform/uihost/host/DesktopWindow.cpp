// The desktop window measured by the system metrics, so it follows the screens as they change.
#include "platform/uihost/host/DesktopWindow.h"

#include "platform/ui/DesktopWindow.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

RECT VirtualScreenRect()
{
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

} // namespace

HWND GetDesktopWindow() { return MakeDesktopWindow(&VirtualScreenRect); }
