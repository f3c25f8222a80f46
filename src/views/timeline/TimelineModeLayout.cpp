/*
 * Answers the photowell's geometry questions section by section. Each call passes the mode's
 * current section list to a grid built on the spot over this layout, so no section list is kept
 * here. Only the total extent is stored, and it is refreshed by recalculation.
 */
#include "src/views/timeline/TimelineModeLayout.h"

#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/views/timeline/TimelineMode.h"

#include <algorithm>

void TimelineModeLayout::SetTimelineMode(TimelineMode* mode)
{
    m_timelineMode = mode;
    SetMode(mode);
}

void TimelineModeLayout::Recalculate()
{
    // The base pass comes first because the sections are stacked through a grid over this same
    // layout and so use the state it leaves.
    PhotowellModeLayout::Recalculate();
    RecalcSections();
}

void TimelineModeLayout::RecalcSections()
{
    m_extent.SetRectEmpty();
    if (m_timelineMode == nullptr)
        return;
    m_extent = Grid().Stack(const_cast<TimelineModeDateSection**>(m_timelineMode->GetSectionData()),
                            m_timelineMode->GetSectionCount());
}

int TimelineModeLayout::GetColumnSpreadCount()
{
    // Columns are spread by the largest section count, not by the total of shown items, because
    // the sections share their columns.
    return m_timelineMode != nullptr ? m_timelineMode->GetLargestSectionCount() : 0;
}

int TimelineModeLayout::GetItemRect(int index, CRect& out)
{
    TimelineModeDateSection* section = nullptr;
    // The index counts through the mode's whole shown list, not within a day. On failure the
    // output rectangle is left untouched.
    if (m_timelineMode == nullptr || !m_timelineMode->GetSectionOfItemAt(index, section) || section == nullptr)
        return FALSE;
    return Grid().PlaceItem(section, index, out);
}

void TimelineModeLayout::GetVisibleSectionRange(int& first, int& last)
{
    // First 0 with last -1 is an empty range, so a loop from first to last does nothing.
    first = 0;
    last = -1;
    if (m_timelineMode != nullptr)
        Grid().VisibleSectionRange(m_timelineMode->GetSectionData(), m_timelineMode->GetSectionCount(), first, last);
}

int TimelineModeLayout::GetVisibleRange(int& first, int& last)
{
    first = 0;
    last = -1;
    if (m_timelineMode == nullptr)
        return 0;
    return Grid().VisibleItemRange(m_timelineMode->GetSectionData(), m_timelineMode->GetSectionCount(), first, last);
}

int TimelineModeLayout::HitTestBanner(CPoint point)
{
    if (m_timelineMode == nullptr)
        return -1;
    // The callback returns the banner unchanged, making its whole area the hit target.
    return Grid().HitTest(m_timelineMode->GetSectionData(), m_timelineMode->GetSectionCount(), point,
                          [](const CRect& banner) { return banner; });
}

TimelineDateModeLayout::TimelineDateModeLayout()
{
    CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    if (user != nullptr)
        m_cellSize = CSize(user->GetTimelineDateModeItemDimX(), user->GetTimelineDateModeItemDimY());
    // Each side is raised on its own: with a smallest size of 64 by 64, a setting of 40 by 200
    // becomes 64 by 200. Without a user, the inherited size is raised the same way.
    const CSize smallest = CurrentUser::GetMinItemDim(m_levelOfDetail);
    m_cellSize.cx = std::max(m_cellSize.cx, smallest.cx);
    m_cellSize.cy = std::max(m_cellSize.cy, smallest.cy);
}
