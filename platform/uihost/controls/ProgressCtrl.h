/*
 * Declares a progress bar object that keeps no range or position itself: both live in the window
 * that Create makes, and the methods reach them there.
 */
#pragma once
// CProgressCtrl: the program's side of a "msctls_progress32" progress bar.
#include "platform/uihost/controls/CommonControls.h"
#include "platform/uihost/controls/ListControls.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::Create;

    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos);
    int GetPos() const;
};
