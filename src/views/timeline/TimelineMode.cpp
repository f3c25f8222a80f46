/*
 * Groups the shown photos into one section per day, ordered by day. Filtering splits the items by
 * date range before the base class filters them, and sorting puts the days oldest first and then
 * orders the photos within each day. Sections are owned here, while each item points back to its
 * own, so adding, removing and refiltering must keep both sides in agreement. After any such
 * change the first indices and the largest count are worked out again, because they depend on
 * every section before or beside the changed one.
 */
#include "src/views/timeline/TimelineMode.h"

#include "platform/ui/Wnd.h"
#include "src/base/DayKeyCache.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemHints.h"
#include "src/views/photowell/PhotowellModeSorters.h"
#include "src/views/timeline/TimelineModeContentHelper.h"
#include "src/views/timeline/TimelineModeLayout.h"
#include "src/views/timeline/TimelineModeRenderer.h"
#include "src/views/tools/TimelineModeSelectTool.h"

#include <algorithm>

namespace {

TimelineModeItem* AsTimelineItem(PhotowellModeItem* item)
{
    return static_cast<TimelineModeItem*>(item);
}

} // namespace

TimelineMode::TimelineMode()
{
    m_modeId = ViewModeId::Timeline;
    m_liveTagSearch = TRUE;
}

TimelineMode::~TimelineMode()
{
    // The sections belong to this class, and the cells are still reachable here to have their
    // section pointers cleared.
    DeleteSections();
}

void TimelineMode::Detach()
{
    PhotowellMode::Detach();
}

COleDateTime TimelineMode::GetItemDate(const PhotowellModeItem* item)
{
    return GetAlbumItemDate(item != nullptr ? item->GetAlbumItem() : nullptr);
}

COleDateTime TimelineMode::GetAlbumItemDate(const AlbumItem* albumItem)
{
    const AlbumItemStatus* status = albumItem != nullptr ? albumItem->GetStatus() : nullptr;
    // A missing item or status gives day number 0, 30 December 1899, which is a valid date: such
    // photos share a section of their own at that day instead of being left without one.
    if (status == nullptr)
        return COleDateTime(0.0);
    return status->GetLocalDate(g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemDateKind() : 0);
}

AlbumModeRenderer* TimelineMode::CreateRenderer()
{
    return new TimelineModeRenderer(m_view, this);
}

AlbumModeContentHelper* TimelineMode::CreateContentHelper()
{
    auto* helper = new TimelineModeContentHelper;
    helper->BindTimeline(this);
    return helper;
}

AlbumModeTool* TimelineMode::CreateSelectTool()
{
    return new TimelineModeSelectTool(m_view, this);
}

void TimelineMode::CreateLayout()
{
    delete m_layout;
    m_timelineLayout = new TimelineModeLayout;
    m_layout = m_timelineLayout;
    m_timelineLayout->SetTimelineMode(this);
}

int TimelineMode::CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items)
{
    return CreateItemsOf<TimelineModeItem>(albumItems, items);
}

void TimelineMode::FilterItems(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                               PhotowellModeItemArray& hidden)
{
    PhotowellModeItemArray inRange, outOfRange;
    // Only items inside the range reach the base filter. Those outside are appended to hidden
    // afterwards, so that they are not lost between the two lists.
    FilterByDateRange(items, inRange, outOfRange);
    PhotowellMode::FilterItems(inRange, shown, hidden);
    hidden.Append(outOfRange);
}

void TimelineMode::FilterByTags(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                                PhotowellModeItemArray& hidden)
{
    // Tags hide nothing in this view: every item stays shown, in the given order.
    shown.Copy(items);
    hidden.RemoveAll();
}

void TimelineMode::FilterByDateRange(const PhotowellModeItemArray& items, PhotowellModeItemArray& inRange,
                                     PhotowellModeItemArray& outOfRange)
{
    inRange.Copy(items);
    outOfRange.RemoveAll();
}

void TimelineMode::SetSortAscending(BOOL ascending)
{
    PhotowellMode::SetSortAscending(ascending);
    Refilter();
}

