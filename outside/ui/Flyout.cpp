/*
 * Places a pop-up on the monitor nearest the asked point and runs a message loop of its own until
 * the flyout closes. The loop looks at each message before dispatching it, to decide whether it
 * ends tracking, starts a drag on a frame part or is handled normally. The tracking flag is shared
 * with EndFlyout, which clears it and wakes the loop. The window is destroyed on the way out,
 * while the object remains and can track again.
 */
#include "outside/ui/Flyout.h"

#include "outside/ui/Monitors.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

bool IsPress(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN;
}

// The button a press or release message is about: 1 left, 2 right, 3 middle, 0 none.
int ButtonOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN: case WM_NCLBUTTONDOWN: case WM_LBUTTONUP: case WM_NCLBUTTONUP: return 1;
    case WM_RBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_RBUTTONUP: case WM_NCRBUTTONUP: return 2;
    case WM_MBUTTONDOWN: case WM_NCMBUTTONDOWN: case WM_MBUTTONUP: case WM_NCMBUTTONUP: return 3;
    default: return 0;
    }
}

bool IsRelease(UINT message)
{
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP ||
           message == WM_NCLBUTTONUP || message == WM_NCRBUTTONUP || message == WM_NCMBUTTONUP;
}

} // namespace

BEGIN_MESSAGE_MAP(OUIFlyout, CWnd)
ON_MESSAGE(WM_OUI_FLYOUTHITTEST, OnFlyoutHitTest)
END_MESSAGE_MAP()

void OUIFlyout::TrackFlyout(int x, int y, CWnd* owner)
{
    // A button near the screen's edge would put part of the flyout off the screen, where no
    // window manager brings a pop-up back.
    RECT placed{x, y, x + m_sizeRect.Width(), y + m_sizeRect.Height()};
    OUIMoveToMonitor(OUIMonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST), &placed, 0, TRUE);
    x = placed.left;
    y = placed.top;
    // An existing window is reused, and owner then has no effect. If creation fails, the call
    // returns without tracking.
    if (GetSafeHwnd() == nullptr &&
        !CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(CS_SAVEBITS, nullptr, GetSysColorBrush(COLOR_BTNFACE)),
                  u"", WS_POPUP | WS_BORDER, x, y, m_sizeRect.Width(), m_sizeRect.Height(),
                  owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr))
        return;
    SetWindowPos(&wndTopMost, x, y, m_sizeRect.Width(), m_sizeRect.Height(), SWP_SHOWWINDOW);
    m_bTracking = TRUE;
    // Kept apart from m_hWnd because a dispatched message may destroy the window; the loop and the
    // cleanup can then still test the old handle.
    const HWND self = m_hWnd;
    // The button of a press on a frame part that tracks it itself, until its release.
    int frameButton = 0;
    MSG msg;
    while (m_bTracking && ::IsWindow(self)) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam)); // for the loops outside
            break;
        }
        // During a drag the closing tests are skipped. After a left press on a scroll bar
        // frameButton is 1: a right release (2) leaves it, a left release (1) clears it, and both
        // are still dispatched below.
        if (frameButton != 0) {
            if (IsRelease(msg.message) && ButtonOf(msg.message) == frameButton)
                frameButton = 0;
        } else if ((IsPress(msg.message) && !HoldsScreenPoint(msg.pt)) ||
                   (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) {
            // Leaving before the dispatch is what keeps the outside press or Escape from reaching
            // any window.
            m_bTracking = FALSE;
            break;
        } else if (IsPress(msg.message) && !AsksToTrackPress(msg.pt)) {
            frameButton = ButtonOf(msg.message);
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    m_bTracking = FALSE;
    if (::IsWindow(self))
        DestroyWindow();
}

void OUIFlyout::EndFlyout()
{
    // The flag goes first, so the loop finds it cleared when the posted message wakes it; without
    // that message GetMessage could go on waiting.
    m_bTracking = FALSE;
    if (GetSafeHwnd() != nullptr)
        ::PostMessage(m_hWnd, WM_NULL, 0, 0); // wakes the tracking loop
}

BOOL OUIFlyout::HoldsScreenPoint(POINT point) const
{
    RECT rect{};
    GetWindowRect(&rect);
    // PtInRect leaves out the right and bottom edges: with left 100 and right 200, x = 199 is
    // inside and x = 200 is outside.
    return PtInRect(&rect, point);
}

BOOL OUIFlyout::AsksToTrackPress(POINT point)
{
    if (GetSafeHwnd() == nullptr)
        return TRUE;
    // The address of the local point may be passed because SendMessage returns only after the
    // message is handled.
    return SendMessage(WM_OUI_FLYOUTHITTEST, 0, reinterpret_cast<LPARAM>(&point)) != 0 ? TRUE : FALSE;
}
