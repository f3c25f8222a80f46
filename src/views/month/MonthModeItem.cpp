/*
 * Holds the contents of the calendar: a month owns a fixed grid of day cells, and a day keeps
 * references to the album items, events and diary entry of its date. A batch of items is sorted by
 * date, cut down to the month's range by bisection and handed out to the days in one walk. A day's
 * items are kept in one of two orders, by pointer for lookup or as displayed for pictures, and are
 * sorted only when the other order is needed. Which date of an item counts is the document's
 * choice, so sorting, searching and placing have to use the same kind. Building a month comes
 * first; later it can be moved to another month with its cells reused.
 */
#include "src/views/month/MonthModeItem.h"

#include "src/document/AlbumSorts.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/PosterFrames.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/AlbumEvent.h"
#include "src/controls/CachedText.h"
#include "src/views/AlbumModeContentHelper.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeContentHelper.h"
#include "src/views/month/MonthModeLayout.h"

#include <algorithm>
#include <vector>

namespace {

// The most pictures that a day's composite is made from.
constexpr int MaxCompositeItems = 9;

BOOL SameDay(const COleDateTime& a, const COleDateTime& b)
{
    // Each date broken down once rather than once a field: a day of a large album asks for every item.
    SYSTEMTIME first{}, second{};
    // An invalid date equals no day, not even another invalid one, so the blank cells of the grid
    // take no items.
    if (a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid && a.GetAsSystemTime(first) &&
        b.GetAsSystemTime(second))
        return first.wYear == second.wYear && first.wMonth == second.wMonth && first.wDay == second.wDay ? TRUE : FALSE;
    // Reached with two valid dates only when a conversion above failed; the fields are then
    // compared one by one.
    return a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid &&
                   a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay()
               ? TRUE
               : FALSE;
}

// The display order: the album's own sort, ascending.
void SortForDisplay(CPtrArray& items)
{
    if (g_pAlbumDoc != nullptr)
        g_pAlbumDoc->SortItems(TRUE, items);
    else
        SortByMonthModeDate(items);
}

} // namespace

int GetMonthModeDateType()
{
    // Keeps the kind within the range the calendar handles: 7 becomes 3, -1 becomes 0, and without
    // a document it is 0.
    return g_pAlbumDoc != nullptr ? std::clamp(g_pAlbumDoc->GetItemDateKind(), 0, 3) : 0;
}

COleDateTime GetMonthModeItemDate(const AlbumItem* item)
{
    return GetItemLocalDate(item, GetMonthModeDateType());
}

