#include "src/actions/upload/CWebBrowser2.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/host/Shell.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"

BEGIN_MESSAGE_MAP(CWebBrowser2, CWnd)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr int Margin = 12;
constexpr int LineHeight = 20;
constexpr UINT NoticeId = 1078;

} // namespace

BOOL CWebBrowser2::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(nullptr, windowName, style, rect, parent, id))
        return FALSE;
    const RECT line{0, 0, 10, LineHeight};
    m_notice.Create(GetNoticeText(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, line, this, NoticeId);
    m_link.Create(u"", WS_CHILD | BS_OWNERDRAW, line, this, LinkId);
    // The dialog's own font, so the text reads like the buttons below it.
    if (parent != nullptr)
        if (const LRESULT font = parent->SendMessage(WM_GETFONT))
            for (CWnd* child : {static_cast<CWnd*>(&m_notice), static_cast<CWnd*>(&m_link)})
                child->SendMessage(WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    Layout();
    return TRUE;
}

CString CWebBrowser2::GetNoticeText() const
{
    CString text;
    text.LoadString(IDS_LOGIN_PAGE_IN_BROWSER);
    return text;
}

BOOL CWebBrowser2::Navigate(const CString& url)
{
    m_url = url;
    if (m_link.m_hWnd) {
        m_link.SetURL(url);
        m_link.SetWindowText(url);
        m_link.ShowWindow(SW_SHOW);
    }
    return OpenDesktopUrl(url);
}

BOOL CWebBrowser2::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CWebBrowser2::OnSize(UINT, int, int)
{
    Layout();
}

void CWebBrowser2::Layout()
{
    if (!m_notice.m_hWnd || !m_link.m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = std::max(10, client.Width() - 2 * Margin);
    m_notice.MoveWindow(Margin, Margin, width, 2 * LineHeight);
    m_link.MoveWindow(Margin, Margin + 2 * LineHeight + Margin / 2, width, LineHeight);
}
