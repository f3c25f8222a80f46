/*
 * Gives a property sheet a sizing frame, keeps its placement in the user's registry settings and
 * draws its size grip. MakeSheetResizable must run before the sheet is created, because the styles
 * are added in a creation callback; the other functions need the existing window.
 */
#include "src/controls/ResizableSheet.h"

#include "outside/common/AppRegistry.h"
#include "outside/common/Registry.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/controls/FrameControl.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowPlacement.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Pop-up, visible, caption, system menu, sizing frame, 3D look, set font.
constexpr DWORD kResizableSheetStyle = 0x90CC0044;

int ResizableSheetCallback(HWND, UINT message, LPARAM lParam)
{
    // At this message lParam points to the dialog template in memory, so the styles added here are
    // part of the window from its creation.
    if (message == PSCB_PRECREATE && lParam != 0)
        reinterpret_cast<DLGTEMPLATE*>(lParam)->style |= kResizableSheetStyle;
    return 0;
}

OCRegistry* UserRegistry() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot); }

} // namespace

void MakeSheetResizable(CPropertySheet& sheet)
{
    sheet.m_psh.dwFlags |= PSH_USECALLBACK;
    sheet.m_psh.pfnCallback = &ResizableSheetCallback;
}

void RestoreSheetPlacement(CWnd& sheet, const CString& name, CSize smallest)
{
    OCRegistry* registry = UserRegistry();
    std::vector<BYTE> value;
    // The size must match exactly, since the bytes are copied straight into the structure;
    // anything else falls through to the default placement.
    if (registry != nullptr && registry->Get(nullptr, name, value) && value.size() == sizeof(WINDOWPLACEMENT)) {
        WINDOWPLACEMENT placement;
        std::memcpy(&placement, value.data(), sizeof(placement));
        placement.length = sizeof(placement);
        ::SetWindowPlacement(sheet.m_hWnd, &placement);
        return;
    }
    // No placement, or one of another program's making: the smallest size, centred on the screen.
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // A 600 wide sheet on a 1920 wide screen starts at 660. The lower bound of 0 keeps the top
    // left corner visible when the sheet is larger than the screen.
    sheet.MoveWindow(std::max(0, static_cast<int>(screenWidth - smallest.cx) / 2),
                     std::max(0, static_cast<int>(screenHeight - smallest.cy) / 2), smallest.cx, smallest.cy, FALSE);
}

void StoreSheetPlacement(CWnd& sheet, const CString& name)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!::GetWindowPlacement(sheet.m_hWnd, &placement))
        return;
    // Stored unchanged, the minimised state would be handed back to SetWindowPlacement at the next
    // restore.
    if (placement.showCmd == SW_SHOWMINIMIZED)
        placement.showCmd = SW_SHOWMAXIMIZED;
    if (OCRegistry* registry = UserRegistry())
        registry->Set(nullptr, name, reinterpret_cast<const BYTE*>(&placement), sizeof(placement));
}

CRect PaintSizeGrip(CWnd& sheet)
{
    CRect client;
    sheet.GetClientRect(&client);
    CRect grip(client.right - ::GetSystemMetrics(SM_CXHSCROLL), client.bottom - ::GetSystemMetrics(SM_CYVSCROLL),
               client.right, client.bottom);
    CClientDC dc(&sheet);
    ::DrawFrameControl(dc.m_hDC, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    return grip;
}
