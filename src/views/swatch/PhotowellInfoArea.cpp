/*
 * Hosts one dialog in a child window and keeps it at the window's size. The dialog is made while
 * the window is created, by the derived class's CreateDialogObject; the methods that size, show,
 * hide or refresh it do nothing until it has a window.
 */
#include "src/views/swatch/PhotowellInfoArea.h"

#include "platform/gdi/DC.h"
#include "src/views/swatch/PhotowellInfoAreaDlg.h"
#include "src/views/swatch/PhotowellInfoMode.h"

BEGIN_MESSAGE_MAP(PhotowellInfoArea, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

PhotowellInfoArea::~PhotowellInfoArea()
{
    delete m_dialog;
    m_dialog = nullptr;
}

PhotowellInfoMode* PhotowellInfoArea::GetInfoMode()
{
    return GetActiveInfoMode();
}

PhotowellMode* PhotowellInfoArea::GetSwatchMode()
{
    PhotowellInfoMode* mode = GetInfoMode();
    return mode != nullptr ? mode->GetSwatchMode() : nullptr;
}

int PhotowellInfoArea::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    m_dialog = CreateDialogObject();
    // A dialog that cannot be made does not fail the area: the window stays, with a dialog height
    // of 0.
    if (m_dialog == nullptr || !m_dialog->Create(m_dialog->GetTemplateId(), this))
        return 0;
    CRect rect;
    m_dialog->GetWindowRect(&rect);
    // Measured before OnSize stretches the dialog to the area, so GetDialogHeight keeps giving the
    // height it was created with.
    m_dialogHeight = rect.Height();
    return 0;
}

void PhotowellInfoArea::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_dialog != nullptr && m_dialog->GetSafeHwnd() != nullptr)
        m_dialog->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOCOPYBITS | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

void PhotowellInfoArea::OnPaint()
{
    // Constructed even when OnDraw paints nothing: it validates the update region, without which
    // WM_PAINT would keep coming.
    CPaintDC paint(this);
    OnDraw(&paint);
}

void PhotowellInfoArea::Hide()
{
    if (m_dialog != nullptr && m_dialog->GetSafeHwnd() != nullptr)
        m_dialog->ShowWindow(SW_HIDE);
}

void PhotowellInfoArea::Show()
{
    // A dialog already visible is not refreshed here; that takes a call to Refresh.
    if (m_dialog == nullptr || m_dialog->GetSafeHwnd() == nullptr || m_dialog->IsWindowVisible())
        return;
    // Updated while still hidden, so that old content does not appear first.
    Refresh();
    m_dialog->ShowWindow(SW_SHOWNA);
}

void PhotowellInfoArea::Refresh()
{
    if (m_dialog != nullptr && m_dialog->GetSafeHwnd() != nullptr)
        m_dialog->UpdateAll();
}

PhotowellInfoAreaDlg* TagSearchInfoArea::CreateDialogObject()
{
    return new TagSearchInfoAreaDlg(this);
}

PhotowellInfoAreaDlg* ImportInfoArea::CreateDialogObject()
{
    return new ImportInfoAreaDlg(this);
}
