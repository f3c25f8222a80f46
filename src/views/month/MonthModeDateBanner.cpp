/*
 * Keeps a strip of period cells in date order around a current one, and turns the album's items
 * into bar heights for the cells in sight. A new date is looked up in the strip or reached by
 * adding cells at one end; the strip is then filled to the edges of the item area and trimmed of
 * cells that are no longer needed. Sliding moves the cells together until the current one has the
 * rectangle of the layout's box, and then the items are counted. Cells are made only once
 * attaching has created a layout. The year variant changes the stepping, the label, the box width
 * and the date rounding, and shares the rest.
 */
#include "src/views/month/MonthModeDateBanner.h"

#include "src/base/AppHelpers.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeContentHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The calendar's outer years. PreviousDate and NextDate return their argument unchanged there, and
// the loops that build the strip read that as the end.
constexpr int FirstYear = 100;
constexpr int LastYear = 9999;

COleDateTime FirstOfMonth(int year, int month)
{
    return COleDateTime(year, month, 1, 0, 0, 0);
}

// A period of the banner to count: its first and last moment and its place among the counts.
struct CountedPeriod {
    // Moments are day numbers with the time of day as the fraction: 1 January 2024 is 45292.0 and
    // noon of that day is 45292.5.
    double from = 0;
    double to = 0;
    // Sorting reorders the periods, so each carries the index of its own count.
    size_t slot = 0;
};

// How many of the items by their date of the album's date kind, valid dates only, fall in each
// period (both ends included). One pass over the items: each date looks its period up by bisection when
// the periods follow one another without overlapping, as the banner's do, else tries each.
// The periods of the cells first..last, each counted into its place from first.
template <class Cells>
std::vector<CountedPeriod> PeriodsOf(const Cells& cells, int first, int last)
{
    std::vector<CountedPeriod> periods;
    for (int i = first; i <= last; ++i) {
        COleDateTime from, to;
        cells[i]->GetDateRange(from, to);
        // Slots start at 0 whatever the first cell is: cells 3 to 5 get the slots 0, 1 and 2,
        // which is why the callers read counts[i - first].
        periods.push_back({static_cast<double>(from), static_cast<double>(to), static_cast<size_t>(i - first)});
    }
    return periods;
}

template <class ItemAt>
std::vector<int> CountItemsInPeriods(std::vector<CountedPeriod> periods, int itemCount, ItemAt itemAt)
{
    std::vector<int> counts(periods.size(), 0);
    // Without a document the result is still one zero for each period, so a caller can index it as
    // usual.
    if (g_pAlbumDoc == nullptr || periods.empty())
        return counts;
    // Both the neighbour test below and the bisection need the periods in order of their start.
    std::sort(periods.begin(), periods.end(), [](const CountedPeriod& a, const CountedPeriod& b) { return a.from < b.from; });
    bool disjoint = true;
    // The test is strict: if one period ended at the very moment the next began, a date there
    // would belong to both, and the bisection would find only one of them.
    for (size_t i = 1; i < periods.size() && disjoint; ++i)
        disjoint = periods[i - 1].to < periods[i].from;
    const int kind = g_pAlbumDoc->GetItemDateKind();
    for (int i = 0; i < itemCount; ++i) {
        const AlbumItem* item = itemAt(i);
        const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
        if (status == nullptr)
            continue;
        const COleDateTime date = status->GetLocalDate(kind);
        if (date.GetStatus() != COleDateTime::valid)
            continue;
        const double day = static_cast<double>(date);
        if (disjoint) {
            // Finds the first period that starts after the date, so only the one before it can
            // hold the date. With periods starting on 1 January, 1 February and 1 March, 10
            // February gives March, and February is tested. An iterator at the beginning means the
            // date lies before every period.
            const auto after = std::upper_bound(periods.begin(), periods.end(), day,
                                                [](double value, const CountedPeriod& period) { return value < period.from; });
            // The end is tested as well, since a date may fall in a gap between periods or after
            // the last one.
            if (after != periods.begin() && day <= (after - 1)->to)
                ++counts[(after - 1)->slot];
            continue;
        }
        // Overlapping periods each count the date, so one item can raise several counts.
        for (const CountedPeriod& period : periods)
            if (day >= period.from && day <= period.to)
                ++counts[period.slot];
    }
    return counts;
}

} // namespace

