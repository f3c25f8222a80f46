// Owner draw: the parent is asked to measure and draw the items of its owner-drawn controls.
#include "platform/uihost/controls/OwnerDraw.h"

#include <algorithm>

#include "platform/ui/Window.h"

// Fills the whole record from the control's window, so a control passes only what varies from item
// to item. The parent gets the control's own DC and rectangle.
void SendDrawItem(HWND control, UINT type, int item, UINT action, UINT state, HDC dc, const RECT& rect,
                  ULONG_PTR data)
{
    HWND parent = ::GetParent(control);
    if (parent == nullptr)
        return;
    // SendMessage returns only after the parent has handled the message, so the record can live on
    // the stack; its address means nothing afterwards.
    DRAWITEMSTRUCT draw;
    draw.CtlType = type;
    draw.CtlID = static_cast<UINT>(::GetDlgCtrlID(control));
    draw.itemID = static_cast<UINT>(item);
    draw.itemAction = action;
    draw.itemState = state;
    draw.hwndItem = control;
    draw.hDC = dc;
    draw.rcItem = rect;
    draw.itemData = data;
    ::SendMessage(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

int SendMeasureItem(HWND control, UINT type, int item, int height, ULONG_PTR data)
{
    MEASUREITEMSTRUCT measure;
    measure.CtlType = type;
    measure.CtlID = static_cast<UINT>(::GetDlgCtrlID(control));
    measure.itemID = static_cast<UINT>(item);
    measure.itemHeight = static_cast<UINT>(height);
    measure.itemData = data;
    RECT client{};
    ::GetClientRect(control, &client);
    // The width is unsigned in the record, so a negative one is raised to 0 before the cast.
    measure.itemWidth = static_cast<UINT>(std::max<LONG>(client.right, 0));
    // Without a parent the starting height stands, and the same range applies to it: 0 becomes 1,
    // 40000 becomes 32767.
    if (HWND parent = ::GetParent(control))
        ::SendMessage(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // A row taller than a screen is an owner's mistake; keep the layout's arithmetic sane.
    return std::clamp(static_cast<int>(std::min<UINT>(measure.itemHeight, 0x7FFF)), 1, 0x7FFF);
}

UINT OwnerDrawState(HWND control, bool selected, bool focused)
{
    UINT state = selected ? ODS_SELECTED : 0;
    if (!::IsWindowEnabled(control))
        state |= ODS_DISABLED;
    // Both conditions count: an item can be the control's focused one while the keyboard is
    // elsewhere.
    if (focused && ::GetFocus() == control)
        state |= ODS_FOCUS;
    return state;
}
