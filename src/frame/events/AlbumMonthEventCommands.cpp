/*
 * Turns requests from the month view into commands. Values go into the event dialog, come back
 * after OK and become an add or modify command; a deletion needs no dialog. RunUndoable then hands
 * the command to the document's undo and redo stacks. A cancelled dialog ends the request with
 * FALSE and no command. ShowEventDay works the other way round: it starts from the list's selected
 * line and runs its session directly, with the list held while the view moves.
 */
#include "src/frame/events/AlbumMonthEventCommands.h"

#include "outside/kernel/RefCount.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/events/AlbumItemEventsDlg.h"
#include "src/frame/events/EventDlg.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/CmdAlbumEvent.h"
#include "src/views/commands/CmdMonthModeState.h"
#include "src/views/month/MonthMode.h"

namespace {

// Drops the time of day, so that two moments of one day compare equal: 3 May 14:30 and 3 May 09:00
// both become 3 May 00:00.
COleDateTime DayOf(const COleDateTime& date)
{
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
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

// Names compare case-sensitively, so changing only a capital counts as an edit, while a different
// time on the same day does not.
bool SameValues(const AlbumEventValues& a, const AlbumEventValues& b)
{
    return a.name.Compare(b.name) == 0 && DayOf(a.date) == DayOf(b.date) && a.frequency == b.frequency &&
           a.repeat == b.repeat && a.literal == b.literal && a.duration == b.duration && a.forever == b.forever;
}

} // namespace

void AlbumMonthEventCommands::RunUndoable(Cmd* command)
{
    // Takes a reference first, so that a new command which cannot run because no document is open
    // is released on return.
    Kernel::CPtr<Cmd> kept = command;
    if (g_pAlbumDoc != nullptr && command != nullptr)
        ExecuteCommand(command, *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
}

BOOL AlbumMonthEventCommands::NewEvent(EventDlg& dialog, const COleDateTime& day)
{
    AlbumEventValues values;
    values.name = LoadResString(IDS_EVENT_NAME);
    values.date = DayOf(day);
    values.frequency = Yearly;
    values.repeat = FALSE;
    values.literal = TRUE;
    values.duration = 0;
    values.forever = FALSE;
    dialog.SetValues(values);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    const AlbumEventValues chosen = dialog.GetValues();
    RunUndoable(new CmdAlbumEventAdd(IDS_ADD_ALBUM_EVENT, TRUE, chosen.name, chosen.date, chosen.frequency,
                                     chosen.repeat, chosen.literal, chosen.duration, chosen.forever));
    return TRUE;
}

BOOL AlbumMonthEventCommands::EditEvent(EventDlg& dialog, AlbumItemEventsListCtrlItem* item)
{
    AlbumEvent* event = item != nullptr ? item->GetEvent() : nullptr;
    if (event == nullptr || !event->IsUser())
        return FALSE;
    // Keeps the event alive while the modal dialog handles messages, even if the list lets go of
    // its line meanwhile.
    Kernel::CPtr<AlbumEvent> kept = event;
    const AlbumEventValues before = ValuesOf(*event);
    dialog.SetValues(before);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    const AlbumEventValues after = dialog.GetValues();
    // OK with nothing changed must not leave an undo step that does nothing.
    if (SameValues(before, after))
        return FALSE;
    RunUndoable(new CmdAlbumEventModify(IDS_MODIFY_EVENT, TRUE, event, after.name, after.date, after.frequency,
                                        after.repeat, after.literal, after.duration, after.forever));
    return TRUE;
}

BOOL AlbumMonthEventCommands::DeleteEvent(AlbumItemEventsListCtrlItem* item)
{
    AlbumEvent* event = item != nullptr ? item->GetEvent() : nullptr;
    if (event == nullptr)
        return FALSE;
    RunUndoable(new CmdAlbumEventDelete(IDS_DELETE_ALBUM_EVENT, TRUE, event));
    return TRUE;
}

BOOL AlbumMonthEventCommands::ShowEventDay(MonthMode* mode, AlbumItemEventsDlg* dialog)
{
    if (dialog == nullptr)
        return FALSE;
    AlbumItemEventsListCtrlItem* item = dialog->GetSelectedItem();
    MonthModeItemDay* day = item != nullptr && mode != nullptr ? mode->FindDayOfDate(item->GetDate()) : nullptr;
    // The day is null without a selected line, without a view, or when the view has no such date.
    // A day that already has the selection focus needs no move either.
    if (day == nullptr || day == mode->GetSelectionFocusDay()) {
        dialog->UpdateButtons();
        return FALSE;
    }
    AlbumItemEventsListCtrl& list = dialog->GetList();
    // The hold must surround the session: otherwise the view's change of day could make the list
    // select that day's first line, losing the user's choice of, say, the second of three.
    list.SetHold();
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_SELECTION);
    session->Add(new CmdMonthModeSelectionSet(mode, IDS_SELECTION, FALSE, day), TRUE);
    session->Add(new CmdMonthModeItemDaySelectionFocus(mode, IDS_SELECTION_FOCUS, FALSE, day), TRUE);
    session->Add(new CmdMonthModeItemDayKeyboardFocus(mode, IDS_KEYBOARD_FOCUS, FALSE, day), TRUE);
    session->Add(new CmdMonthModeItemDayEnsureVisible(mode, IDS_ENSURE_VISIBLE, FALSE, day), TRUE);
    session->Do();
    list.ClearHold();
    return TRUE;
}
