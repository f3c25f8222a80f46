#include "src/actions/upload/WebLoginDlg.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/upload/ServiceLink.h"
#include "src/controls/AskAgainDlg.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/settings/CurrentUser.h"

BEGIN_MESSAGE_MAP(WebLoginDlg, UploadLoginDlg)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

WebLoginDlg::~WebLoginDlg() = default;

CString WebLoginDlg::GetPlacementName() const
{
    CString name;
    name.LoadString(GetPlacementNameId());
    return name;
}

BOOL WebLoginDlg::OnInitDialog()
{
    UploadLoginDlg::OnInitDialog();
    RestoreWindowPlacementValue(m_hWnd, GetPlacementName());
    m_browser = std::make_unique<CWebBrowser2>();
    m_browser->Create(u"TEST", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 200}, this, BrowserId);
    CString url;
    const BOOL reached = PrepareLoginPage(url);
    // Only the service's own secure page goes to the browser.
    if (reached && ServiceLink::IsOnHost(url, GetLoginHostSetting()))
        m_browser->Navigate(url);
    if (!reached) {
        CString text;
        text.LoadString(GetUnreachableId());
        AfxMessageBox(text, MB_ICONWARNING);
        EndDialog(IDCANCEL);
    }
    Layout();
    return TRUE;
}

void WebLoginDlg::OnCancel()
{
    BOOL warn = m_user.GetCheckURLLoginCancelWarning();
    if (warn) {
        CString caption;
        CString question;
        GetWindowText(caption);
        question.LoadString(IDS_CANCEL_UPLOAD);
        AskAgainDlg ask(this, caption, question, TRUE);
        const INT_PTR answer = ask.DoModalWhileShown(warn);
        m_user.SetCheckURLLoginCancelWarning(warn);
        if (answer != IDOK)
            return;
    }
    UploadLoginDlg::OnCancel();
}

void WebLoginDlg::OnSize(UINT type, int cx, int cy)
{
    UploadLoginDlg::OnSize(type, cx, cy);
    Layout();
}

void WebLoginDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    UploadLoginDlg::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = MinimumWidth;
    info->ptMinTrackSize.y = MinimumHeight;
}

BOOL WebLoginDlg::OnEraseBkgnd(CDC* dc)
{
    // The page's place paints itself; erasing it too would flicker.
    if (m_browser && m_browser->m_hWnd) {
        CRect browser;
        m_browser->GetWindowRect(&browser);
        ScreenToClient(&browser);
        dc->ExcludeClipRect(&browser);
    }
    return UploadLoginDlg::OnEraseBkgnd(dc);
}

void WebLoginDlg::OnDestroy()
{
    SaveWindowPlacementValue(m_hWnd, GetPlacementName());
    UploadLoginDlg::OnDestroy();
}

void WebLoginDlg::Layout()
{
    CWnd* help = GetDlgItem(IDC_UPLOAD_HELP);
    if (help == nullptr || !m_browser || !m_browser->m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    int right = client.right - Gap;
    const int bottom = client.bottom - Gap;
    int top = bottom;
    for (const UINT id : {IDC_UPLOAD_HELP, UINT(IDCANCEL), IDC_UPLOAD_CONTINUE}) {
        CWnd* button = GetDlgItem(id);
        if (button == nullptr)
            continue;
        CRect rect;
        button->GetWindowRect(&rect);
        button->SetWindowPos(nullptr, right - rect.Width(), bottom - rect.Height(), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        right -= rect.Width() + Gap;
        top = bottom - rect.Height();
    }
    m_browser->SetWindowPos(nullptr, client.left, client.top, client.Width(), std::max(0, top - Gap - client.top),
                            SWP_NOZORDER | SWP_NOCOPYBITS | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}
