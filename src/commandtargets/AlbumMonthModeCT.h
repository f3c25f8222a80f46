#pragma once
// AlbumMonthModeCT: the command target of the Month and Year views. It carries the diary and
// event commands of the calendars' context menu, the Events pane's buttons and list, the Diary
// pane's typing (each burst one undo step) and its Cut, Copy and Paste, and keeps both panes on
// the day and the months the view shows.
#include "platform/core/OleDateTime.h"
#include "src/commandtargets/AlbumViewModeCT.h"
#include "src/frame/MonthEventsPane.h"
#include "src/tags/CmdAlbumEvent.h"

class AlbumItemDiaryDlg;
class CCmdUI;
class Cmd;
class CurrentUser;
class MonthMode;
class RichEditCtrl;

class AlbumMonthModeCT : public AlbumViewModeCT {
    DECLARE_DYNAMIC(AlbumMonthModeCT)
public:
    static constexpr UINT DiaryPaneId = 360;
    static constexpr UINT EventsPaneId = 361;
    static constexpr UINT DiaryTextControl = 1000;
    static constexpr UINT EventsListControl = 1001;
    static constexpr UINT EN_DIARYEDITSTART = 0x503;
    static constexpr UINT EN_DIARYEDITSETTLE = 0x502;
    static constexpr UINT LBN_ACTIVATEEVENT = 0x504;
    static constexpr UINT NewEventButton = 1035;
    static constexpr UINT EditEventButton = 1036;
    static constexpr UINT DeleteEventButton = 1037;
    static constexpr UINT EditHolidaysButton = 613;

    explicit AlbumMonthModeCT(MonthMode* mode);
    static OUICmdTarget* Make(AlbumViewMode* mode);

    int OnHint(Hint* hint) override;

    MonthMode* GetMonthMode() const { return m_monthMode; }

    // The pane refreshes the hints call for.
    void RefreshEventsRange();
    void RefreshEventsDate();
    void RefreshDiaryDate();

protected:
    // The column's panes; null (and nothing to expand) when the pane is not docked.
    virtual AlbumItemDiaryDlg* GetDiaryDlg();
    virtual MonthEventsPane* GetEventsPane();
    virtual void ExpandPane(UINT paneId);
    // The event dialog, modal, over the values; IDOK when they were accepted.
    virtual int RunEventDialog(AlbumEventValues& values);
    // The holiday dialog, modal, for the month view.
    virtual void RunHolidayDialog();

    void SetDiaryEntry(BOOL mergeable);
    void DeleteDiaryEntry();
    void NewEvent();
    void EditEvent(const MonthEventsEntry* entry);
    void DeleteEvent(const MonthEventsEntry* entry);
    void ShowEventDay();
    void FocusEventsList();

    void OnDiaryEditStart() { SetDiaryEntry(FALSE); }
    void OnDiaryEditSettle() { SetDiaryEntry(TRUE); }
    void OnEventActivate();
    void OnEventSelChange() { ShowEventDay(); }
    void OnDeleteEventButton();
    void OnNewEventButton();
    void OnEditHolidaysButton();
    void OnEditEventButton();
    void OnEditDiary();
    void OnUpdateEnabled(CCmdUI* cmdUI);
    void OnDeleteDiaryEntry() { DeleteDiaryEntry(); }
    void OnUpdateDeleteDiaryEntry(CCmdUI* cmdUI);
    void OnDeleteEvent();
    void OnUpdateDeleteEvent(CCmdUI* cmdUI);
    void OnNewEvent();
    void OnEditHolidays();
    void OnEditEvent();
    void OnUpdateEditEvent(CCmdUI* cmdUI);
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnUpdateCutCopy(CCmdUI* cmdUI);
    void OnUpdatePaste(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    static CurrentUser* User();
    static COleDateTime CurrentDate();
    static void RunUndoable(Cmd* command);
    RichEditCtrl* DiaryText();
    BOOL SelectedEntry(MonthEventsEntry& entry);

    MonthMode* m_monthMode;
    // The day a burst of typing began on; its settling belongs to that day.
    COleDateTime m_burstDate;
};
