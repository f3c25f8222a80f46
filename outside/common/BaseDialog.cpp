/*
 * Paints the dialog face and picks control colours from the system palette; a subclass calls
 * ExcludeChildren on the context before the erase, because OnEraseBkgnd fills just the clip box.
 */
#include "outside/common/BaseDialog.h"

#include "platform/uihost/host/SystemInfo.h"

BEGIN_MESSAGE_MAP(OCBaseDialog, CDialog)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BOOL OCBaseDialog::OnEraseBkgnd(CDC* dc)
{
    CRect box;
    dc->GetClipBox(&box);
    dc->FillRect(&box, CBrush::FromHandle(GetSysColorBrush(COLOR_3DFACE)));
    return TRUE;
}

void OCBaseDialog::ExcludeChildren(CDC* dc, std::span<const UINT> childIds) const
{
    for (UINT id : childIds) {
        CWnd* child = GetDlgItem(static_cast<int>(id));
        if (child == nullptr)
            continue;
        CRect rect;
        child->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while the clip region is in the dialog's
        // client coordinates.
        ScreenToClient(&rect);
        if (!rect.IsRectEmpty())
            dc->ExcludeClipRect(&rect);
    }
}

HBRUSH OCBaseDialog::OnCtlColor(CDC* dc, CWnd*, UINT kind)
{
    const int colour = kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX ? COLOR_WINDOW : COLOR_3DFACE;
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc->SetBkColor(GetSysColor(colour));
    // System colour brushes belong to the system, so no caller may delete this one.
    return GetSysColorBrush(colour);
}
