#include "src/commandtargets/AlbumMonthModeCT.h"

#include "outside/kernel/RefCount.h"
#include "platform/ole/ClipboardFormats.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"
#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/AlbumItemDiaryDlg.h"
#include "src/frame/MainFrame.h"
#include "src/frame/dock/LVDockDiaryDlg.h"
#include "src/frame/dock/LVDockFarm.h"
#include "src/frame/events/EditHolidayEventDlg.h"
#include "src/frame/events/EventDlg.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/CmdAlbumDiaryEntry.h"
#include "src/views/commands/CmdMonthModeState.h"
#include "src/views/month/MonthMode.h"

IMPLEMENT_DYNAMIC(AlbumMonthModeCT, AlbumViewModeCT)

BEGIN_MESSAGE_MAP(AlbumMonthModeCT, AlbumViewModeCT)
ON_CONTROL(AlbumMonthModeCT::EN_DIARYEDITSTART, AlbumMonthModeCT::DiaryTextControl, OnDiaryEditStart)
ON_CONTROL(AlbumMonthModeCT::EN_DIARYEDITSETTLE, AlbumMonthModeCT::DiaryTextControl, OnDiaryEditSettle)
ON_CONTROL(AlbumMonthModeCT::LBN_ACTIVATEEVENT, AlbumMonthModeCT::EventsListControl, OnEventActivate)
ON_CONTROL(LBN_SELCHANGE, AlbumMonthModeCT::EventsListControl, OnEventSelChange)
ON_COMMAND(AlbumMonthModeCT::DeleteEventButton, OnDeleteEventButton)
ON_COMMAND(AlbumMonthModeCT::NewEventButton, OnNewEventButton)
ON_COMMAND(AlbumMonthModeCT::EditHolidaysButton, OnEditHolidaysButton)
ON_COMMAND(AlbumMonthModeCT::EditEventButton, OnEditEventButton)
ON_COMMAND(ID_DIARY_EDIT, OnEditDiary)
ON_UPDATE_COMMAND_UI(ID_DIARY_EDIT, OnUpdateEnabled)
ON_COMMAND(ID_DIARY_DELETE_ENTRY, OnDeleteDiaryEntry)
ON_UPDATE_COMMAND_UI(ID_DIARY_DELETE_ENTRY, OnUpdateDeleteDiaryEntry)
ON_COMMAND(ID_EVENT_DELETE, OnDeleteEvent)
ON_UPDATE_COMMAND_UI(ID_EVENT_DELETE, OnUpdateDeleteEvent)
ON_COMMAND(ID_EVENT_NEW, OnNewEvent)
ON_UPDATE_COMMAND_UI(ID_EVENT_NEW, OnUpdateEnabled)
ON_COMMAND(ID_HOLIDAYS_EDIT, OnEditHolidays)
ON_UPDATE_COMMAND_UI(ID_HOLIDAYS_EDIT, OnUpdateEnabled)
ON_COMMAND(ID_EVENT_EDIT, OnEditEvent)
ON_UPDATE_COMMAND_UI(ID_EVENT_EDIT, OnUpdateEditEvent)
ON_COMMAND(ID_RICH_EDIT_CUT, OnCut)
ON_UPDATE_COMMAND_UI(ID_RICH_EDIT_CUT, OnUpdateCutCopy)
ON_COMMAND(ID_RICH_EDIT_COPY, OnCopy)
ON_UPDATE_COMMAND_UI(ID_RICH_EDIT_COPY, OnUpdateCutCopy)
ON_COMMAND(ID_RICH_EDIT_PASTE, OnPaste)
ON_UPDATE_COMMAND_UI(ID_RICH_EDIT_PASTE, OnUpdatePaste)
END_MESSAGE_MAP()

namespace {

// The event a new one starts from: the current day, named "Event Name", yearly on its date.
AlbumEventValues NewEventValues(const COleDateTime& date)
{
    AlbumEventValues values;
    values.name = LoadResString(IDS_EVENT_NAME);
    values.date = date;
    values.frequency = 0;
    values.repeat = FALSE;
    values.literal = TRUE;
    values.duration = 0;
    values.forever = FALSE;
    return values;
}

AlbumEventValues ValuesOf(const AlbumEvent& event)
{
    AlbumEventValues values;
    values.name = event.GetName();
    values.date = event.GetDate();
    values.frequency = event.GetFrequency();
    values.repeat = event.GetRepeat();
    values.literal = event.GetLiteral();
    values.duration = event.GetDuration();
    values.forever = event.GetForever();
    return values;
}

bool SameValues(const AlbumEventValues& a, const AlbumEventValues& b)
{
    return a.name == b.name && !(a.date != b.date) && a.frequency == b.frequency && a.repeat == b.repeat &&
           a.literal == b.literal && a.duration == b.duration && a.forever == b.forever;
}

} // namespace

