#pragma once
// AlbumItemPropertyTypeDlg: the base of the pages of the item properties bar. A page describes
// the current selection, and does its work only while the bar shows it; otherwise its updates
// blank its fields. Enter and Escape close nothing.
#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/Dialog.h"

class CCmdTarget;

class AlbumItemPropertyTypeDlg : public OUIDialog, public OUIBroadcast {
public:
    explicit AlbumItemPropertyTypeDlg(UINT templateId);
    ~AlbumItemPropertyTypeDlg() override;

    int GetPageId() const { return m_pageId; }
    UINT GetTemplateId() const { return m_templateId; }

    // The page's own buttons reach the observers of the command groups it joined.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The states of the page's own buttons; a page without buttons has nothing to do.
    virtual void UpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler);
    // Reloads the page from the current selection.
    virtual void Refresh() = 0;

    // The properties bar is visible, has its dialog, and this page is the dialog's current one.
    BOOL IsShown() const;

protected:
    void OnOK() override {}
    void OnCancel() override {}

    int m_pageId = 0;

private:
    UINT m_templateId;
};