// --- MonthModeDateBannerItem ---

MonthModeDateBannerItem::~MonthModeDateBannerItem() = default;

void MonthModeDateBannerItem::SetBanner(MonthModeDateBanner* banner)
{
    m_banner = banner;
}

void MonthModeDateBannerItem::SetDate(const COleDateTime& date)
{
    m_date = date;
    RebuildLabel();
}

// Without a banner or a text cache the cell has no label, so GetLabel can return null. BuildLabel
// is virtual, which gives a year cell its year here without an override of this method.
void MonthModeDateBannerItem::RebuildLabel()
{
    TextCache* cache = m_banner != nullptr ? m_banner->GetLabelCache() : nullptr;
    if (cache == nullptr) {
        m_label = nullptr;
        return;
    }
    m_label = new CachedText(cache);
    m_label->Append(BuildLabel());
}

// The result is the first of the month before, whatever day is given: 15 March gives 1 February,
// and January 2024 gives 1 December 2023. January of the first year gives the argument back.
COleDateTime MonthModeDateBannerItem::PreviousDate(const COleDateTime& date) const
{
    const int year = date.GetYear();
    const int month = date.GetMonth();
    if (month > 1)
        return FirstOfMonth(year, month - 1);
    return year > FirstYear ? FirstOfMonth(year - 1, 12) : date;
}

// Mirrors PreviousDate: any day in December 2024 gives 1 January 2025, and December of the last
// year gives the argument back.
COleDateTime MonthModeDateBannerItem::NextDate(const COleDateTime& date) const
{
    const int year = date.GetYear();
    const int month = date.GetMonth();
    if (month < 12)
        return FirstOfMonth(year, month + 1);
    return year < LastYear ? FirstOfMonth(year + 1, 1) : date;
}

// Built on the virtual NextDate, so it serves both kinds of cell: for February 2024 it runs to 29
// February 23:59:59, for a year cell of 2024 to 31 December 23:59:59. The start is m_date itself,
// which has to be the first of the period.
void MonthModeDateBannerItem::GetDateRange(COleDateTime& from, COleDateTime& to) const
{
    from = m_date;
    // The range runs to the last second of the period's last day, so that the items taken on
    // that day count; the last period of the calendar ends with the calendar's last second.
    const COleDateTime next = NextDate(m_date);
    to = next > m_date ? next - COleDateTimeSpan(0, 0, 0, 1) : COleDateTime(LastYear, 12, 31, 23, 59, 59);
}

CString MonthModeDateBannerItem::BuildLabel() const
{
    return m_date.Format(u"%b");
}

// Rescales the bar before it moves: with 5 of 10 shown and a new maximum of 20, the shown value
// becomes 10, which is still half the height. A maximum of 0 starts the bar from nothing.
void MonthModeDateBannerItem::SetCount(int count, int maximum)
{
    // Has to run before the two assignments below, because it needs the previous count and
    // maximum.
    m_shownValue = m_maximum != 0 ? static_cast<float>(maximum) * (static_cast<float>(m_count) / m_maximum) : 0.0f;
    m_count = count;
    m_maximum = maximum;
}

// Each step covers a share of what is left, so the bar slows down as it nears the count. With a
// count of 10, a step of 0.1 takes 0 to 1.0 and then to 1.9.
BOOL MonthModeDateBannerItem::AnimateBar(float step)
{
    if (std::lround(m_shownValue) == m_count)
        return FALSE;
    m_shownValue += (static_cast<float>(m_count) - m_shownValue) * step;
    // Shares of a shrinking distance would never quite arrive, so the last stretch of less than
    // one item is jumped. That step still returns TRUE; the next call returns FALSE.
    if (std::fabs(static_cast<float>(m_count) - m_shownValue) < 1.0f)
        m_shownValue = static_cast<float>(m_count);
    return TRUE;
}