void TimelineMode::SortItems()
{
    const int dateType = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemDateKind() : 0;
    // First of two sorts: this one, always ascending, brings photos of one day together, and the
    // run sort below then orders each day by the user's key and direction. Sorted by descending
    // time, photos of the 1st at 9:00 and 15:00 and of the 2nd at 8:00 come out as 1st 15:00, 1st
    // 9:00, 2nd 8:00.
    const BOOL byDate = SortItemArrayByDate(TRUE, m_shownItems, dateType);
    // Days run oldest first whatever the direction; only the order within a day follows it.
    // Sorted ascending by the user's own key, every date comparing, each day is already in its
    // order: ties came out in album order in both sorts.
    const BOOL daysInOrder = byDate && m_ascending && dateType >= 0 && dateType <= 3 && m_sortKey == dateType;
    // The first item's day once a run: breaking a date down is most of the walk.
    const PhotowellModeItem* keyed = nullptr;
    int firstDay = -1;
    DayKeyCache days;
    // The walk meets every item but the first as the second of a pair, its day just worked out:
    // whether all keys compare costs little here and a walk of the whole album later.
    BOOL comparable = m_shownItems.IsEmpty() || HasComparableKeys(m_shownItems[0]);
    SortRunsByKey(m_shownItems, [this, &keyed, &firstDay, &days, &comparable](PhotowellModeItem* first,
                                                                              PhotowellModeItem* item) {
        // A different first item means that a new run has begun, so its day is worked out again
        // just then.
        if (first != keyed) {
            keyed = first;
            firstDay = days.KeyOf(GetItemDate(first));
        }
        const int day = days.KeyOf(GetItemDate(item));
        // One item that fails settles the answer, and the test is skipped for the rest.
        if (comparable && !HasComparableKeysOfDay(item, day))
            comparable = FALSE;
        return firstDay == day;
    }, daysInOrder);
    // Sorting moved the cells, so their stored indices are brought in line with their new places.
    UpdateItemIndices();
    NoteComparableKeys(comparable);
}

BOOL TimelineMode::IsShownBefore(const PhotowellModeItem* a, const PhotowellModeItem* b) const
{
    const int dayA = TimelineModeDateSection::DayKey(GetItemDate(a));
    const int dayB = TimelineModeDateSection::DayKey(GetItemDate(b));
    // Must give the same order as SortItems: the earlier day first whatever the direction, and the
    // base order just for photos of one day.
    if (dayA != dayB)
        return dayA < dayB ? TRUE : FALSE;
    return PhotowellMode::IsShownBefore(a, b);
}

BOOL TimelineMode::HasComparableKeys(const PhotowellModeItem* item) const
{
    return HasComparableKeysOfDay(item, TimelineModeDateSection::DayKey(GetItemDate(item)));
}

BOOL TimelineMode::HasComparableKeysOfDay(const PhotowellModeItem* item, int dayKey) const
{
    // The day order is the date sort's only for a valid date of a date type.
    const int dateType = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemDateKind() : 0;
    // Takes the day key as an argument so that SortItems can pass the one from its cache. A
    // negative key fails the test, as does a base sort key that does not compare.
    return dateType != 1 && PhotowellModeSorters::HasComparableKey(item, dateType) && dayKey >= 0 &&
                   PhotowellMode::HasComparableKeys(item)
               ? TRUE
               : FALSE;
}

void TimelineMode::OnItemsAdded(const PhotowellModeItemArray& items)
{
    // Sections are updated and the layout is marked dirty before the base class runs, so a layout
    // it sets off works from the new sections.
    AddItemsToSections(items);
    if (m_layout != nullptr)
        m_layout->SetDirty();
    PhotowellMode::OnItemsAdded(items);
}

void TimelineMode::OnItemsRemoved(const PhotowellModeItemArray& items)
{
    RemoveItemsFromSections(items);
    if (m_layout != nullptr)
        m_layout->SetDirty();
    PhotowellMode::OnItemsRemoved(items);
}

void TimelineMode::OnItemsRefiltered(const PhotowellModeItemArray& shown, const PhotowellModeItemArray& hidden)
{
    // A shown photo may have a new date, and adding it again moves it to the right day; hidden
    // ones then leave their sections.
    AddItemsToSections(shown);
    RemoveItemsFromSections(hidden);
    if (m_layout != nullptr)
        m_layout->SetDirty();
    PhotowellMode::OnItemsRefiltered(shown, hidden);
}

