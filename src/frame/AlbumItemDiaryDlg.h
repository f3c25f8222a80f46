#pragma once
// The diary editor of the calendars' Diary pane: AlbumItemDiaryDlg (template 184), filled by a
// RichDiaryEditCtrl, shows one day's diary text and reports typing to the month view's command
// target through the main frame's "AppWide Month Mode Command Group", which stores the text as
// undoable diary commands. There is no OK or Cancel: the text is kept as it is typed.
#include "platform/core/OleDateTime.h"
#include "src/frame/RichEditCtrlDlg.h"

// The diary's text control: its commands go to the month view's group first, and a right-click
// shows the "RichDiaryEditCtrl" menu (Cut, Copy, Paste, Delete Diary Entry).
class RichDiaryEditCtrl : public RichEditCtrl, public OUIBroadcast {
    DECLARE_DYNAMIC(RichDiaryEditCtrl)

public:
    RichDiaryEditCtrl();
    ~RichDiaryEditCtrl() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT ShowContextMenu(CWnd* window, int x, int y) override;

private:
    BOOL m_registered = FALSE;
};

class RichDiaryEditCtrlDlg : public RichEditCtrlDlg {
    DECLARE_DYNCREATE(RichDiaryEditCtrlDlg)

public:
    explicit RichDiaryEditCtrlDlg(UINT templateId = 0) : RichEditCtrlDlg(templateId) {}

protected:
    RichEditCtrl* CreateEditCtrl() override { return new RichDiaryEditCtrl; }
};

class AlbumItemDiaryDlg : public RichDiaryEditCtrlDlg {
    DECLARE_DYNCREATE(AlbumItemDiaryDlg)

public:
    static constexpr UINT TemplateId = 184;

    AlbumItemDiaryDlg();
    ~AlbumItemDiaryDlg() override;

    // Loads the album's text of the date's day (empty without one); the load is not typing, but
    // a burst typed before it settles first.
    virtual void ShowEntry(const COleDateTime& date);

private:
    BOOL m_registered = FALSE;
};

// The main frame's command groups as the diary editor joins them; null without a main frame.
OUICmdGrpMgr* DiaryCommandGroups();
