#pragma once
// LVDockTagDlg: the Tags pane: the tag tree below a bar with the Add Tag and Delete Tag buttons,
// whose commands go to the observers of the menu and tool-bar command group.
#include <memory>

#include "outside/ui/CmdGrpMgr.h"
#include "src/frame/dock/LVDockDialogBase.h"

class AlbumItemTagCtrl;
class ThemeBtnBarWnd;

class LVDockTagDlg : public LVDockDialogBase, public OUIBroadcast {
public:
    static constexpr UINT TemplateId = 825;
    static constexpr UINT TreeId = 900;
    static constexpr UINT BarId = 322;
    static constexpr UINT AddTagCommand = 381;
    static constexpr UINT DeleteTagCommand = 382;
    static constexpr int BarHeight = 35;

    LVDockTagDlg();
    ~LVDockTagDlg() override;

    AlbumItemTagCtrl* GetTagCtrl() const { return m_tree.get(); }
    ThemeBtnBarWnd* GetButtonBar() const { return m_bar.get(); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL AllowAccelerators(MSG* pMsg) override;
    BOOL OnPaneContextMenu(CWnd* source, CPoint point) override;
    void DoUpdateCmdUI(BOOL disableIfNoHandler) override;
    // The tree is built from the album's tags; the Album view's rows keep their check column.
    void LoadPaneContents(int modeId) override;

protected:
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void CreateButtonBar();
    void LayoutControls();
    BOOL IsRenaming() const;

    std::unique_ptr<AlbumItemTagCtrl> m_tree;
    std::unique_ptr<ThemeBtnBarWnd> m_bar;
};