// Drops the time of day, so that two moments of one day compare equal: 5 March 17:30 becomes 5
// March 00:00.
COleDateTime GetDayOfDate(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return GetInvalidMonthModeDate();
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

// Parts outside the calendar give a date whose status is not valid. The blank cells before and
// after a month carry it.
COleDateTime GetInvalidMonthModeDate()
{
    return COleDateTime(-1, -1, -1, -1, -1, -1);
}

// Sorts the array in place, ending with the date kind in use. FindItemRange depends on this order
// for its bisection.
void SortByMonthModeDate(CPtrArray& items)
{
    auto* data = reinterpret_cast<AlbumItem**>(items.GetData());
    const int count = static_cast<int>(items.GetSize());
    AlbumItemDocPositionSort().Sort(TRUE, data, count);
    switch (GetMonthModeDateType()) {
    case AlbumItemDateCreated: AlbumItemDateSort<AlbumItemDateCreated>().Sort(TRUE, data, count); break;
    case AlbumItemDateFileCreated: AlbumItemFileCreationTimeSort().Sort(TRUE, data, count); break;
    case AlbumItemDateFileModified: AlbumItemFileModificationTimeSort().Sort(TRUE, data, count); break;
    default: AlbumItemExifTimeSorter().Sort(TRUE, data, count); break;
    }
}

BOOL AlbumItemDateInsersionSearch::IsLess(AlbumItem* const* element, const COleDateTime& key)
{
    return CompareAlbumDates(GetItemLocalDate(*element, m_dateType), key) < 0 ? TRUE : FALSE;
}

BOOL AlbumItemDateInsersionSearch::IsGreater(AlbumItem* const* element, const COleDateTime& key)
{
    return CompareAlbumDates(GetItemLocalDate(*element, m_dateType), key) > 0 ? TRUE : FALSE;
}

int AlbumItemDateInsersionSearch::FindIndex(AlbumItem* const* data, int count, const COleDateTime& key)
{
    // Read once for each search and before Find, because the two comparisons use it for every
    // element they look at.
    m_dateType = GetMonthModeDateType();
    int index = 0;
    // The result is ignored on purpose: the index is wanted as an insertion point, whether or not
    // an item has exactly this date.
    Find(TRUE, data, key, count, &index);
    return index;
}

// --- MonthModeItemDayEvent ---

namespace {

// Null when the mode has another kind of content helper; the callers then go without laid-out
// text.
MonthModeContentHelper* CalendarHelper(const MonthMode* mode)
{
    return mode != nullptr ? dynamic_cast<MonthModeContentHelper*>(mode->GetContentHelper()) : nullptr;
}

Kernel::CPtr<CachedText> LayOut(TextCache& cache, const CString& text)
{
    Kernel::CPtr<CachedText> made = new CachedText(&cache);
    made->Append(text);
    return made;
}

} // namespace

// Holds a reference to the event until the destructor releases it. The text is laid out here,
// once, so a change of name needs a new cell, which UpdateEvent makes.
MonthModeItemDayEvent::MonthModeItemDayEvent(MonthModeItemDay* day, AlbumEvent* event) : m_day(day), m_event(event)
{
    if (m_event != nullptr)
        m_event->AddRef();
    if (MonthModeContentHelper* helper = CalendarHelper(day != nullptr ? day->GetMode() : nullptr))
        if (m_event != nullptr)
            m_text = LayOut(helper->GetEventTextCache(), m_event->GetName());
}

MonthModeItemDayEvent::~MonthModeItemDayEvent()
{
    if (m_event != nullptr)
        m_event->Release();
}

// --- MonthModeItemDay ---

MonthModeItemDay::MonthModeItemDay() : m_date(GetInvalidMonthModeDate()) {}

MonthModeItemDay::~MonthModeItemDay()
{
    Clear();
}

MonthMode* MonthModeItemDay::GetMode() const
{
    return m_month != nullptr ? m_month->GetMode() : nullptr;
}

// Prepares a cell for first use or for reuse. It loads the diary entry and the events, while the
// items have to be added afterwards.
BOOL MonthModeItemDay::Init(MonthModeItem* month, const COleDateTime& date)
{
    Clear();
    // Has to come after Clear, which resets it, and before LoadEvents, whose cells reach the text
    // cache through the month's mode.
    m_month = month;
    m_date = GetDayOfDate(date);
    // Both loaders below test this flag, so a blank cell ends up without a diary entry and without
    // events.
    m_valid = m_date.GetStatus() == COleDateTime::valid ? TRUE : FALSE;
    m_layout = new MonthModeItemDayLayout;
    m_layout->SetDay(this);
    CRect first;
    // While Build is making its cells the month has no layout yet, so this is skipped and the size
    // comes later from MonthModeItem::SetSize.
    if (m_month != nullptr && m_month->GetLayout() != nullptr && m_month->GetLayout()->GetDayRect(0, first)) {
        m_layout->SetSize(first.Size());
        m_layout->UpdateIfDirty();
    }
    LoadDiaryEntry();
    LoadEvents();
    return TRUE;
}

// Turns the cell to another day but keeps its layout and its place in the grid. The old items are
// released and no new ones are fetched, so the caller has to add them. If the day is the same,
// nothing is dropped.
void MonthModeItemDay::ChangeDate(const COleDateTime& date)
{
    const COleDateTime day = GetDayOfDate(date);
    if (day == m_date)
        return;
    m_date = day;
    m_valid = m_date.GetStatus() == COleDateTime::valid ? TRUE : FALSE;
    ReleaseItems();
    DropPictures();
    ClearComposite();
    LoadDiaryEntry();
    LoadEvents();
    if (m_layout != nullptr) {
        m_layout->SetDirty();
        m_layout->UpdateIfDirty();
    }
}

void MonthModeItemDay::Clear()
{
    ClearDiaryEntry();
    DeleteEvents();
    delete m_layout;
    m_layout = nullptr;
    ReleaseItems();
    m_month = nullptr;
    ClearComposite();
}

void MonthModeItemDay::ReleaseItems()
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_items[i]->Release();
    m_items.RemoveAll();
    // m_unordered says that the array's order cannot be relied on; m_pointerOrder says which order
    // it has once it can. Set like this, the first use of either order sorts.
    m_unordered = 1;
    m_pointerOrder = 1;
}

