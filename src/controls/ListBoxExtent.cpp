/*
 * Measures every string in the list's font and stores the widest as the scroll extent. The result
 * is a snapshot, so call it again after the strings or the font change.
 */
#include "src/controls/ListBoxExtent.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/controls/ListBox.h"

#include <algorithm>

void FitHorizontalExtent(CListBox& list)
{
    if (list.GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(&list);
    // The font the list paints with: its own, else the one it falls back to.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT));
    HGDIOBJ old = dc.SelectObject(font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    LONG widest = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        widest = std::max(widest, dc.GetTextExtent(text).cx);
    }
    TEXTMETRIC metrics {};
    // Read while the list's font is still selected: a widest string of 200 and an average of 6
    // give 206.
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    list.SetHorizontalExtent(static_cast<int>(widest + metrics.tmAveCharWidth));
}