// Steps to 1 January of the year before, so the month and day of the argument are dropped.
COleDateTime YearModeDateBannerItem::PreviousDate(const COleDateTime& date) const
{
    return date.GetYear() > FirstYear ? FirstOfMonth(date.GetYear() - 1, 1) : date;
}

COleDateTime YearModeDateBannerItem::NextDate(const COleDateTime& date) const
{
    return date.GetYear() < LastYear ? FirstOfMonth(date.GetYear() + 1, 1) : date;
}

CString YearModeDateBannerItem::BuildLabel() const
{
    return GetDate().Format(u"%Y");
}

// --- MonthModeDateBannerLayout ---

void MonthModeDateBannerLayout::Attach(MonthModeDateBanner* banner)
{
    m_banner = banner;
    Update();
}

// Places the arrows at both ends, the item area between them and the box in its middle. When the
// current cell sat on the old box, the whole strip is laid out again around the new one.
void MonthModeDateBannerLayout::Recalculate()
{
    MonthModeDateBannerItem* current = m_banner != nullptr ? m_banner->GetCurrentItem() : nullptr;
    // Has to be read before m_box is overwritten, as it compares the cell with the old box.
    const BOOL wasOnBox = current != nullptr && current->GetRect() == m_box;
    const CSize size = GetSize();
    const CSize arrow = m_banner != nullptr ? m_banner->GetArrowSize() : CSize(40, 40);
    m_previousArrow = CRect(CPoint(0, (size.cy - arrow.cy) / 2), arrow);
    m_nextArrow = CRect(CPoint(size.cx - arrow.cx, (size.cy - arrow.cy) / 2), arrow);
    m_itemArea = CRect(m_previousArrow.right, 0, m_nextArrow.left, size.cy);
    // The box takes 60 percent of the height, and its width follows from that: a height of 50
    // gives 30, hence a box 33 wide for months (factor 1.1) and 39 for years (factor 1.3).
    const int boxHeight = static_cast<int>(std::lround(0.6 * m_itemArea.Height()));
    const int boxWidth = static_cast<int>(std::lround(boxHeight * m_boxFactor));
    m_box = CRect(CPoint(m_itemArea.left + (m_itemArea.Width() - boxWidth) / 2, (size.cy - boxHeight) / 2),
                  CSize(boxWidth, boxHeight));
    // During a slide the cells stay where they are, and the following steps aim at the new box.
    if (!wasOnBox)
        return;
    const int at = m_banner->IndexOfItem(current);
    for (int i = 0; i < m_banner->GetItemCount(); ++i) {
        CRect cell = m_box;
        // GetStep already uses the new box width. With a box of 33 and a gap of 2, the cell two
        // places after the current one lies 70 to the right of the box.
        cell.OffsetRect((i - at) * GetStep(), 0);
        m_banner->GetItem(i)->SetRect(cell);
    }
}

// --- MonthModeDateBanner ---

MonthModeDateBanner::MonthModeDateBanner()
{
    AppDateLimits(m_earliest, m_latest);
}

MonthModeDateBanner::~MonthModeDateBanner()
{
    delete m_layout;
    DeleteItems();
}

// The strip owns its cells. m_current points into it and so is cleared along with them.
void MonthModeDateBanner::DeleteItems()
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items[i];
    m_items.RemoveAll();
    m_current = nullptr;
}

// Without a calendar content helper the label cache and the arrow size stay as they were set
// directly.
void MonthModeDateBanner::Attach(MonthMode* mode)
{
    m_mode = mode;
    if (auto* helper = mode != nullptr ? dynamic_cast<MonthModeContentHelper*>(mode->GetContentHelper()) : nullptr) {
        m_labelCache = &helper->GetBannerTextCache();
        if (LtUserMemBitmapPtr arrow = helper->GetPicture(MonthModeContentHelper::LeftArrowFilled))
            m_arrowSize = CSize(arrow->GetWidth(), arrow->GetHeight());
    }
    delete m_layout;
    // The layout is made after the arrow size is known, since Recalculate places the arrows by it.
    // CreateLayout is virtual, so it is called from here and not from the constructor, where the
    // year banner's override would not yet apply.
    m_layout = CreateLayout();
    m_layout->Attach(this);
}

