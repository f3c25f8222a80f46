/*
 * Creates a dialog inside a pane and keeps one control stretched over it. Sizing, erasing and the
 * default context menu ask GetFillControl, and do nothing extra when it answers null. Construction
 * makes no window, so CreateInPane has to follow. Accelerators are translated against the main
 * frame's window, after AllowAccelerators has had the chance to refuse the message.
 */
#include "src/frame/dock/LVDockDialogBase.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Icons.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/menus/Accelerators.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"

BEGIN_MESSAGE_MAP(LVDockDialogBase, OUIDialog)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

LVDockDialogBase::LVDockDialogBase(UINT templateId) : OUIDialog(templateId), m_templateId(templateId)
{
    m_accelerators = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(AcceleratorTableId));
}

LVDockDialogBase::~LVDockDialogBase()
{
    // The object owns the table; copying is deleted, so no second object destroys the same handle.
    if (m_accelerators != nullptr)
        ::DestroyAcceleratorTable(m_accelerators);
}

BOOL LVDockDialogBase::CreateInPane(CWnd* pane)
{
    // A dialog that already has a window is refused, since one object can hold only one window.
    if (pane == nullptr || pane->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    return Create(m_templateId, pane);
}

BOOL LVDockDialogBase::AllowAccelerators(MSG*)
{
    return TRUE;
}

BOOL LVDockDialogBase::TranslatePaneAccelerator(MSG* pMsg)
{
    if (pMsg == nullptr || m_accelerators == nullptr || !AllowAccelerators(pMsg))
        return FALSE;
    MainFrame* frame = MainFrame::GetMainFrame();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return FALSE;
    // The frame's handle makes the resulting WM_COMMAND go to the frame, not to the dialog. After
    // TRUE the message must not be dispatched again.
    return ::TranslateAccelerator(frame->m_hWnd, m_accelerators, pMsg) != 0 ? TRUE : FALSE;
}

void LVDockDialogBase::DoUpdateCmdUI(BOOL) {}

void LVDockDialogBase::LoadPaneContents(int) {}

BOOL LVDockDialogBase::SendContextMenuIfUnderCursor(CWnd* control)
{
    if (control == nullptr || control->GetSafeHwnd() == nullptr)
        return FALSE;
    POINT cursor{0, 0};
    if (!::GetCursorPos(&cursor))
        return FALSE;
    // The hit test needs client coordinates but WM_CONTEXTMENU carries screen ones, so both are
    // kept. With the client origin at (600, 300), a cursor at (640, 400) tests as (40, 100).
    POINT local = cursor;
    control->ScreenToClient(&local);
    CRect client;
    control->GetClientRect(&client);
    if (!client.PtInRect(local))
        return FALSE;
    control->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->m_hWnd), MAKELPARAM(cursor.x, cursor.y));
    return TRUE;
}

BOOL LVDockDialogBase::OnPaneContextMenu(CWnd*, CPoint)
{
    return SendContextMenuIfUnderCursor(GetFillControl());
}

BOOL LVDockDialogBase::OnInitDialog()
{
    ResourceHandleScope resources;
    return OUIDialog::OnInitDialog();
}

// MFC's own OnOK and OnCancel call EndDialog, which hides a modeless dialog without destroying it.
void LVDockDialogBase::OnOK() {}

void LVDockDialogBase::OnCancel() {}

void LVDockDialogBase::OnSize(UINT, int, int)
{
    Default();
    FillClient(this, GetFillControl());
}

BOOL LVDockDialogBase::OnEraseBkgnd(CDC* pDC)
{
    // The clipping must be set before the base erases through the same device context.
    ExcludeFromErase(pDC, GetFillControl());
    return OCBaseDialog::OnEraseBkgnd(pDC);
}

void LVDockDialogBase::FillClient(CWnd* dialog, CWnd* control)
{
    if (dialog == nullptr || control == nullptr || dialog->GetSafeHwnd() == nullptr || control->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    dialog->GetClientRect(&client);
    control->MoveWindow(&client, TRUE);
}

void LVDockDialogBase::ExcludeFromErase(CDC* dc, CWnd* control)
{
    // A hidden control is not excluded, so its area is still erased.
    if (dc == nullptr || control == nullptr || control->GetSafeHwnd() == nullptr || !control->IsWindowVisible())
        return;
    CRect rect;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    dc->ExcludeClipRect(&rect);
}

void LVDockDialogBase::SetProgramIcon()
{
    // Icons from LoadIcon are shared and need no destroying.
    if (HICON icon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME))) {
        SetIcon(icon, FALSE);
        SetIcon(icon, TRUE);
    }
}
