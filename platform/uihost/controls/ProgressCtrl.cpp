/*
 * Turns the calls on a progress bar object into messages to its window, which holds the range and
 * position, so nothing is cached here and the window must exist before a range or position is set
 * or read.
 */
#include "platform/uihost/controls/ProgressCtrl.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, u"msctls_progress32", u"", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    ::SendMessage(m_hWnd, PBM_SETRANGE32, static_cast<WPARAM>(nLower), static_cast<LPARAM>(nUpper));
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    // TRUE asks for the lower limit, FALSE for the upper.
    nLower = static_cast<int>(::SendMessage(m_hWnd, PBM_GETRANGE, TRUE, 0));
    nUpper = static_cast<int>(::SendMessage(m_hWnd, PBM_GETRANGE, FALSE, 0));
}

int CProgressCtrl::SetPos(int nPos)
{
    return static_cast<int>(::SendMessage(m_hWnd, PBM_SETPOS, static_cast<WPARAM>(nPos), 0));
}

int CProgressCtrl::GetPos() const
{
    return static_cast<int>(::SendMessage(m_hWnd, PBM_GETPOS, 0, 0));
}
