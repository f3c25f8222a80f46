/*
 * Keeps a tree of years, months and days in which an item is stored, with a reference of its own,
 * at every level it is filed under. Adding passes items down, making the month and day entries
 * that are still absent, while the item lists are merely marked unsorted. The first lookup or
 * removal then sorts a list by address so that it can be searched by halves. Removal works down
 * the same path and deletes children left empty, telling the owning control before each goes.
 * Depth is counted along the parent links, and labels, periods and child dates all depend on it.
 */
#include "src/frame/trees/TimelineDateCtrlItem.h"

#include <algorithm>
#include <functional>

#include "src/frame/trees/TimelineDateCtrl.h"
#include "src/views/trees/TreeRowParts.h"
#include "src/items/AlbumItem.h"

namespace {

// std::less gives a total order even for pointers to unrelated objects, which a plain < does not
// promise. Sorting and searching must share this one order.
std::less<const AlbumItem*> g_byAddress;

} // namespace

TimelineDateCtrlItem::TimelineDateCtrlItem(TimelineDateCtrl* owner, TimelineDateCtrlItem* parent,
                                           const COleDateTime& date)
    : m_owner(owner), m_parent(nullptr), m_date(date)
{
    // Must come before the label is made: InsertChild sets the parent link, and GetDepth counts
    // those links. Without a parent the depth is 0 and the entry is labelled as a year.
    if (parent != nullptr)
        parent->InsertChild(this);
    switch (GetDepth()) {
    case 0: m_label.Format(u"%li", static_cast<long>(date.GetYear())); break;
    case 1: m_label = date.Format(u"%B"); break;
    default: m_label.Format(u"%.2li", static_cast<long>(date.GetDay())); break;
    }
    m_labelExtent = TreeRowParts::MeasureLabel(m_label);
}

TimelineDateCtrlItem::~TimelineDateCtrlItem()
{
    // Each deleted child takes itself out of this list through DetachChild, which is what ends the
    // loop.
    while (!m_children.empty())
        delete m_children.back();
    if (m_parent != nullptr)
        m_parent->DetachChild(this);
    for (AlbumItem* item : m_items)
        item->Release();
    m_items.clear();
}

void TimelineDateCtrlItem::GetPeriod(COleDateTime& start, COleDateTime& end) const
{
    // The end is the first moment after the period. December 2023 runs from 1 December 2023 to 1
    // January 2024, hence the month 12 case.
    start = m_date;
    const int year = m_date.GetYear(), month = m_date.GetMonth();
    switch (GetDepth()) {
    case 0: end = COleDateTime(year + 1, 1, 1, 0, 0, 0); break;
    case 1: end = month == 12 ? COleDateTime(year + 1, 1, 1, 0, 0, 0) : COleDateTime(year, month + 1, 1, 0, 0, 0); break;
    default: end = m_date + COleDateTimeSpan(1, 0, 0, 0); break;
    }
}

int TimelineDateCtrlItem::GetDepth() const
{
    int depth = 0;
    for (const TimelineDateCtrlItem* at = m_parent; at != nullptr; at = at->m_parent)
        ++depth;
    return depth;
}

BOOL TimelineDateCtrlItem::IsShown() const
{
    for (const TimelineDateCtrlItem* at = m_parent; at != nullptr; at = at->m_parent)
        if (!at->m_expanded)
            return FALSE;
    return TRUE;
}

BOOL TimelineDateCtrlItem::IsDescendantOf(const TimelineDateCtrlItem* ancestor) const
{
    for (const TimelineDateCtrlItem* at = m_parent; at != nullptr; at = at->m_parent)
        if (at == ancestor)
            return TRUE;
    return FALSE;
}

TimelineDateCtrlItem* TimelineDateCtrlItem::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_children[static_cast<size_t>(index)] : nullptr;
}

int TimelineDateCtrlItem::IndexOfChild(const TimelineDateCtrlItem* child) const
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    return found != m_children.end() ? static_cast<int>(found - m_children.begin()) : -1;
}

TimelineDateCtrlItem* TimelineDateCtrlItem::FindChild(const COleDateTime& date) const
{
    int index = -1;
    TimelineDateCtrlItemSearch search;
    // The match is on the whole date value, so callers pass the date in the form children are made
    // with: midnight, on the first of the month for a month.
    if (!search.Find(TRUE, m_children.data(), date, GetChildCount(), &index))
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}

void TimelineDateCtrlItem::InsertChild(TimelineDateCtrlItem* child)
{
    int index = 0;
    TimelineDateCtrlItemInsersionSearch search;
    // The search needs the children in date order, and inserting at the index it gives keeps them
    // so. Duplicates are not refused here; the add methods call FindChild first.
    search.Find(TRUE, m_children.data(), child->GetDate(), GetChildCount(), &index);
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
}

void TimelineDateCtrlItem::DetachChild(TimelineDateCtrlItem* child)
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found != m_children.end())
        m_children.erase(found);
    child->m_parent = nullptr;
    // A row with nothing left to open shows closed.
    if (m_children.empty())
        m_expanded = FALSE;
}

void TimelineDateCtrlItem::DeleteChild(TimelineDateCtrlItem* child)
{
    // The control has to drop its pointers while the entry still exists. The delete then shortens
    // m_children, so loops that call this run from the back.
    if (m_owner != nullptr)
        m_owner->ForgetEntry(child);
    delete child;
}

BOOL TimelineDateCtrlItem::Covers(const COleDateTime& date) const
{
    // A year compares the year alone, a month adds the month and a day adds the day. March 2023
    // takes 5 March 2023 but not 5 March 2024.
    const int depth = GetDepth();
    if (date.GetYear() != m_date.GetYear())
        return FALSE;
    if (depth >= 1 && date.GetMonth() != m_date.GetMonth())
        return FALSE;
    return depth < 2 || date.GetDay() == m_date.GetDay() ? TRUE : FALSE;
}

