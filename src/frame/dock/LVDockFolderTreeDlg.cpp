#include "src/frame/dock/LVDockFolderTreeDlg.h"

#include "platform/gdi/DC.h"
#include "src/frame/trees/FolderTreeCtrl.h"

BEGIN_MESSAGE_MAP(LVDockFolderTreeDlg, LVDockDialogBase)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

LVDockFolderTreeDlg::LVDockFolderTreeDlg() : LVDockDialogBase(TemplateId), m_tree(std::make_unique<FolderTreeCtrl>()) {}

LVDockFolderTreeDlg::~LVDockFolderTreeDlg()
{
    if (m_tree && m_tree->GetSafeHwnd() != nullptr)
        m_tree->DestroyWindow();
}

BOOL LVDockFolderTreeDlg::OnInitDialog()
{
    LVDockDialogBase::OnInitDialog();
    SetProgramIcon();
    m_tree->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, this, TreeId);
    FillClient(this, m_tree.get());
    return TRUE;
}

void LVDockFolderTreeDlg::LoadPaneContents(int)
{
    if (m_tree->GetSafeHwnd() != nullptr)
        m_tree->PopulateFromFolderMode();
}

BOOL LVDockFolderTreeDlg::IsRenaming() const
{
    return m_tree->GetRenameEdit() != nullptr ? TRUE : FALSE;
}

BOOL LVDockFolderTreeDlg::AllowAccelerators(MSG*)
{
    return IsRenaming() ? FALSE : TRUE;
}

BOOL LVDockFolderTreeDlg::PreTranslateMessage(MSG* pMsg)
{
    if (TranslatePaneAccelerator(pMsg))
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && m_tree->GetSafeHwnd() != nullptr && !IsRenaming()) {
        m_tree->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL LVDockFolderTreeDlg::OnPaneContextMenu(CWnd*, CPoint)
{
    return SendContextMenuIfUnderCursor(m_tree.get());
}

void LVDockFolderTreeDlg::OnSize(UINT, int, int)
{
    Default();
    FillClient(this, m_tree.get());
}

BOOL LVDockFolderTreeDlg::OnEraseBkgnd(CDC* pDC)
{
    ExcludeFromErase(pDC, m_tree.get());
    return OCBaseDialog::OnEraseBkgnd(pDC);
}
