#pragma once
// AlbumItemEventsDlg: the Events pane's dialog, the list of the events of the days the Month
// view shows above a bar of four picture buttons (New Event, Edit Holidays, Edit Event, Delete
// Event). It does not change the album itself: its buttons and the list's notifications go to
// the observers of the month view's command group, whose target acts on them.
#include <memory>

#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/frame/events/AlbumItemEventsListCtrl.h"

class ThemeBtnBarWnd;

class AlbumItemEventsDlg : public OUIDialog, public OUIBroadcast {
public:
    static constexpr UINT IDD = IDD_ALBUM_ITEM_EVENTS;
    static constexpr int BarHeight = 30;
    static constexpr int ButtonPitch = 30;

    // Joins the month view's command group of the manager, by default the main frame's.
    explicit AlbumItemEventsDlg(OUICmdGrpMgr* groups = nullptr);
    ~AlbumItemEventsDlg() override;

    void SetDateRange(const COleDateTime& first, const COleDateTime& last);
    void SelectDate(const COleDateTime& day);
    // New Event and Edit Holidays always; Edit Event for a selected event the user made; Delete
    // Event for any selected line.
    void UpdateButtons();

    AlbumItemEventsListCtrl& GetList() { return m_list; }
    // The item of the list's selection; null without one.
    AlbumItemEventsListCtrlItem* GetSelectedItem();
    ThemeBtnBarWnd* GetButtonBar() const { return m_bar.get(); }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    // Enter and Escape in the list must not end the pane's only dialog.
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnListSelChange();
    DECLARE_MESSAGE_MAP()

private:
    void RepositionControls();

    AlbumItemEventsListCtrl m_list;
    std::unique_ptr<ThemeBtnBarWnd> m_bar;
    OUICmdGrpMgr* m_groups = nullptr;
};