void TimelineMode::AddItemsToSections(const PhotowellModeItemArray& items)
{
    TimelineModeDateSectionDateSearch search;
    DayKeyCache days;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        TimelineModeItem* item = AsTimelineItem(items[i]);
        if (item == nullptr)
            continue;
        const COleDateTime date = GetItemDate(item);
        const int dayKey = days.KeyOf(date);
        int index = -1;
        TimelineModeDateSection* present = item->GetSection();
        // Three outcomes: an item already in the section of its day stays, one in another day's
        // section moves, and one whose day has no section gets a new one. The search depends on
        // the list being sorted by day.
        if (search.Find(m_sectionsAscending, m_sections.GetData(), dayKey, GetSectionCount(), &index)) {
            TimelineModeDateSection* found = m_sections[index];
            if (present != found) {
                if (present != nullptr)
                    present->RemoveItem(item);
                found->AddItemOfDay(item, dayKey);
            }
            continue;
        }
        if (present != nullptr)
            present->RemoveItem(item);
        auto* section = new TimelineModeDateSection;
        section->Init(this, date);
        section->AddItem(item);
        // Inserted where the day sort would put it, so the list stays sorted by day.
        TimelineModeDateSection** data = m_sections.GetData();
        // Finds the first section whose day is not earlier: a day key of 30 among 10, 20 and 40
        // goes in at index 2, before 40. In an empty list it goes in at 0.
        const auto at = std::lower_bound(data, data + GetSectionCount(), section->GetDayKey(),
                                         [](const TimelineModeDateSection* a, int key) { return a->GetDayKey() < key; });
        m_sections.InsertAt(at - data, section);
    }
    // Moving the only photo of a day leaves its section empty. Such sections stay during the loop
    // above, where a later item may still fill them, and are removed here from the end so that a
    // removal does not shift the indices yet to be visited.
    for (int i = GetSectionCount() - 1; i >= 0; --i)
        if (m_sections[i]->GetCount() == 0)
            DeleteSectionAt(i);
    RenumberSections();
    UpdateLargestSectionCount();
}

void TimelineMode::RemoveItemsFromSections(const PhotowellModeItemArray& items)
{
    TimelineModeDateSectionDateSearch search;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        TimelineModeItem* item = AsTimelineItem(items[i]);
        TimelineModeDateSection* section = item != nullptr ? item->GetSection() : nullptr;
        // Items without a section are passed over, so a list of hidden cells that were never shown
        // is accepted.
        if (section == nullptr)
            continue;
        section->RemoveItem(item);
        if (section->GetCount() != 0)
            continue;
        int index = -1;
        // The item knows its section but not the section's place in the list, so the place is
        // searched by day. The emptied section is still listed, which keeps the list valid for the
        // search.
        if (search.FindDay(m_sectionsAscending, m_sections.GetData(), section->GetDay(), GetSectionCount(), &index))
            DeleteSectionAt(index);
    }
    RenumberSections();
    UpdateLargestSectionCount();
}

void TimelineMode::DeleteSectionAt(int index)
{
    // Leaves the first indices and the largest count out of date; both callers refresh them once
    // after their loops.
    delete m_sections[index];
    m_sections.RemoveAt(index);
}

void TimelineMode::DeleteSections()
{
    // The items forget their sections first: they may outlive them until the photowell drops them.
    for (int i = 0; i < GetItemCount(); ++i)
        AsTimelineItem(m_shownItems[i])->SetSection(nullptr);
    for (INT_PTR i = 0; i < m_hiddenItems.GetSize(); ++i)
        AsTimelineItem(m_hiddenItems[i])->SetSection(nullptr);
    for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
        delete m_sections[i];
    m_sections.RemoveAll();
    UpdateLargestSectionCount();
}

void TimelineMode::RenumberSections()
{
    // Each first index is the sum of the counts before it: counts of 3, 2 and 4 give 0, 3 and 5.
    // These match places among the shown items because both lists run by ascending day.
    int first = 0;
    for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
        m_sections[i]->SetFirstIndex(first);
        first += m_sections[i]->GetCount();
    }
}

void TimelineMode::UpdateLargestSectionCount()
{
    m_largestSectionCount = 0;
    for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
        m_largestSectionCount = std::max(m_largestSectionCount, m_sections[i]->GetCount());
}

