#pragma once
// LVDockFolderTreeDlg: the Folders pane, the folder tree of the Folder view.
#include <memory>

#include "src/frame/dock/LVDockDialogBase.h"

class FolderTreeCtrl;

class LVDockFolderTreeDlg : public LVDockDialogBase {
public:
    static constexpr UINT TemplateId = 1912;
    static constexpr UINT TreeId = 1913;

    LVDockFolderTreeDlg();
    ~LVDockFolderTreeDlg() override;

    FolderTreeCtrl* GetFolderTreeCtrl() const { return m_tree.get(); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL AllowAccelerators(MSG* pMsg) override;
    // The tree is read again from the Folder view's folders.
    void LoadPaneContents(int modeId) override;

protected:
    CWnd* GetFillControl() override;

private:
    BOOL IsRenaming() const;

    std::unique_ptr<FolderTreeCtrl> m_tree;
};
