#pragma once
// What the common controls (tree view, list view, tab, date/time picker, scroll bar, slider, rich
// edit, tooltips) share: the WM_NOTIFY codes every one of them sends, custom draw, and how they tell
// their parent.
#include "platform/ui/Wnd.h"

#define NM_FIRST (0U - 0U)
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)

// Custom draw: the parent is asked before the control paints, then before each item when it
// answered CDRF_NOTIFYITEMDRAW.
#define CDDS_PREPAINT 0x00000001
#define CDDS_POSTPAINT 0x00000002
#define CDDS_ITEM 0x00010000
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_ITEMPOSTPAINT (CDDS_ITEM | CDDS_POSTPAINT)
#define CDDS_SUBITEM 0x00020000
#define CDRF_DODEFAULT 0x00000000
#define CDRF_NEWFONT 0x00000002
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_NOTIFYPOSTPAINT 0x00000010
#define CDRF_NOTIFYITEMDRAW 0x00000020
#define CDRF_NOTIFYSUBITEMDRAW 0x00000020
#define CDIS_SELECTED 0x0001
#define CDIS_FOCUS 0x0010
#define CDIS_HOT 0x0040

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    HDC hdc = nullptr;
    RECT rc{};
    DWORD_PTR dwItemSpec = 0;
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

// Image lists are drawn by index; -1 or a missing list draws nothing.
#define I_IMAGENONE (-2)
#define I_IMAGECALLBACK (-1)
#define LPSTR_TEXTCALLBACK (reinterpret_cast<LPTSTR>(static_cast<INT_PTR>(-1)))

// Registers the common control classes once; dialogs do it before making their controls.
void RegisterCommonControls();

// Makes a control of a registered class with `self` attached; the object's default processing
// runs the class's procedure.
BOOL CreateCommonControl(CWnd* self, LPCTSTR className, LPCTSTR text, DWORD style, DWORD exStyle, const RECT& rect,
                         CWnd* parent, UINT id);
// For an object attached to a control made elsewhere (a dialog template, Attach): its default
// processing runs the control's own procedure.
void ChainControlProcedure(CWnd* self);

// A drop-down popup of its own class (registered on first use) under `owner`, owned by it and
// not yet shown; ShowDropDown shows it without activating it and gives it the mouse.
HWND CreateDropDownWindow(HWND owner, LPCTSTR className, WNDPROC proc, int width, int height);
void ShowDropDown(HWND popup);

// Drawing the controls share: a solid fill, a check box centred in `cell`, the size of a text
// in a font (the default GUI font for null).
void FillColour(HDC dc, const RECT& rect, COLORREF colour);
void DrawCheckBox(HDC dc, const RECT& cell, bool checked);
SIZE MeasureControlText(HFONT font, const CString& text);

// Fills the header's sender fields and sends WM_NOTIFY to the parent (reflection first, as the
// parent's CWnd routes it); 0 when there is no parent.
LRESULT SendNotifyToParent(HWND hwnd, UINT code, NMHDR& header);
inline LRESULT SendNotifyToParent(HWND hwnd, UINT code)
{
    NMHDR header;
    return SendNotifyToParent(hwnd, code, header);
}