// The dates are not checked against this entry, unlike in AddItem, so the caller must pass only
// items that belong here. The two arrays run in parallel.
void TimelineDateCtrlItem::AddItems(AlbumItem* const* items, const COleDateTime* dates, int count)
{
    if (count <= 0)
        return;
    const int depth = GetDepth();
    if (depth < 2) {
        // Runs of one month (day) go to that child at once.
        const auto key = [depth](const COleDateTime& date) {
            return depth == 0 ? date.GetMonth() : date.GetDay();
        };
        // In a year, the dates 3 March, 9 March and 2 April give the runs 0 to 2 and 2 to 3, so
        // each month is looked up once. Comparing the month or day number alone is enough because
        // all dates lie within this entry.
        for (int start = 0; start < count;) {
            int end = start + 1;
            while (end < count && key(dates[end]) == key(dates[start]))
                ++end;
            const COleDateTime& date = dates[start];
            const COleDateTime childDate = depth == 0 ? COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0)
                                                      : COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
            TimelineDateCtrlItem* child = FindChild(childDate);
            if (child == nullptr)
                child = new TimelineDateCtrlItem(m_owner, this, childDate);
            child->AddItems(items + start, dates + start, end - start);
            start = end;
        }
    }
    m_items.reserve(m_items.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // One reference per stored pointer, matched by the Release on removal or in the
        // destructor. An item added twice is stored and counted twice.
        items[i]->AddRef();
        m_items.push_back(items[i]);
    }
    m_unsorted = TRUE;
}

void TimelineDateCtrlItem::AddItem(AlbumItem* item, const COleDateTime& date)
{
    if (item == nullptr || !Covers(date))
        return;
    const int depth = GetDepth();
    if (depth < 2) {
        const COleDateTime childDate = depth == 0 ? COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0)
                                                  : COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
        TimelineDateCtrlItem* child = FindChild(childDate);
        if (child == nullptr)
            child = new TimelineDateCtrlItem(m_owner, this, childDate);
        child->AddItem(item, date);
    }
    item->AddRef();
    m_items.push_back(item);
    m_unsorted = TRUE;
}

void TimelineDateCtrlItem::SortItems()
{
    if (!m_unsorted)
        return;
    // Removal keeps the order, so only an add makes another sort necessary.
    std::sort(m_items.begin(), m_items.end(), g_byAddress);
    m_unsorted = FALSE;
}

BOOL TimelineDateCtrlItem::ContainsItem(AlbumItem* item)
{
    SortItems();
    return std::binary_search(m_items.begin(), m_items.end(), item, g_byAddress) ? TRUE : FALSE;
}

void TimelineDateCtrlItem::RemoveItems(std::vector<AlbumItem*>& items)
{
    SortItems();
    std::vector<AlbumItem*> mine, rest;
    for (AlbumItem* item : items)
        (std::binary_search(m_items.begin(), m_items.end(), item, g_byAddress) ? mine : rest).push_back(item);
    // Nothing is held here, so the caller's list stays untouched and the children need no visit.
    if (mine.empty())
        return;
    items.swap(rest);
    std::sort(mine.begin(), mine.end(), g_byAddress);
    // The merge below needs the list sorted, and a repeated item is dropped. Removing {C, A, A}
    // from {A, B, C} works with {A, C} and leaves {B}.
    mine.erase(std::unique(mine.begin(), mine.end()), mine.end());
    // Both lists are in address order: one pass keeps the others.
    size_t kept = 0, next = 0;
    for (AlbumItem* item : m_items) {
        while (next < mine.size() && g_byAddress(mine[next], item))
            ++next;
        // The position does not advance on a match, so further copies of the same item are
        // released too.
        if (next < mine.size() && mine[next] == item)
            item->Release();
        else
            m_items[kept++] = item;
    }
    m_items.resize(kept);
    // Each child takes its own out of the list, so later children test fewer.
    for (int i = GetChildCount() - 1; i >= 0 && !mine.empty(); --i) {
        TimelineDateCtrlItem* child = m_children[static_cast<size_t>(i)];
        child->RemoveItems(mine);
        if (child->GetCount() == 0)
            DeleteChild(child);
    }
}

BOOL TimelineDateCtrlItem::RemoveItem(AlbumItem* item)
{
    SortItems();
    const auto found = std::lower_bound(m_items.begin(), m_items.end(), item, g_byAddress);
    if (found == m_items.end() || *found != item)
        return FALSE;
    // Takes out one stored copy, where RemoveItems takes out all of them.
    m_items.erase(found);
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        TimelineDateCtrlItem* child = m_children[static_cast<size_t>(i)];
        if (!child->RemoveItem(item))
            continue;
        if (child->GetCount() == 0)
            DeleteChild(child);
        // One add files an item under a single child, so the search ends at the first child that
        // held it.
        break;
    }
    // This entry's reference goes last and keeps the item alive while the children give back
    // theirs.
    item->Release();
    return TRUE;
}

TimelineDateCtrlItem* TimelineDateCtrlItem::FindDayOf(AlbumItem* item)
{
    if (!ContainsItem(item))
        return nullptr;
    if (GetDepth() >= 2)
        return this;
    // A child that lacks the item answers null after one binary search, so only the branch holding
    // it is followed down.
    for (TimelineDateCtrlItem* child : m_children)
        if (TimelineDateCtrlItem* day = child->FindDayOf(item))
            return day;
    return nullptr;
}
