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

namespace {

CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

bool IsValid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

} // namespace

TimelineDateMode::TimelineDateMode()
{
    m_modeId = ViewModeId::TimelineDate;
    // The months the calendar showed last, as it stored them.
    if (const CurrentUser* user = User()) {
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
    delete m_layout;
    m_timelineLayout = new TimelineDateModeLayout;
    m_layout = m_timelineLayout;
    m_timelineLayout->SetTimelineMode(this);
}

void TimelineDateMode::StoreItemDim(const CSize& size)
{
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

void TimelineDateMode::RestoreViewState()
{
    CurrentUser* user = User();
    if (user == nullptr || g_pAlbumDoc == nullptr)
        return;
    // As the photowell's, but the sort key stays as it is.
    Kernel::CPtr<CmdSession> session = new CmdSession(419);
    session->Add(new CmdPhotowellModeLoD(this, 419, FALSE, user->GetPhotowellModeLoD()), TRUE);
    PhotowellModeItem* current = nullptr;
    if (AlbumItem* stored = g_pAlbumDoc->FindItemByGuid(user->GetTopLeftItem()))
        current = GetItem(FindAlbumItemIndex(stored));
    if (current != nullptr) {
        const CPoint position(user->GetTopLeftOffset().cx, user->GetTopLeftOffset().cy);
        session->Add(new CmdPhotowellModeItemEnsureTopLeft(this, 427, FALSE, current, &position), TRUE);
        session->Add(new CmdPhotowellModeItemEnsureVisible(this, 107, FALSE, current), TRUE);
    }
    PhotowellModeItemArray selected;
    GetStoredSelection(selected);
    session->Add(new CmdPhotowellModeSelectionSet(this, 105, selected, TRUE, FALSE), TRUE);
    session->Do();
    if ((user->GetTimelineDateModeMaximised() != 0) != (m_maximised != 0))
        ToggleMaximised(current);
}

void TimelineDateMode::SetDateRange(const COleDateTime& start, const COleDateTime& end)
{
    m_rangeStart = start;
    m_rangeEnd = end;
    Refilter();
}

void TimelineDateMode::FilterByDateRange(const PhotowellModeItemArray& items, PhotowellModeItemArray& inRange,
                                         PhotowellModeItemArray& outOfRange)
{
    if (items.IsEmpty())
        return;
    const bool ordered = !(m_rangeEnd < m_rangeStart);
    const COleDateTime low = ordered ? m_rangeStart : m_rangeEnd;
    const COleDateTime high = ordered ? m_rangeEnd : m_rangeStart;
    PhotowellModeItemArray sorted;
    sorted.Copy(items);
    SortItemsByDateType(TRUE, sorted);
    // One walk over the date order: the run from the first date at or after low to the last at
    // or before high is in range, the items before and after it (and any without a date) not.
    PhotowellModeItemArray after;
    inRange.RemoveAll();
    outOfRange.RemoveAll();
    for (INT_PTR i = 0; i < sorted.GetSize(); ++i) {
        const COleDateTime date = GetItemDate(sorted[i]);
        if (!IsValid(date) || !IsValid(low) || !IsValid(high) || date < low)
            outOfRange.Add(sorted[i]);
        else if (date > high)
            after.Add(sorted[i]);
        else
            inRange.Add(sorted[i]);
    }
    outOfRange.Append(after);
}

MonthMode* TimelineDateMode::GetCalendarMode() const
{
    LumivaultView* view = GetAlbumView();
    AlbumViewMode* mode = view != nullptr ? view->GetMode() : nullptr;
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
    m_followingCalendar = TRUE;
    auto* tool = dynamic_cast<MonthModeSelectTool*>(calendar->GetActiveTool());
    PhotowellModeItemList selected;
    GetSelection().GetItems(selected);
    if ((tool == nullptr || !tool->IsSelecting()) && !selected.IsEmpty()) {
        PhotowellModeItemArray sorted;
        for (INT_PTR i = 0; i < selected.GetSize(); ++i)
            sorted.Add(selected[i]);
        SortItemsByDateType(GetSortAscending(), sorted);
        MonthModeItemDay* day = calendar->FindDayOfDate(GetItemDate(sorted[0]));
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
    if (!GetSection(FindNearestSection(day->GetDate()), section) || section->GetCount() == 0)
        return;
    PhotowellModeItem* first = GetItem(section->GetFirstIndex());
    if (first == nullptr)
        return;
    Kernel::CPtr<Cmd> command = new CmdTimelineModeEnsureBannerVisible(this, 107, FALSE, first->GetAlbumItem());
    command->Do();
}
