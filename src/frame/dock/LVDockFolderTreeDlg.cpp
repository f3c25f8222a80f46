/*
 * Hosts a folder tree in a docking pane and steers the keyboard to it. The tree object lives as
 * long as the dialog, but its window is created in OnInitDialog, so reading the folders and
 * forwarding keys first test the handle. While a folder is being renamed in place, accelerators
 * and key forwarding both stand back.
 */
#include "src/frame/dock/LVDockFolderTreeDlg.h"

#include "platform/ui/MessageQueue.h"
#include "src/frame/trees/FolderTreeCtrl.h"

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
    // TRUE ends the message's handling, so the tree must get the key by SendMessage first. During
    // a rename the key passes on to CDialog instead.
    if (pMsg->message == WM_KEYDOWN && m_tree->GetSafeHwnd() != nullptr && !IsRenaming()) {
        m_tree->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        // The key's character follows, for the tree to find a folder by.
        ::TranslateMessage(pMsg);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

CWnd* LVDockFolderTreeDlg::GetFillControl()
{
    return m_tree.get();
}