AlbumMonthModeCT::AlbumMonthModeCT(MonthMode* mode) : AlbumViewModeCT(mode), m_monthMode(mode)
{
    m_burstDate.SetStatus(COleDateTime::invalid);
    if (MainFrame* frame = MainFrame::GetMainFrame()) {
        frame->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_APP_WIDE_MONTH_MODE_COMMAND_GROUP), this, 1);
        frame->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), this, 1);
    }
}

OUICmdTarget* AlbumMonthModeCT::Make(AlbumViewMode* mode)
{
    auto* month = dynamic_cast<MonthMode*>(mode);
    return month != nullptr ? new AlbumMonthModeCT(month) : nullptr;
}

CurrentUser* AlbumMonthModeCT::User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : MainFrame::GetAppSeam().GetCurrentUser();
}

COleDateTime AlbumMonthModeCT::CurrentDate()
{
    const CurrentUser* user = User();
    return user != nullptr ? user->GetMonthModeDate() : COleDateTime::GetCurrentTime();
}

void AlbumMonthModeCT::RunUndoable(Cmd* command)
{
    Kernel::CPtr<Cmd> kept = command;
    if (g_pAlbumDoc != nullptr)
        ExecuteCommand(command, *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
}

// Panes, found in the main frame's docking column.

namespace {

LVDockFarm* DockFarm()
{
    MainFrame* frame = MainFrame::GetMainFrame();
    return frame != nullptr ? frame->GetDockFarm() : nullptr;
}

} // namespace

AlbumItemDiaryDlg* AlbumMonthModeCT::GetDiaryDlg()
{
    LVDockFarm* farm = DockFarm();
    auto* pane = farm != nullptr ? farm->GetPaneDialogAs<LVDockDiaryDlg>(DockPaneId::Diary) : nullptr;
    return pane != nullptr ? pane->GetDiaryDlg() : nullptr;
}

MonthEventsPane* AlbumMonthModeCT::GetEventsPane()
{
    // The Events pane's dialog answers here once the pane has one.
    LVDockFarm* farm = DockFarm();
    return farm != nullptr ? dynamic_cast<MonthEventsPane*>(farm->GetPaneDialog(DockPaneId::Events)) : nullptr;
}

void AlbumMonthModeCT::ExpandPane(UINT paneId)
{
    LVDockFarm* farm = DockFarm();
    LVDockPane* pane = farm != nullptr ? farm->FindPane(paneId) : nullptr;
    if (auto* shed = pane != nullptr ? dynamic_cast<OUI::Dock::LimitShed*>(pane->GetShed()) : nullptr)
        shed->Expand();
}

int AlbumMonthModeCT::RunEventDialog(AlbumEventValues& values)
{
    EventDlg dialog;
    dialog.SetValues(values);
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        values = dialog.GetValues();
    return result;
}

void AlbumMonthModeCT::RunHolidayDialog()
{
    EditHolidayEventDlg dialog;
    dialog.DoModal();
}

RichEditCtrl* AlbumMonthModeCT::DiaryText()
{
    AlbumItemDiaryDlg* dialog = GetDiaryDlg();
    RichEditCtrl* edit = dialog != nullptr ? dialog->GetEditCtrl() : nullptr;
    return edit != nullptr && edit->GetSafeHwnd() != nullptr ? edit : nullptr;
}

BOOL AlbumMonthModeCT::SelectedEntry(MonthEventsEntry& entry)
{
    MonthEventsPane* pane = GetEventsPane();
    return pane != nullptr && pane->GetSelectedEntry(entry) ? TRUE : FALSE;
}

// The diary.

void AlbumMonthModeCT::SetDiaryEntry(BOOL mergeable)
{
    RichEditCtrl* edit = DiaryText();
    if (edit == nullptr)
        return;
    CString text;
    edit->GetText(text);
    // A burst settling after the view moved on still belongs to the day it was typed for.
    if (!mergeable || m_burstDate.GetStatus() != COleDateTime::valid)
        m_burstDate = CurrentDate();
    Kernel::CPtr<CmdAlbumDiaryEntry> command(new CmdAlbumDiaryEntry(IDS_DIARY_ENTRY, TRUE, m_burstDate, text));
    // A burst's first setting must join no older step, yet the stack merges only into a top that
    // is itself mergeable: once on top, the burst's later settings may join it.
    command->SetMergeable(mergeable);
    RunUndoable(command);
    command->SetMergeable(TRUE);
}

void AlbumMonthModeCT::DeleteDiaryEntry()
{
    AlbumDiary* diary = GetDocumentDiary();
    const COleDateTime date = CurrentDate();
    AlbumDiaryEntry* entry = diary != nullptr ? diary->FindEntry(date) : nullptr;
    if (entry == nullptr || entry->GetText().IsEmpty())
        return;
    RunUndoable(Kernel::CPtr<Cmd>(new CmdAlbumDiaryEntryDelete(IDS_DIARY_ENTRY, TRUE, date)));
}

void AlbumMonthModeCT::OnEditDiary()
{
    ExpandPane(DiaryPaneId);
    if (RichEditCtrl* edit = DiaryText())
        edit->SetFocus();
}

void AlbumMonthModeCT::OnUpdateEnabled(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}

void AlbumMonthModeCT::OnUpdateDeleteDiaryEntry(CCmdUI* cmdUI)
{
    AlbumDiary* diary = GetDocumentDiary();
    AlbumDiaryEntry* entry = diary != nullptr ? diary->FindEntry(CurrentDate()) : nullptr;
    cmdUI->Enable(entry != nullptr && !entry->GetText().IsEmpty());
}

void AlbumMonthModeCT::OnCut()
{
    if (RichEditCtrl* edit = DiaryText())
        edit->SendMessage(WM_CUT, 0, 0);
}

void AlbumMonthModeCT::OnCopy()
{
    if (RichEditCtrl* edit = DiaryText())
        edit->SendMessage(WM_COPY, 0, 0);
}

void AlbumMonthModeCT::OnPaste()
{
    if (RichEditCtrl* edit = DiaryText())
        edit->PasteSpecial(CF_TEXT);
}

void AlbumMonthModeCT::OnUpdateCutCopy(CCmdUI* cmdUI)
{
    RichEditCtrl* edit = DiaryText();
    long from = 0, to = 0;
    if (edit != nullptr)
        edit->GetSel(from, to);
    cmdUI->Enable(edit != nullptr && from != to);
}

void AlbumMonthModeCT::OnUpdatePaste(CCmdUI* cmdUI)
{
    RichEditCtrl* edit = DiaryText();
    cmdUI->Enable(edit != nullptr && edit->CanPaste(0));
}

// The events.

void AlbumMonthModeCT::FocusEventsList()
{
    if (MonthEventsPane* pane = GetEventsPane())
        pane->FocusList();
}

void AlbumMonthModeCT::NewEvent()
{
    AlbumEventValues values = NewEventValues(CurrentDate());
    if (RunEventDialog(values) != IDOK)
        return;
    RunUndoable(Kernel::CPtr<Cmd>(new CmdAlbumEventAdd(IDS_ADD_ALBUM_EVENT, TRUE, values.name, values.date,
                                                       values.frequency, values.repeat, values.literal,
                                                       values.duration, values.forever)));
}

void AlbumMonthModeCT::EditEvent(const MonthEventsEntry* entry)
{
    if (entry == nullptr || entry->event == nullptr || !entry->event->IsUser())
        return;
    const AlbumEventValues before = ValuesOf(*entry->event);
    AlbumEventValues values = before;
    if (RunEventDialog(values) != IDOK || SameValues(values, before))
        return;
    RunUndoable(Kernel::CPtr<Cmd>(new CmdAlbumEventModify(IDS_MODIFY_EVENT, TRUE, entry->event, values.name,
                                                          values.date, values.frequency, values.repeat,
                                                          values.literal, values.duration, values.forever)));
}

void AlbumMonthModeCT::DeleteEvent(const MonthEventsEntry* entry)
{
    if (entry == nullptr || entry->event == nullptr)
        return;
    RunUndoable(Kernel::CPtr<Cmd>(new CmdAlbumEventDelete(IDS_DELETE_ALBUM_EVENT, TRUE, entry->event)));
}

void AlbumMonthModeCT::ShowEventDay()
{
    MonthEventsPane* pane = GetEventsPane();
    if (pane == nullptr)
        return;
    MonthEventsEntry entry;
    MonthModeItemDay* day = nullptr;
    if (pane->GetSelectedEntry(entry) && m_monthMode != nullptr)
        day = m_monthMode->FindDayOfDate(entry.date);
    if (day == nullptr || day == m_monthMode->GetSelectionFocusDay()) {
        pane->UpdateButtons();
        return;
    }
    pane->SetHold(TRUE);
    // The view moves to the day; a view step, never an undo step.
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_SELECTION));
    session->Add(Kernel::CPtr<Cmd>(new CmdMonthModeSelectionSet(m_monthMode, IDS_SELECTION, FALSE, day)), TRUE);
    session->Add(Kernel::CPtr<Cmd>(new CmdMonthModeItemDaySelectionFocus(m_monthMode, IDS_SELECTION_FOCUS, FALSE, day)), TRUE);
    session->Add(Kernel::CPtr<Cmd>(new CmdMonthModeItemDayKeyboardFocus(m_monthMode, IDS_KEYBOARD_FOCUS, FALSE, day)), TRUE);
    session->Add(Kernel::CPtr<Cmd>(new CmdMonthModeItemDayEnsureVisible(m_monthMode, IDS_ENSURE_VISIBLE, FALSE, day)), TRUE);
    session->Do();
    pane->SetHold(FALSE);
}

