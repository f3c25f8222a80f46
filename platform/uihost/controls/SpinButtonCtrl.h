#pragma once
// CSpinButtonCtrl: the up-down control "msctls_updown32" seen through its messages. A press on
// an arrow first offers the step to the parent (UDN_DELTAPOS, which may refuse it), then moves
// the position, writes it into the buddy when the style asks, and tells the parent with
// WM_VSCROLL; a position set by the program tells nobody.
#include "platform/uihost/controls/CommonControls.h"
#include "platform/uihost/controls/ListControls.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;

    // The 16-bit forms, as the control's first messages have them.
    void SetRange(short nLower, short nUpper);
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void SetRange32(int nLower, int nUpper);
    void GetRange32(int& lower, int& upper) const;
    // The previous position; the new one is kept inside the range.
    int SetPos(int nPos);
    int GetPos() const;
    int SetPos32(int nPos);
    int GetPos32(LPBOOL lpbError = nullptr) const;
    // The previous buddy.
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        ChainControlProcedure(this);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
