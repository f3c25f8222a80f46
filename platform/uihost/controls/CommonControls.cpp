// The common control classes' one registration and their WM_NOTIFY path to the parent.
#include "platform/uihost/controls/CommonControls.h"

#include "platform/gdi/Gdi.h"

#include "platform/uihost/controls/ControlClasses.h"
#include "platform/uihost/controls/ControlState.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

// Registers the window classes behind the common controls and gives those controls shared helpers
// for creation, popups, notification and drawing. Registration runs on the first call and later
// calls skip it; CreateCommonControl triggers it before looking a class up. An object made there,
// or chained by ChainControlProcedure, keeps the class's procedure in m_pfnSuper. Controls report
// through SendNotifyToParent, which hands back the parent's answer.
void RegisterCommonControls()
{
    static const bool registered = [] {
        const struct {
            LPCTSTR name;
            WNDPROC proc;
            UINT style;
        } classes[] = {
            {u"SysTreeView32", GetTreeViewProc(), CS_DBLCLKS},
            {u"SysListView32", GetListViewProc(), CS_DBLCLKS},
            {u"tooltips_class32", GetToolTipProc(), CS_SAVEBITS},
            {u"SysTabControl32", GetTabControlProc(), CS_DBLCLKS},
            {u"ScrollBar", GetScrollBarProc(), CS_DBLCLKS},
            {u"msctls_trackbar32", GetSliderProc(), 0},
            {u"SysDateTimePick32", GetDateTimeProc(), CS_DBLCLKS},
            {u"RichEdit20W", GetRichEditProc(), CS_DBLCLKS},
        };
        for (const auto& c : classes) {
            WNDCLASS wc;
            wc.style = c.style;
            wc.lpfnWndProc = c.proc;
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = c.name;
            RegisterClass(&wc);
        }
        return true;
    }();
    (void)registered;
}

// Fails with FALSE, leaving `self` untouched, when the class is not registered. The class
// procedure is stored before the window is made, so messages sent during creation already find it.
BOOL CreateCommonControl(CWnd* self, LPCTSTR className, LPCTSTR text, DWORD style, DWORD exStyle, const RECT& rect,
                         CWnd* parent, UINT id)
{
    RegisterCommonControls();
    WNDCLASS wc;
    if (!GetClassInfo(nullptr, className, &wc))
        return FALSE;
    self->m_pfnSuper = wc.lpfnWndProc;
    return self->CreateEx(exStyle, className, text, style, rect, parent, id);
}

void ChainControlProcedure(CWnd* self)
{
    // A procedure recorded earlier is kept, so a second call cannot replace it with one installed
    // on the window since.
    if (self->m_pfnSuper == nullptr)
        self->m_pfnSuper = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(self->m_hWnd, GWLP_WNDPROC));
}

HWND CreateDropDownWindow(HWND owner, LPCTSTR className, WNDPROC proc, int width, int height)
{
    WNDCLASS wc;
    // The class is looked up first, so `proc` counts only on the first call for a class name.
    if (!GetClassInfo(nullptr, className, &wc)) {
        wc = WNDCLASS{};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = className;
        RegisterClass(&wc);
    }
    // The popup's top left corner goes to the owner's bottom left corner, in screen coordinates.
    RECT anchor{};
    ::GetWindowRect(owner, &anchor);
    return ::CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, className, u"", WS_POPUP | WS_BORDER, anchor.left, anchor.bottom,
                            width, height, owner, nullptr, nullptr, nullptr);
}

void ShowDropDown(HWND popup)
{
    ::ShowWindow(popup, SW_SHOWNOACTIVATE);
    ::SetCapture(popup);
}

LRESULT SendNotifyToParent(HWND hwnd, UINT code, NMHDR& header)
{
    header.hwndFrom = hwnd;
    header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(hwnd));
    header.code = code;
    HWND parent = ::GetParent(hwnd);
    // GetParent returns the owner for a popup window, so the style test keeps popups from
    // notifying it as if they were children.
    if (parent == nullptr || (ControlStyle(hwnd) & WS_CHILD) == 0)
        return 0;
    return ::SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void FillColour(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawCheckBox(HDC dc, const RECT& cell, bool checked)
{
    const int cy = (cell.top + cell.bottom) / 2;
    // For a cell from 0 to 20, cy is 10 and the box runs from 4 to 17, 13 pixels high.
    const RECT box{cell.left + 1, cy - 6, cell.left + 14, cy + 7};
    FillSysColour(dc, box, COLOR_WINDOW);
    FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    if (!checked)
        return;
    for (int i = 0; i < 7; ++i) {
        const int y = box.top + (i < 2 ? 6 + i : 8 - (i - 2));
        FillSysColour(dc, RECT{box.left + 3 + i, y - 1, box.left + 4 + i, y + 2}, COLOR_WINDOWTEXT);
    }
}

SIZE MeasureControlText(HFONT font, const CString& text)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text, text.GetLength(), &size);
    // The font has to leave the device context before the context is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    return size;
}