void AlbumMonthModeCT::OnEventActivate()
{
    MonthEventsEntry entry;
    if (SelectedEntry(entry))
        EditEvent(&entry);
}

void AlbumMonthModeCT::OnDeleteEventButton()
{
    MonthEventsEntry entry;
    if (SelectedEntry(entry))
        DeleteEvent(&entry);
}

void AlbumMonthModeCT::OnNewEventButton()
{
    NewEvent();
    FocusEventsList();
}

void AlbumMonthModeCT::OnEditHolidaysButton()
{
    RunHolidayDialog();
    FocusEventsList();
}

void AlbumMonthModeCT::OnEditEventButton()
{
    MonthEventsEntry entry;
    if (SelectedEntry(entry))
        EditEvent(&entry);
    FocusEventsList();
}

void AlbumMonthModeCT::OnDeleteEvent()
{
    ExpandPane(EventsPaneId);
    OnDeleteEventButton();
}

void AlbumMonthModeCT::OnUpdateDeleteEvent(CCmdUI* cmdUI)
{
    MonthEventsEntry entry;
    cmdUI->Enable(SelectedEntry(entry));
}

void AlbumMonthModeCT::OnNewEvent()
{
    ExpandPane(EventsPaneId);
    NewEvent();
}

void AlbumMonthModeCT::OnEditHolidays()
{
    ExpandPane(EventsPaneId);
    RunHolidayDialog();
}

