/*
 * Limits the timeline to a date range and keeps it in step with the calendar in the album view. A
 * new calendar range arrives as a hint, makes cells for photos that lack one and refilters the
 * pane. In the other direction, selecting photos here selects their day in the calendar, with a
 * flag raised so that the calendar's own selection hint is not followed back. Item size, maximised
 * state and scroll place are kept with the current user, and without a user they are neither read
 * nor stored.
 */
#include "src/views/timeline/TimelineDateMode.h"

#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewHints.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdMonthModeState.h"
#include "src/views/month/MonthMode.h"
#include "src/views/tools/MonthModeSelectTool.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/commands/CmdSectionBannerVisible.h"
#include "src/views/timeline/TimelineModeLayout.h"
#include "src/views/tools/TimelineDateModeSelectTool.h"

#include <cmath>
#include <unordered_set>

namespace {

CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

bool IsValid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

bool IsSameDate(const COleDateTime& a, const COleDateTime& b)
{
    // Two dates that are not valid count as the same when their status matches. Valid ones are
    // compared by their full value, time of day included.
    return a.GetStatus() == b.GetStatus() && (!IsValid(a) || static_cast<double>(a) == static_cast<double>(b));
}

} // namespace

TimelineDateMode::TimelineDateMode()
{
    m_modeId = ViewModeId::TimelineDate;
    // The months the calendar showed last, as it stored them.
    if (const CurrentUser* user = User()) {
        // CreateItems tests photos against this range, so it has to be set before the first cells
        // are made, and no calendar hint need have arrived by then.
        m_rangeStart = user->GetMonthModeDateRangeFrom();
        m_rangeEnd = user->GetMonthModeDateRangeTo();
    }
}

TimelineDateMode::~TimelineDateMode() = default;

AlbumModeTool* TimelineDateMode::CreateSelectTool()
{
    return new TimelineDateModeSelectTool(m_view, this);
}

void TimelineDateMode::CreateLayout()
{
    // Both pointers name one object and the delete goes through m_layout, so they must be replaced
    // together or m_timelineLayout would point at a deleted layout.
    delete m_layout;
    m_timelineLayout = new TimelineDateModeLayout;
    m_layout = m_timelineLayout;
    m_timelineLayout->SetTimelineMode(this);
}

void TimelineDateMode::StoreItemDim(const CSize& size)
{
    // The size in use while maximised is not stored, so the stored one stays that of the normal
    // view.
    if (m_maximised)
        return;
    if (CurrentUser* user = User()) {
        user->SetTimelineDateModeItemDimX(size.cx);
        user->SetTimelineDateModeItemDimY(size.cy);
    }
}

void TimelineDateMode::StoreMaximised()
{
    if (CurrentUser* user = User())
        user->SetTimelineDateModeMaximised(m_maximised);
}

void TimelineDateMode::GetStoredItemDim(CSize& size)
{
    TimelineMode::GetStoredItemDim(size);
    if (const CurrentUser* user = User())
        size = CSize(user->GetTimelineDateModeItemDimX(), user->GetTimelineDateModeItemDimY());
}

// The pane places the stored item by its own margins and scrolls it whole into view: while its
// current item is still the one the album view left at the top, that view's place for it is kept,
// so the view comes back where the user left it.
void TimelineDateMode::StoreCurrentItem(PhotowellModeItem* item)
{
    CurrentUser* user = User();
    // Read before the base call, which can store a new top left item and offset over them. The old
    // place is put back just when the item is the stored one; for another item the base class's
    // result stands.
    const GUID stored = user != nullptr ? user->GetTopLeftItem() : GUID_NULL;
    const CSize place = user != nullptr ? user->GetTopLeftOffset() : CSize(0, 0);
    TimelineMode::StoreCurrentItem(item);
    if (user != nullptr && item != nullptr && stored != GUID_NULL && item->GetAlbumItem()->GetID() == stored)
        user->SetTopLeftItem(stored, place);
}

void TimelineDateMode::RestoreViewState()
{
    CurrentUser* user = User();
    if (user == nullptr || g_pAlbumDoc == nullptr)
        return;
    // As the photowell's, but the sort key stays as it is.
    Kernel::CPtr<CmdSession> session = new CmdSession(419);
    session->Add(new CmdPhotowellModeLoD(this, 419, FALSE, user->GetPhotowellModeLoD()), TRUE);
    PhotowellModeItem* current = nullptr;
    // The photo may have left the album since it was stored; current then stays null and the two
    // scrolling steps are left out, while the selection is still restored.
    if (AlbumItem* stored = g_pAlbumDoc->FindItemByGuid(user->GetTopLeftItem()))
        current = GetItem(FindAlbumItemIndex(stored));
    if (current != nullptr) {
        const CPoint position(user->GetTopLeftOffset().cx, user->GetTopLeftOffset().cy);
        // The stored place comes first and the visibility step second, so a place that leaves the
        // cell partly outside the pane is corrected by the second.
        session->Add(new CmdPhotowellModeItemEnsureTopLeft(this, 427, FALSE, current, &position), TRUE);
        session->Add(new CmdPhotowellModeItemEnsureVisible(this, 107, FALSE, current), TRUE);
    }
    PhotowellModeItemArray selected;
    GetStoredSelection(selected);
    session->Add(new CmdPhotowellModeSelectionSet(this, 105, selected, TRUE, FALSE), TRUE);
    session->Do();
    // Both sides are reduced to true or false before comparing, as a BOOL may hold any nonzero
    // value. Toggling without this test would reverse a state that already matches.
    if ((user->GetTimelineDateModeMaximised() != 0) != (m_maximised != 0))
        ToggleMaximised(current);
}