void MonthModeItemDay::DeleteEvents()
{
    for (INT_PTR i = 0; i < m_events.GetSize(); ++i)
        delete m_events[i];
    m_events.RemoveAll();
}

// The keys name the thumbnails the composite was made from, so the two are dropped together.
void MonthModeItemDay::ClearComposite()
{
    m_composite = nullptr;
    m_compositeKeys.RemoveAll();
}

void MonthModeItemDay::LoadDiaryEntry()
{
    AlbumDiary* diary = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetDiary() : nullptr;
    AlbumDiaryEntry* entry = m_valid && diary != nullptr ? diary->FindEntry(m_date) : nullptr;
    // The new reference is taken before the old one is released. The cell may already hold this
    // same entry, and releasing it first could destroy it.
    if (entry != nullptr)
        entry->AddRef();
    ClearDiaryEntry();
    m_diaryEntry = entry;
}

void MonthModeItemDay::SetDiaryEntry(AlbumDiaryEntry* entry)
{
    // An entry for another day is ignored and the one held stays.
    if (!m_valid || entry == nullptr || !SameDay(entry->GetDate(), m_date))
        return;
    entry->AddRef();
    ClearDiaryEntry();
    m_diaryEntry = entry;
}

void MonthModeItemDay::ClearDiaryEntry()
{
    if (m_diaryEntry != nullptr)
        m_diaryEntry->Release();
    m_diaryEntry = nullptr;
}

void MonthModeItemDay::LoadEvents()
{
    DeleteEvents();
    AlbumEvents* events = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetEvents() : nullptr;
    if (!m_valid || events == nullptr)
        return;
    CArray<COleDateTime, const COleDateTime&> dates;
    CPtrArray occurring;
    // The same day is given as both ends, which asks for the occurrences of this one day.
    events->GetOccurrences(m_date, m_date, dates, occurring);
    for (INT_PTR i = 0; i < occurring.GetSize(); ++i)
        AddEvent(static_cast<AlbumEvent*>(occurring[i]));
}

// Events that do not fall on this day are ignored, so a caller may offer an event to every cell.
// Duplicates are not looked for.
void MonthModeItemDay::AddEvent(AlbumEvent* event)
{
    if (!m_valid || event == nullptr || !event->OccursOn(m_date))
        return;
    m_events.Add(new MonthModeItemDayEvent(this, event));
}

// Removes the first cell that shows the event; an event that is not here changes nothing. The
// pointer is only compared.
void MonthModeItemDay::RemoveEvent(AlbumEvent* event)
{
    for (INT_PTR i = 0; i < m_events.GetSize(); ++i) {
        if (m_events[i]->GetEvent() == event) {
            delete m_events[i];
            m_events.RemoveAt(i);
            return;
        }
    }
}

// Also covers an event that moved: if it went from the 5th to the 7th, the 5th loses it and does
// not take it back, while the 7th had nothing to remove and gains it. An event that stays goes to
// the end of the list.
void MonthModeItemDay::UpdateEvent(AlbumEvent* event)
{
    if (!m_valid)
        return;
    RemoveEvent(event);
    AddEvent(event);
}

// Filters the batch down to the items of this day. FALSE means that none belonged here; an empty
// batch gives TRUE, and so does one whose items were already in the cell.
BOOL MonthModeItemDay::AddItems(const CPtrArray& items)
{
    if (items.GetSize() == 0)
        return TRUE;
    CPtrArray dated;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (SameDay(GetMonthModeItemDate(static_cast<AlbumItem*>(items[i])), m_date))
            dated.Add(items[i]);
    AddDatedItems(dated);
    return dated.GetSize() > 0 ? TRUE : FALSE;
}

// The caller vouches that the items belong to this day. Those already present are skipped, and
// each new one gets a reference.
void MonthModeItemDay::AddDatedItems(const CPtrArray& items)
{
    if (items.GetSize() == 0)
        return;
    EnsurePointerOrder();
    // The search covers the cells' items in pointer order; the batch holds each item once.
    const int sorted = static_cast<int>(m_items.GetSize());
    PtrSearch<AlbumItem> search;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        // Only the part that was there before is searched, as the items appended meanwhile are not
        // in order. With 4 items present and 3 offered, one of them known, the search always
        // covers 4 and the array ends with 6.
        if (search.Find(TRUE, m_items.GetData(), item, sorted, nullptr))
            continue;
        item->AddRef();
        m_items.Add(item);
    }
    // The appended items break the pointer order, so the next use of either order has to sort
    // again.
    m_unordered = 1;
    if (m_layout != nullptr) {
        m_layout->SetDirty();
        m_layout->UpdateIfDirty();
    }
}

