#pragma once
// CWebBrowser2: the place of the web login dialogs where the service's page belongs. The page opens
// in the desktop's browser; this window says so and keeps its address as a link that opens it again.
#include "platform/ui/Window.h"
#include "platform/uihost/controls/Controls.h"
#include "src/controls/HyperlinkBtn.h"

class CWebBrowser2 : public CWnd {
public:
    static constexpr UINT LinkId = 1079;

    BOOL Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;
    // Hands the address to the desktop's browser and shows it as the link; FALSE when the
    // desktop took nothing.
    BOOL Navigate(const CString& url);
    CString GetLocationURL() const { return m_url; }
    // What the window says, and the link's window (null until created).
    CString GetNoticeText() const;
    CWnd* GetLink() { return m_link.m_hWnd ? &m_link : nullptr; }

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void Layout();

    CStatic m_notice;
    HyperlinkBtn m_link;
    CString m_url;
};
