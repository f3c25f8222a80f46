#pragma once
// LVDockEventsDlg: the Events pane: the events dialog fills it. Keys stay with the events list
// (the main accelerators are not translated here), and the pane's context menu is the events
// dialog's. It answers the calendars' command target for the pane.
#include "src/frame/MonthEventsPane.h"
#include "src/frame/dock/LVDockDialogBase.h"
#include "src/frame/events/AlbumItemEventsDlg.h"

class LVDockEventsDlg : public LVDockDialogBase, public MonthEventsPane {
public:
    static constexpr UINT TemplateId = 825;

    LVDockEventsDlg();
    ~LVDockEventsDlg() override;

    AlbumItemEventsDlg* GetEventsDlg() { return &m_events; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The calendars' shown days and current day.
    void LoadPaneContents(int modeId) override;

    void SetDateRange(const COleDateTime& first, const COleDateTime& last) override;
    void SelectDate(const COleDateTime& date) override;
    void UpdateButtons() override;
    BOOL GetSelectedEntry(MonthEventsEntry& entry) override;
    void FocusList() override;
    void SetHold(BOOL hold) override;

protected:
    CWnd* GetFillControl() override { return &m_events; }

private:
    AlbumItemEventsDlg m_events;
};
