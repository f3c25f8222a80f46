// The menu bar, painted with the drawing layer; its pop-ups are TrackPopupMenu's.
#include "platform/uihost/MenuBar.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/Menu.h"
#include "platform/uihost/QtHost.h"
#include "platform/uihost/SystemInfo.h"

// Shows a menu's top-level items as a row along the top of a frame and opens the pop-up of the one
// that is clicked. ForFrame finds or makes the bar and SetMenu hands it a menu; item texts and
// states are read from that menu whenever they are needed, so the bar keeps no copy to refresh.
// Painting, clicking and pop-up placement share GetItemRect, which keeps the drawn and the
// clickable areas the same. OpenItem sets m_open while a pop-up is showing, and OnPaint highlights
// that item.
IMPLEMENT_DYNAMIC(CMenuBar, CControlBar)

BEGIN_MESSAGE_MAP(CMenuBar, CControlBar)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr int kItemPadding = 16;

CString ItemText(HMENU menu, int index)
{
    CString text;
    if (CMenu* wrapper = CMenu::FromHandle(menu))
        wrapper->GetMenuString(static_cast<UINT>(index), text, MF_BYPOSITION);
    return text;
}

// The text as shown: the mnemonic marker goes, a doubled one stays as itself.
CString VisibleText(const CString& text)
{
    std::u16string shown;
    LPCTSTR p = text;
    for (int i = 0; i < text.GetLength(); ++i) {
        // "&File" comes out as "File". In "A&&B" the first marker is followed by another, so one
        // is skipped below and "A&B" remains. A marker at the very end has nothing to mark and is
        // kept.
        if (p[i] == u'&' && i + 1 < text.GetLength() && p[i + 1] != u'&')
            continue;
        if (p[i] == u'&' && i + 1 < text.GetLength())
            ++i;
        shown += p[i];
    }
    return CString(shown.c_str());
}

} // namespace

CMenuBar* CMenuBar::ForFrame(HWND frame)
{
    if (!IsWindow(frame) || (GetWindowLong(frame, GWL_STYLE) & WS_CHILD) != 0 || GetHostWidget(frame) == nullptr)
        return nullptr;
    // The cast gives nullptr when the child with this id is some other kind of window.
    if (HWND existing = ::GetDlgItem(frame, AFX_IDW_MENUBAR))
        return dynamic_cast<CMenuBar*>(CWnd::FromHandlePermanent(existing));
    auto* bar = new CMenuBar;
    if (!bar->CreateBar(CWnd::FromHandle(frame), WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR)) {
        delete bar;
        return nullptr;
    }
    return bar;
}

void CMenuBar::SetMenu(HMENU menu)
{
    m_hMenu = menu;
    Invalidate();
}

int CMenuBar::GetItemCount() const
{
    // The count is -1 for an invalid menu, which would otherwise reach callers as a negative
    // number of items.
    return std::max(::GetMenuItemCount(m_hMenu), 0);
}

int CMenuBar::GetBarHeight() const
{
    return GetSystemMetrics(SM_CYMENU);
}

void CMenuBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    *lpRect = RECT{0, 0, 0, 0};
    int x = 2;
    for (int i = 0; i < GetItemCount(); ++i) {
        // With texts 30 and 40 wide, the items span 2 to 48 and 48 to 104.
        const int width = MeasureBarText(VisibleText(ItemText(m_hMenu, i))).cx + kItemPadding;
        if (i == nIndex) {
            *lpRect = RECT{x, 0, x + width, GetBarHeight()};
            return;
        }
        x += width;
    }
}

void CMenuBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    FillRect(dc.m_hDC, &client, GetSysColorBrush(COLOR_MENUBAR));
    HGDIOBJ old = SelectObject(dc.m_hDC, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc.m_hDC, TRANSPARENT);
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT rect;
        GetItemRect(i, &rect);
        if (i == m_open)
            FillRect(dc.m_hDC, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        const UINT state = ::GetMenuState(m_hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        const bool disabled = (state & (MF_GRAYED | MF_DISABLED)) != 0;
        SetTextColor(dc.m_hDC, GetSysColor(i == m_open ? COLOR_HIGHLIGHTTEXT : disabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        const CString text = ItemText(m_hMenu, i);
        DrawText(dc.m_hDC, text, text.GetLength(), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc.m_hDC, old);
}

void CMenuBar::OnLButtonDown(UINT, CPoint point)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT rect;
        GetItemRect(i, &rect);
        // Items are as tall as the bar, so the horizontal position alone decides.
        if (point.x >= rect.left && point.x < rect.right) {
            OpenItem(i);
            return;
        }
    }
}

void CMenuBar::OpenItem(int nIndex)
{
    const UINT state = ::GetMenuState(m_hMenu, static_cast<UINT>(nIndex), MF_BYPOSITION);
    CWnd* frame = GetParent();
    if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) != 0 || frame == nullptr)
        return;
    HMENU popup = ::GetSubMenu(m_hMenu, nIndex);
    // An item without a pop-up is a command itself; it is posted, so its handler runs after the
    // click has been dealt with.
    if (popup == nullptr) {
        frame->PostMessage(WM_COMMAND, MAKEWPARAM(::GetMenuItemID(m_hMenu, nIndex), 0), 0);
        return;
    }
    RECT rect;
    GetItemRect(nIndex, &rect);
    POINT below{rect.left, rect.bottom};
    ClientToScreen(&below);
    m_open = nIndex;
    Invalidate();
    // Paints the highlight now, because TrackPopupMenu returns only once the pop-up has closed.
    UpdateWindow();
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN, below.x, below.y, 0, frame->m_hWnd, nullptr);
    m_open = -1;
    Invalidate();
}