void TimelineDateMode::SetDateRange(const COleDateTime& start, const COleDateTime& end)
{
    // The pane is built on the range it is then handed again; a large album's refilter is not free.
    if (IsSameDate(start, m_rangeStart) && IsSameDate(end, m_rangeEnd))
        return;
    m_rangeStart = start;
    m_rangeEnd = end;
    // The new cells must be in place before the refilter, which can show a photo of the new range
    // only if it has a cell.
    CreateMissingItemsInRange();
    Refilter();
}

BOOL TimelineDateMode::IsInRange(const COleDateTime& date) const
{
    // Puts the ends in order without changing the members. Both ends count as inside: with a start
    // of 10 and an end of 5, the dates 5, 7 and 10 are in range, but 10.5, noon of day 10, is not.
    // A date or an end that is not valid gives FALSE.
    const bool ordered = !(m_rangeEnd < m_rangeStart);
    const COleDateTime& low = ordered ? m_rangeStart : m_rangeEnd;
    const COleDateTime& high = ordered ? m_rangeEnd : m_rangeStart;
    return IsValid(date) && IsValid(low) && IsValid(high) && !(date < low) && !(date > high) ? TRUE : FALSE;
}

int TimelineDateMode::CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items)
{
    // A large album's pane would otherwise make a cell for every photo of every year to show a month.
    CPtrArray inRange;
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i)
        if (IsInRange(GetAlbumItemDate(static_cast<const AlbumItem*>(albumItems[i]))))
            inRange.Add(albumItems[i]);
    return TimelineMode::CreateItems(inRange, items);
}

void TimelineDateMode::CreateMissingItemsInRange()
{
    if (g_pAlbumDoc == nullptr)
        return;
    CPtrArray candidates;
    // The album is scanned for candidates first, so a range without photos returns before the set
    // of existing cells is built.
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
        if (IsInRange(GetAlbumItemDate(g_pAlbumDoc->GetItemAt(i))))
            candidates.Add(g_pAlbumDoc->GetItemAt(i));
    if (candidates.IsEmpty())
        return;
    std::unordered_set<const AlbumItem*> made;
    // Hidden cells count too: a photo from an earlier range still has its cell there, and a second
    // one would show it twice.
    for (const PhotowellModeItemArray* cells : {&m_shownItems, &m_hiddenItems})
        for (INT_PTR i = 0; i < cells->GetSize(); ++i)
            made.insert((*cells)[i]->GetAlbumItem());
    CPtrArray missing;
    for (INT_PTR i = 0; i < candidates.GetSize(); ++i)
        if (made.count(static_cast<const AlbumItem*>(candidates[i])) == 0)
            missing.Add(candidates[i]);
    PhotowellModeItemArray created;
    // Calls the base version directly because the candidates have passed the range test already.
    TimelineMode::CreateItems(missing, created);
    m_hiddenItems.Append(created);
}

void TimelineDateMode::FilterByDateRange(const PhotowellModeItemArray& items, PhotowellModeItemArray& inRange,
                                         PhotowellModeItemArray& outOfRange)
{
    // An empty input returns before the outputs are cleared, so the caller should hand in empty
    // arrays, as FilterItems does.
    if (items.IsEmpty())
        return;
    const bool ordered = !(m_rangeEnd < m_rangeStart);
    const COleDateTime low = ordered ? m_rangeStart : m_rangeEnd;
    const COleDateTime high = ordered ? m_rangeEnd : m_rangeStart;
    // One walk in the given order: the shown items are sorted once they are placed, so sorting
    // every item of a large album by date here first would only repeat that.
    PhotowellModeItemArray after;
    inRange.RemoveAll();
    outOfRange.RemoveAll();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const COleDateTime date = GetItemDate(items[i]);
        // Photos without a valid date, or before the range, are put out at once; later ones wait
        // in their own array and are appended last. For a range of 10 to 20, the dates 25, 12, 5,
        // 20, 3 give 12, 20 in range and 5, 3, 25 out of range.
        if (!IsValid(date) || !IsValid(low) || !IsValid(high) || date < low)
            outOfRange.Add(items[i]);
        else if (date > high)
            after.Add(items[i]);
        else
            inRange.Add(items[i]);
    }
    outOfRange.Append(after);
}

