#pragma once
// AlbumMonthEventCommands: what the month view's command target does for the Events pane and
// the event items of its menu: a new event, an edit and a deletion of the pane's selected line,
// each one undo step, and the Month view moved to the day of the line the user selected.
#include "platform/core/OleDateTime.h"

class AlbumItemEventsDlg;
class AlbumItemEventsListCtrlItem;
class Cmd;
class EventDlg;
class MonthMode;

class AlbumMonthEventCommands {
public:
    // Opens the dialog for a new event on the day; on OK the event is added. TRUE when added.
    static BOOL NewEvent(EventDlg& dialog, const COleDateTime& day);
    // Opens the dialog with the line's event when the user made it; on OK with any value
    // changed the event takes the new values. TRUE when a command ran.
    static BOOL EditEvent(EventDlg& dialog, AlbumItemEventsListCtrlItem* item);
    // Deletes the line's event, a holiday too. TRUE when a command ran.
    static BOOL DeleteEvent(AlbumItemEventsListCtrlItem* item);
    // Moves the Month view to the day of the pane's selected line, without an undo step; the
    // list keeps its selection meanwhile. TRUE when the view moved.
    static BOOL ShowEventDay(MonthMode* mode, AlbumItemEventsDlg* dialog);
    // Empties the redo stack, pushes the command on the album's undo stack and runs it.
    static void RunUndoable(Cmd* command);
};
