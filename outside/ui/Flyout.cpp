#include "outside/ui/Flyout.h"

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

} // namespace

void OUIFlyout::TrackFlyout(int x, int y, CWnd* owner)
{
    if (GetSafeHwnd() == nullptr &&
        !CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(CS_SAVEBITS, nullptr, GetSysColorBrush(COLOR_BTNFACE)),
                  u"", WS_POPUP | WS_BORDER, x, y, m_sizeRect.Width(), m_sizeRect.Height(),
                  owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr))
        return;
    SetWindowPos(&wndTopMost, x, y, m_sizeRect.Width(), m_sizeRect.Height(), SWP_SHOWWINDOW);
    m_bTracking = TRUE;
    const HWND self = m_hWnd;
    MSG msg;
    while (m_bTracking && ::IsWindow(self)) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam)); // for the loops outside
            break;
        }
        if ((IsPress(msg.message) && !HoldsScreenPoint(msg.pt)) || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) {
            m_bTracking = FALSE;
            break;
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
    m_bTracking = FALSE;
    if (GetSafeHwnd() != nullptr)
        ::PostMessage(m_hWnd, WM_NULL, 0, 0); // wakes the tracking loop
}

BOOL OUIFlyout::HoldsScreenPoint(POINT point) const
{
    RECT rect{};
    GetWindowRect(&rect);
    return PtInRect(&rect, point);
}