MonthMode* TimelineDateMode::GetCalendarMode() const
{
    LumivaultView* view = GetAlbumView();
    AlbumViewMode* mode = view != nullptr ? view->GetMode() : nullptr;
    // Mode ids are tested as bits, so one mask covers both calendar views; any other mode, or no
    // view, gives null.
    if (mode == nullptr || (mode->GetModeId() & (ViewModeId::Year | ViewModeId::Month)) == 0)
        return nullptr;
    return dynamic_cast<MonthMode*>(mode);
}

int TimelineDateMode::FindNearestSection(const COleDateTime& date) const
{
    int nearest = -1;
    double best = 0.0;
    for (int i = 0; i < GetSectionCount(); ++i) {
        const double distance = std::fabs(static_cast<double>(m_sections[i]->GetDay()) - static_cast<double>(date));
        // The first section is taken whatever its distance, as best starts at 0. After that a
        // strictly smaller distance is needed: for days 100, 104 and 110 and the date 107 the
        // distances are 7, 3 and 3, and 104 is kept.
        if (nearest == -1 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

BOOL TimelineDateMode::OnHint(Hint* hint)
{
    if (!TimelineMode::OnHint(hint))
        return FALSE;
    if (hint == nullptr)
        return TRUE;
    switch (hint->GetHintId()) {
    case HintPhotowellSelectionSet:
        // Another mode can send the same hint, so its sender is checked before the calendar is
        // moved.
        if (auto* selection = dynamic_cast<PhotowellModeSelectionSetHint*>(hint);
            selection != nullptr && selection->GetMode() == this)
            FollowSelection();
        break;
    case HintMonthDate:
        FollowCalendarRange();
        break;
    case HintMonthSelectionSet:
        if (!m_followingCalendar)
            EnsureCalendarDaySectionVisible();
        break;
    default:
        break;
    }
    return TRUE;
}

void TimelineDateMode::FollowCalendarRange()
{
    MonthMode* calendar = GetCalendarMode();
    if (calendar == nullptr)
        return;
    COleDateTime from, to;
    calendar->GetShownDateRange(from, to);
    SetDateRange(from, to);
}

void TimelineDateMode::FollowSelection()
{
    MonthMode* calendar = GetCalendarMode();
    if (calendar == nullptr)
        return;
    // Nothing returns between here and the reset at the end. A return added in between would leave
    // the flag set, and the pane would stop scrolling to the calendar's selected day.
    m_followingCalendar = TRUE;
    auto* tool = dynamic_cast<MonthModeSelectTool*>(calendar->GetActiveTool());
    PhotowellModeItemList selected;
    GetSelection().GetItems(selected);
    // While the user is still selecting in the calendar its selection is left alone.
    if ((tool == nullptr || !tool->IsSelecting()) && !selected.IsEmpty()) {
        PhotowellModeItemArray sorted;
        for (INT_PTR i = 0; i < selected.GetSize(); ++i)
            sorted.Add(selected[i]);
        // The selection comes in no promised date order, so it is sorted in the pane's direction:
        // with photos of the 8th, 3rd and 12th selected and an ascending sort, the calendar goes
        // to the 3rd.
        SortItemsByDateType(GetSortAscending(), sorted);
        MonthModeItemDay* day = calendar->FindDayOfDate(GetItemDate(sorted[0]));
        // The day is null when the calendar has none for that date; a day that is already selected
        // needs no commands.
        if (day != nullptr && day != calendar->GetSelectedDay()) {
            Kernel::CPtr<CmdSession> session = new CmdSession(105);
            session->Add(new CmdMonthModeSelectionSet(calendar, 105, FALSE, day), TRUE);
            session->Add(new CmdMonthModeItemDaySelectionFocus(calendar, 106, FALSE, day), TRUE);
            session->Add(new CmdMonthModeItemDayKeyboardFocus(calendar, 180, FALSE, day), TRUE);
            session->Add(new CmdMonthModeItemDayEnsureVisible(calendar, 107, FALSE, day), TRUE);
            session->Do();
        }
    }
    m_followingCalendar = FALSE;
}

void TimelineDateMode::EnsureCalendarDaySectionVisible()
{
    MonthMode* calendar = GetCalendarMode();
    MonthModeItemDay* day = calendar != nullptr ? calendar->GetSelectedDay() : nullptr;
    if (day == nullptr || GetItemCount() == 0)
        return;
    TimelineModeDateSection* section = nullptr;
    // With no section the search gives -1, which GetSection turns into FALSE, so the count is read
    // from a real section.
    if (!GetSection(FindNearestSection(day->GetDate()), section) || section->GetCount() == 0)
        return;
    PhotowellModeItem* first = GetItem(section->GetFirstIndex());
    if (first == nullptr)
        return;
    Kernel::CPtr<Cmd> command = new CmdTimelineModeEnsureBannerVisible(this, 107, FALSE, first->GetAlbumItem());
    command->Do();
}
