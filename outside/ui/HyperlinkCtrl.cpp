/*
 * An owner-drawn button painted as a line of link text. Creation forces the owner-draw style, so
 * painting arrives in DrawItem, which reads the text, font and link style afresh each time. The
 * background is filled separately in the erase handler, since the text is drawn transparently. A
 * click opens the stored address, if there is one, and then goes on to the parent.
 */
#include "outside/ui/HyperlinkCtrl.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/Shell.h"
#include "platform/uihost/host/SystemInfo.h"

BEGIN_MESSAGE_MAP(OUIHyperlinkCtrl, CButton)
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

BOOL OUIHyperlinkCtrl::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CButton::Create(text, style | BS_OWNERDRAW, rect, parent, id);
}

void OUIHyperlinkCtrl::ModifyLinkStyle(DWORD remove, DWORD add, BOOL redraw)
{
    // Bits are removed before others are added, so a bit named in both ends up set.
    m_linkStyle = (m_linkStyle & ~remove) | add;
    if (redraw && GetSafeHwnd() != nullptr)
        Invalidate();
}

COLORREF OUIHyperlinkCtrl::GetLinkColour()
{
    return RGB(0, 70, 200);
}

void OUIHyperlinkCtrl::DrawItem(LPDRAWITEMSTRUCT draw)
{
    HDC dc = draw->hDC;
    CString text;
    GetWindowText(text);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    // A control that was never given a font answers WM_GETFONT with null; the stock GUI font is
    // used then. The old font, mode and colour are put back at the end because the DC belongs to
    // the caller.
    HGDIOBJ oldFont = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const bool enabled = (draw->itemState & ODS_DISABLED) == 0;
    const COLORREF colour = enabled ? GetLinkColour() : ::GetSysColor(COLOR_GRAYTEXT);
    const COLORREF oldColour = ::SetTextColor(dc, colour);
    RECT box = draw->rcItem;
    ::DrawText(dc, text, text.GetLength(), &box, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    SIZE size{};
    ::GetTextExtentPoint32(dc, text, text.GetLength(), &size);
    if ((m_linkStyle & LinkStyleUnderline) != 0) {
        // Bottom of the vertically centred text: a box from 0 to 20 with text 16 high gives y =
        // 18, so the one-pixel line fills row 17.
        const int y = (box.top + box.bottom + size.cy) / 2;
        HBRUSH line = ::CreateSolidBrush(colour);
        const RECT underline{box.left, y - 1, std::min<LONG>(box.left + size.cx, box.right), y};
        ::FillRect(dc, &underline, line);
        ::DeleteObject(line);
    }
    if ((draw->itemState & ODS_FOCUS) != 0) {
        // One pixel around the text instead of the whole button: in that same box it runs from 1
        // to 19. The right side is cut off at the box.
        RECT focus{box.left, (box.top + box.bottom - size.cy) / 2 - 1, std::min<LONG>(box.left + size.cx + 1, box.right),
                   (box.top + box.bottom + size.cy) / 2 + 1};
        ::DrawFocusRect(dc, &focus);
    }
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
}

BOOL OUIHyperlinkCtrl::OnEraseBkgnd(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    ::FillRect(dc->m_hDC, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    // TRUE reports the background as erased, so no default erasing follows.
    return TRUE;
}

BOOL OUIHyperlinkCtrl::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    // TRUE ends the cursor handling; otherwise the default could replace the hand.
    return TRUE;
}

BOOL OUIHyperlinkCtrl::OnClicked()
{
    // With no address nothing is opened, and the link acts as a plain button for its parent.
    if (!m_url.IsEmpty())
        ::ShellExecute(m_hWnd, u"open", m_url, nullptr, nullptr, SW_SHOWNORMAL);
    return FALSE; // the parent hears of the click too
}
