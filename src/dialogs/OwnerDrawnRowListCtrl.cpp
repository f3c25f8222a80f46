/*
 * Measures and paints the rows of an owner-drawn list. The row height comes from the list's font
 * when the measuring message arrives, and each paint asks the derived class for a finished picture
 * of the row and copies it over in one step, which avoids flicker.
 */
#include "src/dialogs/OwnerDrawnRowListCtrl.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/imaging/LtUserMemBitmap.h"

HGDIOBJ OwnerDrawnRowListCtrl::ListFont(HWND list)
{
    return list != nullptr ? reinterpret_cast<HGDIOBJ>(::SendMessage(list, WM_GETFONT, 0, 0)) : nullptr;
}

COLORREF OwnerDrawnRowListCtrl::GetSystemColour(int index) const
{
    return ::GetSysColor(index);
}

BOOL OwnerDrawnRowListCtrl::HasKeyboardFocus() const
{
    return m_hWnd != nullptr && ::GetFocus() == m_hWnd ? TRUE : FALSE;
}

BOOL OwnerDrawnRowListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        if (pResult != nullptr)
            *pResult = TRUE;
        return TRUE;
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void OwnerDrawnRowListCtrl::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    CClientDC dc(this);
    HGDIOBJ font = ListFont(m_hWnd);
    // A fresh DC carries the system font, so the list's own must be selected before measuring.
    HGDIOBJ previous = font != nullptr ? ::SelectObject(dc.m_hDC, font) : nullptr;
    TEXTMETRIC metrics{};
    ::GetTextMetrics(dc.m_hDC, &metrics);
    if (previous != nullptr)
        ::SelectObject(dc.m_hDC, previous);
    // A font 16 high with no external leading gives 17; with 4 extra pixels the row is 21 high.
    m_textHeight = metrics.tmHeight + metrics.tmExternalLeading + 1;
    if (measure != nullptr)
        measure->itemHeight = static_cast<UINT>(m_textHeight + m_extraRowHeight);
}

void OwnerDrawnRowListCtrl::DrawItem(LPDRAWITEMSTRUCT draw)
{
    if (draw == nullptr || draw->hDC == nullptr)
        return;
    const CRect rowRect(draw->rcItem);
    Kernel::CPtr<LtUserMemBitmap> buffer = ComposeRow(static_cast<int>(draw->itemID), rowRect, draw->itemState);
    if (!buffer)
        return;
    // The buffer holds just this row, so the source starts at 0,0 while the target is the row's
    // place in the list.
    const RECT source{0, 0, rowRect.Width(), rowRect.Height()};
    buffer->Paint(draw->hDC, &source, nullptr, &draw->rcItem, nullptr, SRCCOPY);
}