// Takes over the caller's references along with the items, so the caller must not release them
// afterwards. The items have to be of this day, in display order and each given once, since none
// of this is checked here.
void MonthModeItemDay::AdoptDatedItemsInDisplayOrder(AlbumItem* const* items, INT_PTR count)
{
    if (count == 0)
        return;
    if (m_items.GetSize() != 0) {
        CPtrArray list;
        list.SetSize(count);
        for (INT_PTR i = 0; i < count; ++i)
            list[i] = items[i];
        AddDatedItems(list);
        // AddDatedItems took references of its own for the new items, so the ones handed over are
        // given back.
        for (INT_PTR i = 0; i < count; ++i)
            items[i]->Release();
        return;
    }
    m_items.SetSize(count);
    std::copy(items, items + count, m_items.GetData());
    // Records the promised order as already reached, which spares the sort at the first picture.
    m_pointerOrder = 0;
    m_unordered = 0;
    if (m_layout != nullptr) {
        m_layout->SetDirty();
        m_layout->UpdateIfDirty();
    }
}

// Looks at every item, so that a mere question does not sort the array and undo the display order.
BOOL MonthModeItemDay::HasItem(AlbumItem* item)
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        if (m_items[i] == item)
            return TRUE;
    return FALSE;
}

BOOL MonthModeItemDay::RemoveItem(AlbumItem* item)
{
    EnsurePointerOrder();
    PtrSearch<AlbumItem> search;
    int index = -1;
    if (!search.Find(TRUE, m_items.GetData(), item, static_cast<int>(m_items.GetSize()), &index))
        return FALSE;
    // Released while the slot can still be read. Taking one element out leaves the others in
    // pointer order, so no flag changes.
    m_items[index]->Release();
    m_items.RemoveAt(index);
    return TRUE;
}

void MonthModeItemDay::RemoveStaleItems()
{
    // Collected first, because RemoveItem may sort m_items again and shortens it, which would
    // upset a loop running over it.
    CPtrArray stale;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        if (!SameDay(GetMonthModeItemDate(m_items[i]), m_date))
            stale.Add(m_items[i]);
    for (INT_PTR i = 0; i < stale.GetSize(); ++i)
        RemoveItem(static_cast<AlbumItem*>(stale[i]));
    DropPictures();
}

// Cancels a load still under way and takes the finished picture out of the mode's cache. The keys
// are reset even when there is no mode or cache to tell.
void MonthModeItemDay::DropPictures()
{
    MonthMode* mode = GetMode();
    if (MemBitmapCache* cache = mode != nullptr ? mode->GetThumbnailCache() : nullptr) {
        if (m_pendingPictureKey != GUID_NULL)
            cache->CancelLoad(m_pendingPictureKey);
        if (m_pictureKey != GUID_NULL)
            cache->RemoveItem(m_pictureKey);
    }
    m_pictureKey = GUID_NULL;
    m_pendingPictureKey = GUID_NULL;
}

void MonthModeItemDay::GetItems(CPtrArray& items) const
{
    items.SetSize(m_items.GetSize());
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        items[i] = m_items[i];
}

// The pointer is lent without a reference of its own; null means that the day is empty.
// GetThumbnail shows this same item.
AlbumItem* MonthModeItemDay::GetLastItem()
{
    if (m_items.GetSize() == 0)
        return nullptr;
    EnsureDisplayOrder();
    return m_items[m_items.GetSize() - 1];
}

// Sorts only when the array is not already in pointer order. The searches in AddDatedItems and
// RemoveItem rely on it.
void MonthModeItemDay::EnsurePointerOrder()
{
    if (m_pointerOrder != 0 && m_unordered == 0)
        return;
    m_pointerOrder = 1;
    m_unordered = 0;
    AlbumItemPtrSort().Sort(TRUE, m_items.GetData(), static_cast<int>(m_items.GetSize()));
}

