#pragma once
// OUIHyperlinkCtrl: a button that shows its text as a link in the link colour, with the hand
// cursor, and opens its address with the desktop's opener when clicked. The parent still gets
// BN_CLICKED.
#include "platform/uihost/controls/Controls.h"

class OUIHyperlinkCtrl : public CButton {
public:
    // Link style bits.
    enum : DWORD { LinkStyleUnderline = 0x80 };

    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetURL(LPCTSTR url) { m_url = url; }
    CString GetURL() const { return m_url; }
    void ModifyLinkStyle(DWORD remove, DWORD add, BOOL redraw = TRUE);
    DWORD GetLinkStyle() const { return m_linkStyle; }

    // The colour of link text.
    static COLORREF GetLinkColour();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    BOOL OnClicked();
    DECLARE_MESSAGE_MAP()

private:
    CString m_url;
    DWORD m_linkStyle = 0;
};
