#pragma once
// Owner draw: the records an owner-drawn control sends its parent to have an item measured
// (WM_MEASUREITEM) and drawn (WM_DRAWITEM). The parent's CWnd offers both to the control's own
// object first, so a control class can draw its own items.
#include "platform/ui/Wnd.h"

#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODT_LISTVIEW 102

#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004

#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
#define ODS_HOTLIGHT 0x0040
#define ODS_INACTIVE 0x0080
#define ODS_NOACCEL 0x0100
#define ODS_NOFOCUSRECT 0x0200
#define ODS_COMBOBOXEDIT 0x1000

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem{};
    ULONG_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    ULONG_PTR itemData = 0;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// Asks the parent of `control` to draw one item on `dc`; the record's control fields are filled
// here. Nothing happens without a parent.
void SendDrawItem(HWND control, UINT type, int item, UINT action, UINT state, HDC dc, const RECT& rect,
                  ULONG_PTR data);
// Asks the parent for an item's height, starting from `height`; the parent's answer, at least 1.
int SendMeasureItem(HWND control, UINT type, int item, int height, ULONG_PTR data);
// The owner-draw state bits every control shares: ODS_DISABLED for a disabled window, ODS_FOCUS
// when `focused` and the window has the keyboard focus.
UINT OwnerDrawState(HWND control, bool selected, bool focused);

// For the OnChildNotify of a control class: a draw or measure request that the control's
// message map did not take goes to its DrawItem or MeasureItem.
template <class Control>
BOOL OfferOwnerDraw(Control* control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM)
        control->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    else if constexpr (requires { control->MeasureItem(nullptr); }) {
        if (message != WM_MEASUREITEM)
            return FALSE;
        control->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    } else {
        return FALSE;
    }
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}