MonthModeDateBannerItem* MonthModeDateBanner::CreateItem()
{
    return new MonthModeDateBannerItem;
}

MonthModeDateBannerLayout* MonthModeDateBanner::CreateLayout()
{
    return new MonthModeDateBannerLayout;
}

// The banner has to be set before the date, because SetDate builds the label at once from the
// banner's text cache. The caller puts the cell into m_items, which then owns it.
MonthModeDateBannerItem* MonthModeDateBanner::MakeItem(const COleDateTime& date, const CRect& rect)
{
    MonthModeDateBannerItem* item = CreateItem();
    item->SetBanner(this);
    item->SetDate(date);
    item->SetRect(rect);
    return item;
}

// Compares the whole rectangle, so a cell at the right place but of another size does not count as
// being on the box.
BOOL MonthModeDateBanner::IsOnBox(const MonthModeDateBannerItem* item) const
{
    return item != nullptr && m_layout != nullptr && item->GetRect() == m_layout->GetBox() ? TRUE : FALSE;
}

// The limits are tested on the date as given, not on the first of its month: with an earliest date
// of 15 March, 20 March is accepted although the stored date becomes 1 March.
void MonthModeDateBanner::SetDate(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid || date < m_earliest || date > m_latest)
        return;
    const COleDateTime first = FirstOfMonth(date.GetYear(), date.GetMonth());
    if (first == m_date)
        return;
    // MoveToDate takes its target from m_date. The target has to be the first of a period, because
    // cells are matched by exact equality.
    m_date = first;
    MoveToDate();
    FillVisible();
}

void YearModeDateBanner::SetDate(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    MonthModeDateBanner::SetDate(FirstOfMonth(date.GetYear(), 1));
}

MonthModeDateBannerItem* YearModeDateBanner::CreateItem()
{
    return new YearModeDateBannerItem;
}

MonthModeDateBannerLayout* YearModeDateBanner::CreateLayout()
{
    return new YearModeDateBannerLayout;
}

// Only the size of the rectangle is used; its position is ignored.
void MonthModeDateBanner::SetSize(const CRect& rect)
{
    if (m_layout == nullptr)
        return;
    const CSize size = rect.Size();
    if (size != m_layout->GetSize()) {
        m_layout->SetSize(size);
        m_layout->UpdateIfDirty();
    }
    FillVisible();
}

// Makes the cell of m_date current, adding cells if need be, but moves none: a cell made at the
// end of the strip may lie out of sight until Slide brings it in.
void MonthModeDateBanner::MoveToDate()
{
    if (m_layout == nullptr)
        return;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        if (m_items[i]->GetDate() == m_date) {
            m_current = m_items[i];
            return;
        }
    if (m_items.IsEmpty()) {
        // The only cell goes straight onto the box, so there is nothing to slide.
        m_current = MakeItem(m_date, m_layout->GetBox());
        m_items.Add(m_current);
        return;
    }
    const int step = m_layout->GetStep();
    // A strip of 9 cells allows 90 steps: a month 5 years past the end, 60 steps away, is walked
    // to, while one 10 years past it, 120 steps away, has the strip rebuilt.
    const int limit = GetItemCount() * m_searchReach;
    // The strip has no gaps and does not hold the date, so the date lies before the first cell or
    // after the last.
    const bool backwards = m_date < m_items[0]->GetDate();
    // Walk from the end of the strip towards the date; only when it is near are the cells made.
    COleDateTime date = backwards ? m_items[0]->GetDate() : m_items[GetItemCount() - 1]->GetDate();
    const MonthModeDateBannerItem* probe = backwards ? m_items[0] : m_items[GetItemCount() - 1];
    int walked = 0;
    while (walked < limit && date != m_date) {
        const COleDateTime next = backwards ? probe->PreviousDate(date) : probe->NextDate(date);
        if (next == date)
            break;
        date = next;
        ++walked;
    }
    if (date != m_date) {
        // With the strip empty, the second call takes the single-cell branch above, so this
        // recurses only once.
        DeleteItems();
        MoveToDate();
        return;
    }
    // Each new cell takes its date and its place from the neighbour at that end, which keeps the
    // strip in date order and evenly spaced.
    for (int i = 0; i < walked; ++i) {
        if (backwards) {
            MonthModeDateBannerItem* first = m_items[0];
            CRect rect = first->GetRect();
            rect.OffsetRect(-step, 0);
            m_items.InsertAt(0, MakeItem(first->PreviousDate(first->GetDate()), rect));
        } else {
            MonthModeDateBannerItem* last = m_items[GetItemCount() - 1];
            CRect rect = last->GetRect();
            rect.OffsetRect(step, 0);
            m_items.Add(MakeItem(last->NextDate(last->GetDate()), rect));
        }
    }
    m_current = backwards ? m_items[0] : m_items[GetItemCount() - 1];
}

