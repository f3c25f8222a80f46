/*
 * Embeds a further album view in a dialog and forwards key presses to it. OnInitDialog creates the
 * view and OnDestroy forgets it. Outside that span, or when the view's window could not be
 * created, m_view is null, so users of the view must test it.
 */
#include "src/frame/dock/LVDockModeDlg.h"

#include "src/document/LumivaultDoc.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/LumivaultView.h"

BEGIN_MESSAGE_MAP(LVDockModeDlg, LVDockDialogBase)
ON_WM_DESTROY()
END_MESSAGE_MAP()

LVDockModeDlg::LVDockModeDlg() : LVDockDialogBase(TemplateId) {}

LVDockModeDlg::~LVDockModeDlg() = default;

BOOL LVDockModeDlg::OnInitDialog()
{
    LVDockDialogBase::OnInitDialog();
    SetProgramIcon();
    // The view joins the document before its window is created, so it already has its document
    // while Create runs.
    auto* view = static_cast<LumivaultView*>(RUNTIME_CLASS(LumivaultView)->CreateObject());
    if (g_pAlbumDoc != nullptr)
        g_pAlbumDoc->AddView(view);
    if (view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, this, ViewId))
        m_view = view;
    else
        delete view;
    FillClient(this, m_view);
    return TRUE;
}

void LVDockModeDlg::OnDestroy()
{
    // The view's window goes with the dialog's, and the view with it.
    m_view = nullptr;
    Default();
}

BOOL LVDockModeDlg::IsEditingInPlace() const
{
    // A missing view or a view without a mode counts as not editing, which leaves accelerators
    // enabled.
    AlbumViewMode* mode = m_view != nullptr ? m_view->GetMode() : nullptr;
    return mode != nullptr && mode->GetEditState() != 0 ? TRUE : FALSE;
}

BOOL LVDockModeDlg::AllowAccelerators(MSG*)
{
    return IsEditingInPlace() ? FALSE : TRUE;
}

BOOL LVDockModeDlg::PreTranslateMessage(MSG* pMsg)
{
    if (TranslatePaneAccelerator(pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && m_view != nullptr && m_view->GetSafeHwnd() != nullptr && !IsEditingInPlace()) {
        m_view->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

CWnd* LVDockModeDlg::GetFillControl()
{
    return m_view;
}
