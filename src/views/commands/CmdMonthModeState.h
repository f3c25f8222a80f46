#pragma once
// The commands that change what the calendar modes show: the shown month, the selected day, the
// days with the selection and the keyboard focus, and the day scrolled into view. They only run
// forward; Undo and Redo do nothing.
#include "platform/core/OleDateTime.h"
#include "src/views/commands/CmdAlbumMode.h"

class MonthModeItemDay;

class CmdMonthModeDate : public CmdMonthMode {
    DECLARE_DYNAMIC(CmdMonthModeDate)
public:
    // The date is kept inside the application's date range.
    CmdMonthModeDate(MonthMode* mode, UINT undoTextId, BOOL modifiesDocument, const COleDateTime* date);
    void Do() override;
    const COleDateTime& GetDate() const { return m_date; }

private:
    COleDateTime m_date;
};

// The base of the commands that carry one day cell of the mode.
class CmdMonthModeDay : public CmdMonthMode {
    DECLARE_DYNAMIC(CmdMonthModeDay)
public:
    CmdMonthModeDay(MonthMode* mode, UINT undoTextId, BOOL modifiesDocument, MonthModeItemDay* day);
    MonthModeItemDay* GetDay() const { return m_day; }

protected:
    // The hint naming the day, to the receivers and modes given.
    void BroadcastDayHint(int hintId, int receivers, int modeMask);

    MonthModeItemDay* m_day;
};

class CmdMonthModeItemDayEnsureVisible : public CmdMonthModeDay {
    DECLARE_DYNAMIC(CmdMonthModeItemDayEnsureVisible)
public:
    using CmdMonthModeDay::CmdMonthModeDay;
    void Do() override;
};

class CmdMonthModeItemDayKeyboardFocus : public CmdMonthModeDay {
    DECLARE_DYNAMIC(CmdMonthModeItemDayKeyboardFocus)
public:
    using CmdMonthModeDay::CmdMonthModeDay;
    void Do() override;
};

class CmdMonthModeItemDaySelectionFocus : public CmdMonthModeDay {
    DECLARE_DYNAMIC(CmdMonthModeItemDaySelectionFocus)
public:
    using CmdMonthModeDay::CmdMonthModeDay;
    void Do() override;
};

class CmdMonthModeSelectionSet : public CmdMonthModeDay {
    DECLARE_DYNAMIC(CmdMonthModeSelectionSet)
public:
    using CmdMonthModeDay::CmdMonthModeDay;
    void Do() override;
};