void MonthModeItemDay::EnsureDisplayOrder()
{
    if (m_pointerOrder == 0 && m_unordered == 0)
        return;
    m_pointerOrder = 0;
    m_unordered = 0;
    // The album's sort works on a CPtrArray, so the pointers go through a copy. They only change
    // places, so the reference counts stay as they are.
    CPtrArray items;
    GetItems(items);
    SortForDisplay(items);
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        m_items[i] = static_cast<AlbumItem*>(items[i]);
}

// Tries in turn the item's own thumbnail, the overlay of a collection and a placeholder picture
// chosen by the kind.
LtUserMemBitmapPtr MonthModeItemDay::GetItemThumbnail(MonthMode* mode, AlbumItem* item, BOOL& pending, int& kind)
{
    pending = FALSE;
    kind = PlaceholderNone;
    if (item == nullptr || mode == nullptr)
        return nullptr;
    CompressedBitmapCache* cache = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetCompressedBitmapCache() : nullptr;
    LtUserMemBitmapPtr bitmap = AlbumItemPosterFrame::GetThumbnail(cache, item, pending, kind);
    // While a load is pending no placeholder is substituted, so the caller can tell waiting from
    // having nothing.
    if (bitmap || pending)
        return bitmap;
    const AlbumModeContentHelper* helper = mode->GetContentHelper();
    if (helper == nullptr)
        return nullptr;
    using Picture = AlbumModeContentHelper::Picture;
    // Indexed by the placeholder kind, so the order of the entries has to follow the values of
    // those kinds.
    static constexpr Picture pictures[] = {
        AlbumModeContentHelper::PlaceholderUnknown,   AlbumModeContentHelper::PlaceholderAudio,
        AlbumModeContentHelper::PlaceholderUnknown,   AlbumModeContentHelper::PlaceholderPreparing,
        AlbumModeContentHelper::PlaceholderMissing,   AlbumModeContentHelper::PlaceholderDisc,
        AlbumModeContentHelper::PlaceholderVideo,     AlbumModeContentHelper::PlaceholderVideoSound,
    };
    if (kind == PlaceholderNone && item->GetStatus() != nullptr &&
        (item->GetStatus()->GetKind() & AlbumItemKind::Collection) != 0) {
        if (LtUserMemBitmapPtr overlay = helper->GetProjectOverlay(item))
            return overlay;
    }
    // A kind outside the table is brought to its nearest end: 9 uses the last of the eight
    // entries.
    return helper->GetPicture(pictures[std::clamp(kind, 0, 7)]);
}

// Gives the picture of the last item in display order. It also changes the layout: a photo or
// video with a thumbnail of its own is fitted to the item, while anything else is laid out as a
// placeholder.
LtUserMemBitmapPtr MonthModeItemDay::GetThumbnail(BOOL& pending)
{
    EnsureDisplayOrder();
    pending = FALSE;
    if (m_items.GetSize() == 0)
        return nullptr;
    AlbumItem* item = m_items[m_items.GetSize() - 1];
    int kind = PlaceholderNone;
    LtUserMemBitmapPtr bitmap = GetItemThumbnail(GetMode(), item, pending, kind);
    const DWORD itemKind = item->GetStatus() != nullptr ? item->GetStatus()->GetKind() : 0;
    const BOOL real = kind == PlaceholderNone && (itemKind & (AlbumItemKind::Photo | AlbumItemKind::Video)) != 0;
    if (m_layout != nullptr) {
        m_layout->SetPlaceholder(real ? FALSE : TRUE);
        m_layout->SetFitToItem(real);
        m_layout->UpdateIfDirty();
    }
    return bitmap;
}

