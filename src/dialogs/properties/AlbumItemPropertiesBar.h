#pragma once
// AlbumItemPropertiesBar: the main frame's "Photo Information" bar. It holds the properties
// dialog and owns the command target that switches its pages, runs its tag buttons and keeps
// the pages in step with the album.
#include <memory>

#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/ControlBar.h"

class AlbumItemPropertiesDlg;

class AlbumItemPropertiesBar : public OUIControlBar, public OUIBroadcast {
public:
    // Makes the bar's command target; the program installs it at start-up, since the target
    // lives above the dialogs. Without one the bar has no target.
    using TargetMaker = std::unique_ptr<OUICmdTarget> (*)();
    static void SetTargetMaker(TargetMaker maker);
    // Makes a bar for the main frame, which creates its window.
    static OUIControlBar* Make();

    static constexpr CSize FloatingSize{250, 390};

    AlbumItemPropertiesBar();
    ~AlbumItemPropertiesBar() override;

    AlbumItemPropertiesDlg* GetDialog() const { return m_dialog.get(); }
    OUICmdTarget* GetTarget() const { return m_target.get(); }
    void RefreshCurrentPage();

    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;
    void ClientAreaChanged(CRect rect) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    LRESULT OnInitialUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<AlbumItemPropertiesDlg> m_dialog;
    std::unique_ptr<OUICmdTarget> m_target;
};
