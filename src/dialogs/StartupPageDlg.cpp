/*
 * Gives wizard pages a common picture background and routes their OK and Cancel to the parent as
 * button clicks. While m_background is set, it replaces the normal erasing and labels; without it
 * both fall back to OUIDialog.
 */
#include "src/dialogs/StartupPageDlg.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"

BEGIN_MESSAGE_MAP(StartupPageDlg, OUIDialog)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void StartupPageDlg::SetBackground(const LtUserMemBitmapPtr& background)
{
    m_background = background;
    if (GetSafeHwnd())
        Invalidate();
}

void StartupPageDlg::OnOK()
{
    // The base handler is not called, so the page does not close itself and the wizard decides.
    if (CWnd* wizard = GetParent())
        wizard->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void StartupPageDlg::OnCancel()
{
    if (CWnd* wizard = GetParent())
        wizard->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

BOOL StartupPageDlg::OnEraseBkgnd(CDC* dc)
{
    if (!m_background)
        return OUIDialog::OnEraseBkgnd(dc);
    CRect client;
    GetClientRect(&client);
    m_background->Paint(dc->m_hDC, &client, SRCCOPY);
    return TRUE;
}

HBRUSH StartupPageDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    // The hollow brush keeps a label from painting over the picture drawn by OnEraseBkgnd.
    if (m_background && kind == CTLCOLOR_STATIC) {
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return OUIDialog::OnCtlColor(dc, control, kind);
}