// Builds the composite of a day with several items, or keeps the existing one while it still
// matches. Compact cells get none.
void MonthModeItemDay::PreparePictures()
{
    if (m_layout == nullptr || m_layout->IsCompact())
        return;
    EnsureDisplayOrder();
    // Takes the first items in display order and lists them backwards: of 12 items, those at 8
    // down to 0.
    const int count = std::min(static_cast<int>(m_items.GetSize()), MaxCompositeItems);
    std::vector<AlbumItem*> taken;
    for (int i = count - 1; i >= 0; --i)
        taken.push_back(m_items[i]);
    // The composite stays while every item still has the thumbnail it was built from.
    BOOL changed = FALSE;
    // Only the common length is compared here; a difference in number is caught by the test after
    // the loop.
    const INT_PTR compared = std::min<INT_PTR>(static_cast<INT_PTR>(taken.size()), m_compositeKeys.GetSize());
    for (INT_PTR i = 0; i < compared && !changed; ++i) {
        const AlbumItemPosterFrame* frame = taken[i]->GetPosterFrame();
        const GUID key = frame != nullptr ? frame->GetThumbnailKey() : GUID_NULL;
        const int code = taken[i]->GetStatus() != nullptr ? taken[i]->GetStatus()->GetFileInfoCode() : 0;
        // An item without a key counts as changed unless its file info code is -2, so the
        // composite is tried again until the key exists.
        if ((key == GUID_NULL && code != -2) || key != m_compositeKeys[i])
            changed = TRUE;
    }
    if (!changed && static_cast<INT_PTR>(taken.size()) == m_compositeKeys.GetSize() && !taken.empty() && m_composite)
        return;
    ClearComposite();
    // One picture needs no composite. The old one is already gone by now, so a day that shrank to
    // one item does not keep it.
    if (taken.size() < 2)
        return;
    CPtrArray kept;
    std::vector<LtUserMemBitmapPtr> thumbnails;
    for (AlbumItem* item : taken) {
        BOOL pending = FALSE;
        int kind = PlaceholderNone;
        LtUserMemBitmapPtr thumbnail = GetItemThumbnail(GetMode(), item, pending, kind);
        if (!thumbnail)
            continue;
        kept.Add(item);
        thumbnails.push_back(thumbnail);
        const AlbumItemPosterFrame* frame = item->GetPosterFrame();
        // A pending item adds no key, nor does one skipped above for want of a thumbnail. With 4
        // items and one pending there are 3 keys, the numbers differ, and the next call builds the
        // composite again.
        if (kind != PlaceholderPending)
            m_compositeKeys.Add(frame != nullptr ? frame->GetThumbnailKey() : GUID_NULL);
    }
    const AlbumModeContentHelper* helper = GetMode() != nullptr ? GetMode()->GetContentHelper() : nullptr;
    const CSize size = helper != nullptr ? helper->GetPictureSize() : CSize(100, 100);
    ComposePosterFrames(m_composite, kept, thumbnails, RGB(255, 255, 255), size);
    m_layout->SetDirty();
    m_layout->UpdateIfDirty();
}

void MonthModeItemDay::SetSize(CSize size)
{
    if (m_layout == nullptr)
        return;
    m_layout->SetSize(size);
    m_layout->UpdateIfDirty();
}

void MonthModeItemDay::SetCompact(BOOL compact)
{
    if (m_layout == nullptr)
        return;
    m_layout->SetCompact(compact);
    m_layout->UpdateIfDirty();
}

// --- MonthModeItem ---

MonthModeItem::~MonthModeItem()
{
    Clear();
}

void MonthModeItem::Clear()
{
    for (INT_PTR i = 0; i < m_days.GetSize(); ++i)
        delete m_days[i];
    m_days.RemoveAll();
    m_mode = nullptr;
    delete m_layout;
    m_layout = nullptr;
    m_shortHeading.Empty();
    m_longHeading.Empty();
    m_shortHeadingText = nullptr;
    m_longHeadingText = nullptr;
}

// Lays out the grid as blank cells up to the weekday of the 1st, the days, and blank cells up to
// the fixed number. With 3 leading cells the 1st is at index 3 and the 30th at index 32. Items are
// not loaded here.
BOOL MonthModeItem::Build(MonthMode* mode, const COleDateTime& date)
{
    Clear();
    if (mode == nullptr)
        return FALSE;
    m_firstDay = COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
    // Set before the cells are made, because their events reach the text cache through it.
    m_mode = mode;
    m_monthDay.SetMonth(date.GetYear(), date.GetMonth());
    m_leadingCells = m_monthDay.GetFirstWeekday();
    auto addCell = [this](const COleDateTime& day) {
        auto* cell = new MonthModeItemDay;
        // The cell joins the array, which owns it, before Init runs.
        m_days.Add(cell);
        cell->Init(this, day);
    };
    for (int i = 0; i < m_leadingCells; ++i)
        addCell(GetInvalidMonthModeDate());
    for (int d = 1; d <= m_monthDay.GetDayCount(); ++d)
        addCell(COleDateTime(date.GetYear(), date.GetMonth(), d, 0, 0, 0));
    while (m_days.GetSize() < DayCellCount)
        addCell(GetInvalidMonthModeDate());
    m_layout = new MonthModeItemLayout;
    m_layout->SetMonth(this);
    if (const MonthModeLayout* layout = mode->GetLayout())
        m_layout->SetSize(layout->GetCellSize(FALSE));
    m_layout->UpdateIfDirty();
    MakeHeadingTexts();
    return TRUE;
}

