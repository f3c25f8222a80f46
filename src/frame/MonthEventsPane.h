#pragma once
// What the calendars' command target asks of the Events pane: the dialog that fills the pane
// answers through this interface, so the target needs nothing else of it.
#include "platform/core/OleDateTime.h"

class AlbumEvent;

// One line of the Events pane's list: the event and the day it falls on.
struct MonthEventsEntry {
    AlbumEvent* event = nullptr;
    COleDateTime date;
};

// The Events pane as the target sees it.
class MonthEventsPane {
public:
    virtual ~MonthEventsPane() = default;
    virtual void SetDateRange(const COleDateTime& first, const COleDateTime& last) = 0;
    virtual void SelectDate(const COleDateTime& date) = 0;
    virtual void UpdateButtons() = 0;
    // FALSE when no line is selected.
    virtual BOOL GetSelectedEntry(MonthEventsEntry& entry) = 0;
    virtual void FocusList() = 0;
    // While held, the list keeps its selection as the view moves.
    virtual void SetHold(BOOL hold) = 0;
};
