#pragma once
// Scroll-bar controls, as the window class "ScrollBar" and CScrollBar. The user's clicks, drags
// and keys send WM_HSCROLL or WM_VSCROLL with the SB_* codes to the parent, which moves the
// position itself; only a dragged thumb follows the mouse on its own.
#include "platform/uihost/controls/CommonControls.h"
#include "platform/uihost/host/ScrollBars.h"

#define SBS_HORZ 0x0000
#define SBS_VERT 0x0001

#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;

    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit();
    void ShowScrollBar(BOOL bShow = TRUE);
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);

    // However the object came to the window, its default processing is the control's own.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        ChainControlProcedure(this);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