BOOL TimelineMode::GetSection(int index, TimelineModeDateSection*& section) const
{
    // An index out of bounds, such as the -1 of a failed search, gives a null section and FALSE.
    section = index >= 0 && index < GetSectionCount() ? m_sections[index] : nullptr;
    return section != nullptr;
}

BOOL TimelineMode::GetSectionOfItemAt(int index, TimelineModeDateSection*& section) const
{
    section = nullptr;
    PhotowellModeItem* item = GetItem(index);
    if (item == nullptr)
        return FALSE;
    // TRUE means that there is an item at the index; its section can still be null, so the caller
    // has to test the pointer as well.
    section = AsTimelineItem(item)->GetSection();
    return TRUE;
}

int TimelineMode::IndexOfSection(const TimelineModeDateSection* section) const
{
    for (int i = 0; i < GetSectionCount(); ++i)
        if (m_sections[i] == section)
            return i;
    return -1;
}

int TimelineMode::EnsureSectionVisible(PhotowellModeItem* item)
{
    TimelineModeDateSection* section = item != nullptr ? AsTimelineItem(item)->GetSection() : nullptr;
    // Returns 0 when there is no section or no window to scroll, and 1 when the section is at the
    // top, whether or not scrolling was needed.
    if (section == nullptr || m_view == nullptr || m_view->GetSafeHwnd() == nullptr)
        return 0;
    const int visibleTop = GetScrollPosition(SB_VERT);
    if (section->GetRect().top == visibleTop)
        return 1;
    // The distance is signed: with the view at 650, a section at 900 scrolls by 250 and one at 400
    // by -250.
    ScrollVertBy(section->GetRect().top - visibleTop);
    return 1;
}

int TimelineMode::EnsureAlbumItemSectionVisible(AlbumItem* albumItem)
{
    const int index = FindAlbumItemIndex(albumItem);
    // -1 tells an album item without a shown cell apart from the 0 of a section that could not be
    // scrolled to.
    if (index == -1)
        return -1;
    return EnsureSectionVisible(GetItem(index));
}

BOOL TimelineMode::OnHint(Hint* hint)
{
    if (!PhotowellMode::OnHint(hint))
        return FALSE;
    if (hint == nullptr)
        return TRUE;
    CPtrArray items;
    // For a hint of another type the list stays empty.
    if (auto* itemHint = dynamic_cast<AlbumItemHint*>(hint))
        itemHint->GetItems(items);
    switch (hint->GetHintId()) {
    case HintDocumentCleared:
        // The sections go before the layout is worked out again, so that it does not place days of
        // the cleared album; what lies under the mouse is looked up last, on the new layout.
        DeleteSections();
        RecalcLayout();
        Rehover();
        break;
    case HintItemRefreshStatus:
    case HintItemRevert:
    case 322:
    case 323:
    case 324:
    case 325:
    case 326:
    case 327:
    case HintItemRefreshPath:
    case HintItemMoveFile:
        // The picture and the file's path may have changed as well as the date, so the bitmap, the
        // cell's own layout and the watcher are updated along with the grouping.
        UpdateItems(items, PhotowellModeUpdateRefresh | PhotowellModeUpdateRelayoutItem | PhotowellModeUpdateBitmap |
                               PhotowellModeUpdateRelayoutAll | PhotowellModeUpdateWatcher |
                               PhotowellModeUpdateRefilter);
        break;
    case HintItemDates:
        // New dates leave the picture as it is but can move a photo to another day or out of the
        // range, hence the refilter and the full layout without a new bitmap.
        UpdateItems(items, PhotowellModeUpdateRefresh | PhotowellModeUpdateRelayoutAll | PhotowellModeUpdateRefilter);
        break;
    default:
        break;
    }
    return TRUE;
}

void TimelineMode::UpdateScrollBars()
{
    // Until CreateLayout has run there is no extent to scroll over, and the scroll bars are left
    // as they are.
    if (m_timelineLayout != nullptr)
        ShowScrollBarsForExtent(m_timelineLayout->GetExtent());
}

void TimelineMode::AdjustToScrollBars()
{
    if (m_timelineLayout != nullptr)
        AdjustScrollBarsToExtent(m_timelineLayout->GetExtent());
}