void MonthModeDateBanner::FillVisible()
{
    if (m_layout == nullptr || m_items.IsEmpty())
        return;
    const CRect& area = m_layout->GetItemArea();
    const int step = m_layout->GetStep();
    for (;;) {
        MonthModeDateBannerItem* first = m_items[0];
        CRect rect = first->GetRect();
        rect.OffsetRect(-step, 0);
        const COleDateTime date = first->PreviousDate(first->GetDate());
        // Stops at the first cell that would lie wholly left of the item area, or at the start of
        // the calendar, where the date no longer changes.
        if (rect.right <= area.left || date == first->GetDate())
            break;
        m_items.InsertAt(0, MakeItem(date, rect));
    }
    for (;;) {
        MonthModeDateBannerItem* last = m_items[GetItemCount() - 1];
        CRect rect = last->GetRect();
        rect.OffsetRect(step, 0);
        const COleDateTime date = last->NextDate(last->GetDate());
        if (rect.left >= area.right || date == last->GetDate())
            break;
        m_items.Add(MakeItem(date, rect));
    }
    // Cells out of sight go, except the current one and those between it and the visible run,
    // which the strip still slides across.
    const int firstVisible = FirstVisibleIndex();
    const int lastVisible = LastVisibleIndex();
    const int current = IndexOfItem(m_current);
    int keepFirst = firstVisible, keepLast = lastVisible;
    // With the cells 4 to 10 in sight and the current one at 15, the cells 4 to 15 stay. With none
    // in sight, only the current one does.
    if (current >= 0) {
        keepFirst = firstVisible >= 0 ? std::min(firstVisible, current) : current;
        keepLast = lastVisible >= 0 ? std::max(lastVisible, current) : current;
    }
    if (keepFirst < 0) {
        DeleteItems();
        return;
    }
    // The tail goes before the head, since removing cells at the front would shift keepLast. Each
    // loop runs downwards so that the indexes still to come stay right.
    for (int i = GetItemCount() - 1; i > keepLast; --i) {
        delete m_items[i];
        m_items.RemoveAt(i);
    }
    for (int i = keepFirst - 1; i >= 0; --i) {
        delete m_items[i];
        m_items.RemoveAt(i);
    }
}

int MonthModeDateBanner::IndexOfItem(const MonthModeDateBannerItem* item) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i] == item)
            return i;
    return -1;
}

// A cell that is partly in view counts; one that merely touches the edge of the area does not.
int MonthModeDateBanner::FirstVisibleIndex() const
{
    if (m_layout == nullptr)
        return -1;
    const CRect& area = m_layout->GetItemArea();
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i]->GetRect().right > area.left && m_items[i]->GetRect().left < area.right)
            return i;
    return -1;
}

int MonthModeDateBanner::LastVisibleIndex() const
{
    if (m_layout == nullptr)
        return -1;
    const CRect& area = m_layout->GetItemArea();
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (m_items[i]->GetRect().right > area.left && m_items[i]->GetRect().left < area.right)
            return i;
    return -1;
}

MonthModeDateBannerItem* MonthModeDateBanner::FirstFullyVisibleItem() const
{
    if (m_layout == nullptr)
        return nullptr;
    const CRect& area = m_layout->GetItemArea();
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i]->GetRect().left >= area.left && m_items[i]->GetRect().right <= area.right)
            return m_items[i];
    return nullptr;
}