void AlbumMonthModeCT::OnEditEvent()
{
    ExpandPane(EventsPaneId);
    MonthEventsEntry entry;
    if (SelectedEntry(entry))
        EditEvent(&entry);
}

void AlbumMonthModeCT::OnUpdateEditEvent(CCmdUI* cmdUI)
{
    MonthEventsEntry entry;
    cmdUI->Enable(SelectedEntry(entry) && entry.event != nullptr && entry.event->IsUser());
}

// The panes kept on the view.

void AlbumMonthModeCT::RefreshEventsRange()
{
    MonthEventsPane* pane = GetEventsPane();
    const CurrentUser* user = User();
    if (pane != nullptr && user != nullptr)
        pane->SetDateRange(user->GetMonthModeDateRangeFrom(), user->GetMonthModeDateRangeTo());
}

void AlbumMonthModeCT::RefreshEventsDate()
{
    if (MonthEventsPane* pane = GetEventsPane())
        pane->SelectDate(CurrentDate());
}

void AlbumMonthModeCT::RefreshDiaryDate()
{
    if (AlbumItemDiaryDlg* dialog = GetDiaryDlg(); dialog != nullptr && dialog->GetSafeHwnd() != nullptr)
        dialog->ShowEntry(CurrentDate());
}

int AlbumMonthModeCT::OnHint(Hint* hint)
{
    if (!AlbumViewModeCT::OnHint(hint) || hint == nullptr)
        return 0;
    switch (hint->GetHintId()) {
    case HintDocumentCleared:
    case HintAlbumDiaryEntryDelete:
        RefreshEventsRange();
        RefreshDiaryDate();
        break;
    case HintAppMode:
    case HintDocumentOpened:
    case HintMonthDate:
        RefreshEventsRange();
        RefreshEventsDate();
        break;
    case HintMonthSelectionSet:
        RefreshDiaryDate();
        RefreshEventsDate();
        break;
    case HintAlbumEventAdd:
    case HintAlbumEventDelete:
    case HintAlbumEventModify:
        RefreshEventsRange();
        break;
    case HintAlbumDiaryEntry:
        // The text being typed is already shown; only an undo or redo changes what is there.
        if (hint->GetHintStep() != HintStepDo)
            RefreshDiaryDate();
        break;
    default:
        break;
    }
    return 1;
}
