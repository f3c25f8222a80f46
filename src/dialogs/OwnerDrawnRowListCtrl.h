#pragma once
// OwnerDrawnRowListCtrl: the base of the owner-drawn report lists whose rows are composed in a
// back buffer of their own: the row height from the list's font, the measuring message, and the
// painting of the composed row.
#include "outside/kernel/RefCount.h"
#include "platform/uihost/controls/ListCtrl.h"

class LtUserMemBitmap;

class OwnerDrawnRowListCtrl : public CListCtrl {
public:
    // A row is the font's line height and extraRowHeight pixels.
    explicit OwnerDrawnRowListCtrl(int extraRowHeight) : m_extraRowHeight(extraRowHeight) {}

    void MeasureItem(LPMEASUREITEMSTRUCT measure);
    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The row as DrawItem paints it, a 24-bit picture of the row's size; null when it cannot be
    // made.
    virtual Kernel::CPtr<LtUserMemBitmap> ComposeRow(int row, const CRect& rowRect, UINT state) = 0;
    int GetTextHeight() const { return m_textHeight; }

protected:
    // GetSysColor; tests give colours of their own.
    virtual COLORREF GetSystemColour(int index) const;
    // The list holds the keyboard focus.
    virtual BOOL HasKeyboardFocus() const;
    static HGDIOBJ ListFont(HWND list);

    int m_textHeight = 0;

private:
    int m_extraRowHeight;
};