MonthModeDateBannerItem* MonthModeDateBanner::LastFullyVisibleItem() const
{
    if (m_layout == nullptr)
        return nullptr;
    const CRect& area = m_layout->GetItemArea();
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (m_items[i]->GetRect().left >= area.left && m_items[i]->GetRect().right <= area.right)
            return m_items[i];
    return nullptr;
}

void MonthModeDateBanner::UpdateCounts()
{
    // Cleared first, so that an early return leaves nothing for AddToCounts to build on and its
    // next call comes back here.
    m_countedItems.clear();
    const int first = FirstVisibleIndex();
    const int last = LastVisibleIndex();
    if (first < 0 || g_pAlbumDoc == nullptr)
        return;
    const std::vector<int> counts = CountItemsInPeriods(PeriodsOf(m_items, first, last), g_pAlbumDoc->GetItemCount(),
                                                        [](int i) { return g_pAlbumDoc->GetItemAt(i); });
    // The cells in sight share one maximum, so their bars can be compared with each other.
    const int maximum = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    for (int i = first; i <= last; ++i) {
        m_items[i]->SetCount(counts[static_cast<size_t>(i - first)], maximum);
        m_countedItems.push_back(m_items[i]);
    }
    m_countedAlbumSize = g_pAlbumDoc->GetItemCount();
    m_countedDateKind = g_pAlbumDoc->GetItemDateKind();
}

void MonthModeDateBanner::AddToCounts(const CPtrArray& added)
{
    const int first = FirstVisibleIndex();
    const int last = LastVisibleIndex();
    // The old counts can be added to only when the date kind is the same and the album grew by
    // just these items: counted at 100 with 3 added, it has to hold 103 now. Cells that changed
    // since then force a full count.
    BOOL same = first >= 0 && g_pAlbumDoc != nullptr && m_countedDateKind == g_pAlbumDoc->GetItemDateKind() &&
                m_countedAlbumSize + added.GetSize() == g_pAlbumDoc->GetItemCount() &&
                static_cast<size_t>(last - first + 1) == m_countedItems.size();
    for (int i = first; same && i <= last; ++i)
        same = m_countedItems[static_cast<size_t>(i - first)] == m_items[i];
    if (!same) {
        UpdateCounts();
        return;
    }
    std::vector<int> counts = CountItemsInPeriods(PeriodsOf(m_items, first, last), static_cast<int>(added.GetSize()),
                                                  [&added](int i) { return static_cast<const AlbumItem*>(added[i]); });
    // Adds the earlier counts to those of the new items. SetCount comes in a later loop, because
    // the common maximum is known only after every sum.
    for (int i = first; i <= last; ++i)
        counts[static_cast<size_t>(i - first)] += m_items[i]->GetCount();
    const int maximum = *std::max_element(counts.begin(), counts.end());
    for (int i = first; i <= last; ++i)
        m_items[i]->SetCount(counts[static_cast<size_t>(i - first)], maximum);
    m_countedAlbumSize = g_pAlbumDoc->GetItemCount();
}

BOOL MonthModeDateBanner::Slide(float step)
{
    if (m_layout == nullptr || m_current == nullptr || IsOnBox(m_current)) {
        UpdateCounts();
        return TRUE;
    }
    const double distance = m_layout->GetBox().left - m_current->GetRect().left;
    // Rounds away from zero, so that a step above 0 moves at least one pixel and the slide cannot
    // stall: at a step of 0.1, a distance of 7 moves by 1 and one of -7 by -1.
    const int move = static_cast<int>(distance > 0 ? std::ceil(step * distance) : std::floor(step * distance));
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items[i]->Offset(move);
    // The move opens a gap at one end and pushes cells out at the other. The current cell is kept
    // even when out of sight, so m_current stays valid.
    FillVisible();
    if (!IsOnBox(m_current))
        return FALSE;
    UpdateCounts();
    return TRUE;
}

// Steps every bar, without stopping at the first that moves. The result is the reverse of
// AnimateBar's.
BOOL MonthModeDateBanner::AnimateBars(float step)
{
    BOOL changed = FALSE;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        if (m_items[i]->AnimateBar(step))
            changed = TRUE;
    return changed ? FALSE : TRUE;
}