// Moves a built month to another one by giving the existing cells new dates. Days that change lose
// their items, so the new month's items have to be added afterwards.
void MonthModeItem::SetMonth(const COleDateTime& date)
{
    if (date == m_firstDay)
        return;
    m_firstDay = COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
    m_monthDay.SetMonth(date.GetYear(), date.GetMonth());
    const int first = m_monthDay.GetFirstWeekday();
    const int count = m_monthDay.GetDayCount();
    for (int i = 0; i < m_days.GetSize(); ++i) {
        // With 2 leading cells, index 2 is the 1st and index 10 is the 9th; cells outside the
        // month become blank.
        const BOOL inMonth = i >= first && i < first + count;
        m_days[i]->ChangeDate(inMonth ? COleDateTime(date.GetYear(), date.GetMonth(), i - first + 1, 0, 0, 0)
                                      : GetInvalidMonthModeDate());
    }
    m_leadingCells = first;
    if (m_layout != nullptr) {
        m_layout->SetDirty();
        m_layout->UpdateIfDirty();
    }
    MakeHeadingTexts();
}

void MonthModeItem::MakeHeadingTexts()
{
    m_shortHeading = m_firstDay.Format(u"%B");
    m_longHeading = m_firstDay.Format(u"%B %Y");
    // Dropped first, so that without a calendar helper no text of the previous month is left. The
    // plain strings are made either way.
    m_shortHeadingText = nullptr;
    m_longHeadingText = nullptr;
    if (MonthModeContentHelper* helper = CalendarHelper(m_mode)) {
        m_shortHeadingText = LayOut(helper->GetHeadingTextCache(), m_shortHeading);
        m_longHeadingText = LayOut(helper->GetHeadingTextCache(), m_longHeading);
    }
}

CachedText* MonthModeItem::GetHeadingCachedText() const
{
    // In the year style the heading is the month's name alone; otherwise the year is added.
    const BOOL year = m_layout != nullptr && m_layout->GetHeadingStyle() == MonthModeItemLayout::YearHeadingStyle;
    return year ? m_shortHeadingText.GetPtr() : m_longHeadingText.GetPtr();
}

CString MonthModeItem::GetHeadingText() const
{
    const BOOL year = m_layout != nullptr && m_layout->GetHeadingStyle() == MonthModeItemLayout::YearHeadingStyle;
    return year ? m_shortHeading : m_longHeading;
}

void MonthModeItem::GetDateRange(COleDateTime& from, COleDateTime& to) const
{
    from = COleDateTime(m_monthDay.GetYear(), m_monthDay.GetMonth(), 1, 0, 0, 0);
    to = COleDateTime(m_monthDay.GetYear(), m_monthDay.GetMonth(), m_monthDay.GetDayCount(), 23, 59, 59);
}

// Finds the items of this month as an inclusive range; 0 and -1 mean none. With sort FALSE the
// array must already be in date order. For February and the dates 30 January, 3, 3 and 28 February
// and 2 March, the result is 1 to 3.
void MonthModeItem::FindItemRange(CPtrArray& items, int& first, int& last, BOOL sort) const
{
    first = 0;
    last = -1;
    if (sort)
        SortByMonthModeDate(items);
    const int size = static_cast<int>(items.GetSize());
    if (size == 0)
        return;
    auto* const* data = reinterpret_cast<AlbumItem* const*>(items.GetData());
    COleDateTime from, to;
    GetDateRange(from, to);
    AlbumItemDateInsersionSearch search;
    const int dateType = GetMonthModeDateType();
    auto earlier = [&](int i) { return CompareAlbumDates(GetItemLocalDate(data[i], dateType), from) < 0; };
    auto later = [&](int i) { return CompareAlbumDates(GetItemLocalDate(data[i], dateType), to) > 0; };
    // The insertion points may land anywhere inside a run of equal dates; walk to its ends.
    int i = std::min(search.FindIndex(data, size, from), size - 1);
    while (i >= 0 && !earlier(i))
        --i;
    ++i;
    // Needed when the insertion point fell on an earlier item: the walk back then stopped at once,
    // and this one goes forward to the first item of the month.
    while (i < size && earlier(i))
        ++i;
    if (i >= size)
        return;
    int j = search.FindIndex(data, size, to);
    while (j < size && !later(j))
        ++j;
    --j;
    while (j >= 0 && later(j))
        --j;
    // When the items jump over the month, the end falls before the start and the empty range
    // stays.
    if (j >= i) {
        first = i;
        last = j;
    }
}

