/*
 * Drives an up-down control by turning calls into UDM_ messages. Range, position and buddy are
 * held by the window and not by the object, so m_hWnd has to be attached, by Create or otherwise,
 * before the rest is used. The older calls pack 16-bit values into words, the ones ending in 32
 * pass them whole.
 */
#include "platform/uihost/controls/SpinButtonCtrl.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, u"msctls_updown32", u"", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID);
}

// The upper end travels in the low word and the lower end in the high word; GetRange unpacks them
// in the same order.
void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    ::SendMessage(m_hWnd, UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
}

DWORD CSpinButtonCtrl::GetRange() const { return static_cast<DWORD>(::SendMessage(m_hWnd, UDM_GETRANGE, 0, 0)); }

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const DWORD range = GetRange();
    // The cast to short brings back the sign: 0xFFFB is -5.
    lower = static_cast<short>(HIWORD(range));
    upper = static_cast<short>(LOWORD(range));
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    ::SendMessage(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    ::SendMessage(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    // The answer's low word is the previous position, again signed.
    return static_cast<short>(LOWORD(::SendMessage(m_hWnd, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(nPos), 0))));
}

int CSpinButtonCtrl::GetPos() const { return static_cast<int>(::SendMessage(m_hWnd, UDM_GETPOS, 0, 0)); }

int CSpinButtonCtrl::SetPos32(int nPos) { return static_cast<int>(::SendMessage(m_hWnd, UDM_SETPOS32, 0, nPos)); }

int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const
{
    if (lpbError != nullptr)
        *lpbError = FALSE;
    return static_cast<int>(::SendMessage(m_hWnd, UDM_GETPOS32, 0, 0));
}

// A null pWndBuddy sends a null handle; the result is the buddy from before the call.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    HWND before = reinterpret_cast<HWND>(
        ::SendMessage(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy != nullptr ? pWndBuddy->m_hWnd : nullptr), 0));
    return CWnd::FromHandle(before);
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, UDM_GETBUDDY, 0, 0)));
}
