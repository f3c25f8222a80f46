/*
 * Moves the calendar modes to another month or day and tells the other panes by hints. Each Do
 * runs its base first, then changes the mode, then broadcasts, so receivers that read the mode see
 * the new state. Most commands stop quietly when they have no mode; the one that scrolls a day
 * into view still sends its hint.
 */
#include "src/views/commands/CmdMonthModeState.h"

#include "src/base/AppHelpers.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/ItemHints.h"
#include "src/settings/CurrentUser.h"
#include "src/views/ViewHints.h"
#include "src/views/month/MonthMode.h"

IMPLEMENT_DYNAMIC(CmdMonthModeDate, CmdMonthMode)
IMPLEMENT_DYNAMIC(CmdMonthModeDay, CmdMonthMode)
IMPLEMENT_DYNAMIC(CmdMonthModeItemDayEnsureVisible, CmdMonthModeDay)
IMPLEMENT_DYNAMIC(CmdMonthModeItemDayKeyboardFocus, CmdMonthModeDay)
IMPLEMENT_DYNAMIC(CmdMonthModeItemDaySelectionFocus, CmdMonthModeDay)
IMPLEMENT_DYNAMIC(CmdMonthModeSelectionSet, CmdMonthModeDay)

namespace {

CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

} // namespace

CmdMonthModeDate::CmdMonthModeDate(MonthMode* mode, UINT undoTextId, BOOL modifiesDocument, const COleDateTime* date)
    : CmdMonthMode(mode, undoTextId, modifiesDocument)
{
    COleDateTime earliest, latest;
    AppDateLimits(earliest, latest);
    // A null date becomes one built from parts of -1, which is not a valid date. It skips the
    // clamping below and reaches SetMonth as it is.
    m_date = date != nullptr ? *date : COleDateTime(-1, -1, -1, -1, -1, -1);
    // Only a valid date can be compared with the limits. Were they the years 1900 and 2099, a date
    // in 2150 would become the latest date and one in 1850 the earliest.
    if (m_date.GetStatus() == COleDateTime::valid) {
        if (m_date < earliest)
            m_date = earliest;
        else if (m_date > latest)
            m_date = latest;
    }
}

void CmdMonthModeDate::Do()
{
    CmdMonthMode::Do();
    if (m_monthMode == nullptr)
        return;
    m_monthMode->SetMonth(m_date);
    // This must follow SetMonth, or the range stored would be that of the month shown before.
    m_monthMode->StoreShownDateRange();
    Hint hint(HintMonthDate, HintStepDo, HintReceiverAlbumView, HintModesCalendar);
    BroadcastToAlbum(hint);
}

CmdMonthModeDay::CmdMonthModeDay(MonthMode* mode, UINT undoTextId, BOOL modifiesDocument, MonthModeItemDay* day)
    : CmdMonthMode(mode, undoTextId, modifiesDocument), m_day(day)
{
}

// The hint names the mode as well as the day, so callers check m_monthMode before they get here.
void CmdMonthModeDay::BroadcastDayHint(int hintId, int receivers, int modeMask)
{
    MonthModeItemDayHint hint(m_monthMode, hintId, HintStepDo, receivers, modeMask);
    CPtrArray days;
    days.Add(m_day);
    hint.SetItems(days);
    BroadcastToAlbum(hint);
}

void CmdMonthModeItemDayEnsureVisible::Do()
{
    CmdMonthModeDay::Do();
    if (m_monthMode != nullptr)
        m_monthMode->EnsureDayVisible(m_day);
    // The hint goes out even without a mode: the panes follow the day's representative item.
    CPtrArray items;
    // The hint carries an album item and not the day cell. A null day, or a day without a last
    // item, leaves the list empty.
    if (AlbumItem* item = m_day != nullptr ? m_day->GetLastItem() : nullptr)
        items.Add(item);
    BroadcastItemsHint(HintMonthDayEnsureVisible, HintStepDo, HintReceiverAlbumView, HintModesYearMonth, items);
}

void CmdMonthModeItemDayKeyboardFocus::Do()
{
    CmdMonthModeDay::Do();
    if (m_monthMode == nullptr)
        return;
    m_monthMode->SetKeyboardFocusDay(m_day);
    BroadcastDayHint(HintMonthDayKeyboardFocus, 0, 0);
}

void CmdMonthModeItemDaySelectionFocus::Do()
{
    CmdMonthModeDay::Do();
    if (m_monthMode == nullptr)
        return;
    m_monthMode->SetSelectionFocusDay(m_day);
    BroadcastDayHint(HintMonthDaySelectionFocus, 0, 0);
}

void CmdMonthModeSelectionSet::Do()
{
    CmdMonthModeDay::Do();
    if (m_monthMode == nullptr)
        return;
    m_monthMode->SetSelectedDay(m_day);
    // The user's stored date follows the selected day; without a user or a day it keeps its old
    // value.
    if (CurrentUser* user = User(); user != nullptr && m_day != nullptr)
        user->SetMonthModeDate(m_day->GetDate());
    BroadcastDayHint(HintMonthSelectionSet, HintReceiverAlbumView, HintModesYearMonth);
}