// Items and cells both run in date order, so one index passes through the items once. With items
// on the 3rd, 3rd and 7th, the cell of the 3rd takes two, the next three cells none and that of
// the 7th one.
void MonthModeItem::AddItems(CPtrArray& items, BOOL sort)
{
    int first = 0, last = -1;
    FindItemRange(items, first, last, sort);
    if (last < first)
        return;
    int i = first;
    const int dateType = GetMonthModeDateType();
    for (int cell = m_leadingCells; cell < m_days.GetSize(); ++cell) {
        MonthModeItemDay* day = m_days[cell];
        if (!day->IsValid())
            continue;
        CPtrArray dated;
        // The day of the month is enough to compare, since every item in the range lies in this
        // month.
        while (i <= last &&
               GetItemLocalDate(static_cast<AlbumItem*>(items[i]), dateType).GetDay() == day->GetDate().GetDay())
            dated.Add(items[i++]);
        day->AddItems(dated);
    }
}

void MonthModeItem::RemoveItems(CPtrArray& items, BOOL sort)
{
    int first = 0, last = -1;
    FindItemRange(items, first, last, sort);
    const int dateType = GetMonthModeDateType();
    for (int i = first; i <= last; ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        // Goes by the date the item has now: the 5th, with 3 leading cells, is index 7. An item
        // whose date changed since it was added is left to RemoveStaleItems.
        if (MonthModeItemDay* day = GetDay(GetItemLocalDate(item, dateType).GetDay() + m_leadingCells - 1))
            day->RemoveItem(item);
    }
}

// Searches the cells for the pointer instead of working from the date, so it also finds an item
// whose date has changed meanwhile.
int MonthModeItem::FindDayOfItem(AlbumItem* item) const
{
    for (int i = 0; i < m_days.GetSize(); ++i) {
        if (m_days[i]->HasItem(item))
            return i;
    }
    return -1;
}

int MonthModeItem::GetDayIndex(const MonthModeItemDay* day) const
{
    return day != nullptr ? GetDayIndexOfDate(day->GetDate()) : -1;
}

// Gives -1 for an invalid date or another month, and so for blank cells too.
int MonthModeItem::GetDayIndexOfDate(const COleDateTime& date) const
{
    if (date.GetStatus() != COleDateTime::valid || date.GetYear() != m_monthDay.GetYear() ||
        date.GetMonth() != m_monthDay.GetMonth())
        return -1;
    const int day = date.GetDay();
    if (day < 1 || day > m_monthDay.GetDayCount())
        return -1;
    return day + m_leadingCells - 1;
}

MonthModeItemDay* MonthModeItem::GetDay(int index) const
{
    return index >= 0 && index < m_days.GetSize() ? m_days[index] : nullptr;
}

void MonthModeItem::RemoveStaleItems()
{
    for (INT_PTR i = 0; i < m_days.GetSize(); ++i)
        m_days[i]->RemoveStaleItems();
}

void MonthModeItem::ClearComposites()
{
    for (INT_PTR i = 0; i < m_days.GetSize(); ++i)
        m_days[i]->ClearComposite();
}

// The month's layout has to be brought up to date first, as the days take their sizes from it. A
// cell for which it has no rectangle keeps its old size.
void MonthModeItem::SetSize(CSize size)
{
    if (m_layout == nullptr)
        return;
    m_layout->SetSize(size);
    m_layout->UpdateIfDirty();
    for (int i = 0; i < m_days.GetSize(); ++i) {
        CRect rect;
        if (m_layout->GetDayRect(i, rect))
            m_days[i]->SetSize(rect.Size());
    }
}

// The days are told as well as the month, because PreparePictures asks the day's own layout
// whether it is compact.
BOOL MonthModeItem::SetCompact(BOOL compact)
{
    if (m_layout != nullptr) {
        m_layout->SetCompact(compact);
        m_layout->UpdateIfDirty();
    }
    for (INT_PTR i = 0; i < m_days.GetSize(); ++i)
        m_days[i]->SetCompact(compact);
    return TRUE;
}
