/*
 * Reuses one pop-up for whichever item is asked for: Show stores the index and places the window,
 * and OnPaint fetches that item's state and content from the list at paint time. Create has to
 * come first, because it stores the list pointer, which must stay valid for as long as the pop-up
 * can paint.
 */
#include "src/controls/ListBoxToolTip.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/SystemInfo.h"

LPCTSTR ListBoxToolTip::s_className = nullptr;

BEGIN_MESSAGE_MAP(ListBoxToolTip, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

bool IsOwnerDrawn(const CListBox& list)
{
    return (list.GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

} // namespace

ListBoxToolTip::ListBoxToolTip()
{
    // The class is registered once and its name shared by all instances.
    if (s_className == nullptr)
        s_className = AfxRegisterWndClass(CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW);
}

BOOL ListBoxToolTip::Create(CListBox* list)
{
    m_list = list;
    const DWORD style = IsOwnerDrawn(*list) ? WS_POPUP : WS_POPUP | WS_BORDER;
    return CreateEx(0, s_className, u"", style, CRect(0, 0, 0, 0), list, 0);
}

void ListBoxToolTip::Show(CRect rect, int item)
{
    // Only a change of item asks for a repaint; a repeated call for the same item leaves the
    // picture alone.
    if (item != m_item) {
        m_item = item;
        Invalidate(TRUE);
    }
    CRect now;
    GetWindowRect(&now);
    UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW;
    if (now == rect)
        flags |= SWP_NOMOVE | SWP_NOSIZE;
    SetWindowPos(&wndTopMost, rect.left, rect.top, rect.Width(), rect.Height(), flags);
}

void ListBoxToolTip::Hide()
{
    ShowWindow(SW_HIDE);
}

void ListBoxToolTip::OnPaint()
{
    CPaintDC dc(this);
    const int saved = dc.SaveDC();
    CRect client;
    GetClientRect(&client);
    if (m_list != nullptr && m_list->GetSafeHwnd() != nullptr) {
        // LB_GETSEL answers LB_ERR, which is -1, for an index the list does not have; testing for
        // more than 0 keeps that from counting as selected.
        const bool selected = m_list->SendMessage(LB_GETSEL, static_cast<WPARAM>(m_item)) > 0;
        if (IsOwnerDrawn(*m_list)) {
            DRAWITEMSTRUCT draw;
            draw.CtlType = ODT_LISTBOX;
            draw.CtlID = static_cast<UINT>(m_list->GetDlgCtrlID());
            draw.itemID = static_cast<UINT>(m_item);
            draw.itemAction = ODA_DRAWENTIRE;
            draw.itemState = selected ? ODS_SELECTED : 0;
            // Without LBS_MULTIPLESEL the item gets the focus state every time; with it, only the
            // item at the caret does.
            if ((m_list->GetStyle() & LBS_MULTIPLESEL) == 0 || m_list->GetCaretIndex() == m_item)
                draw.itemState |= ODS_FOCUS;
            draw.hwndItem = m_list->m_hWnd;
            draw.hDC = dc.m_hDC;
            draw.rcItem = client;
            draw.itemData = m_list->GetItemData(m_item);
            // Called directly rather than by message, so the list's own drawing code paints into
            // the pop-up, with the whole client area as the item's rectangle.
            m_list->DrawItem(&draw);
        } else {
            if (HGDIOBJ font = reinterpret_cast<HGDIOBJ>(m_list->SendMessage(WM_GETFONT)))
                dc.SelectObject(font);
            COLORREF background = ::GetSysColor(COLOR_INFOBK);
            if (selected) {
                background = ::GetSysColor(COLOR_HIGHLIGHT);
                dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
            }
            dc.FillSolidRect(&client, background);
            CString text;
            if (m_item >= 0)
                m_list->GetText(m_item, text);
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(1, -1, text);
        }
    }
    // Undoes the font, colours and modes that either branch left in the device context.
    dc.RestoreDC(saved);
}
