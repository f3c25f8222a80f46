#pragma once
// One entry of the date navigator: a year, one of its months or one of a month's days, with the
// album items dated at or below it. Entries own their children, kept in date order, and hold a
// reference on each of their items.
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/OleDateTime.h"
#include "src/base/ArraySort.h"
#include "src/views/timeline/TimelineDateEntry.h"

#include <vector>

class AlbumItem;
class TimelineDateCtrl;

class TimelineDateCtrlItem : public TimelineDateEntry {
public:
    // The entry joins the parent's children at its date's place (or stands alone without a
    // parent) and measures its label: the year, the month's full name or the two-digit day.
    TimelineDateCtrlItem(TimelineDateCtrl* owner, TimelineDateCtrlItem* parent, const COleDateTime& date);
    TimelineDateCtrlItem(const TimelineDateCtrlItem&) = delete;
    TimelineDateCtrlItem& operator=(const TimelineDateCtrlItem&) = delete;
    // Deletes the children first, leaves the parent and gives back the item references.
    virtual ~TimelineDateCtrlItem();

    const CString& GetLabel() const { return m_label; }
    CSize GetLabelExtent() const { return m_labelExtent; }
    const COleDateTime& GetDate() const { return m_date; }
    TimelineDateCtrlItem* GetParent() const { return m_parent; }
    // 0 a year, 1 a month, 2 a day.
    int GetDepth() const;
    // The year, month or day the entry stands for.
    void GetPeriod(COleDateTime& start, COleDateTime& end) const override;
    // Every ancestor is expanded.
    BOOL IsShown() const;
    BOOL IsDescendantOf(const TimelineDateCtrlItem* ancestor) const;
    BOOL IsExpanded() const { return m_expanded; }
    void SetExpanded(BOOL expanded) { m_expanded = expanded; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // Null outside the range.
    TimelineDateCtrlItem* GetChild(int index) const;
    int IndexOfChild(const TimelineDateCtrlItem* child) const;
    TimelineDateCtrlItem* FindChild(const COleDateTime& date) const;

    // How many items lie at or below the entry.
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Items in date order with their dates, each passed on to the child of its month (day) and
    // kept here too.
    void AddItems(AlbumItem* const* items, const COleDateTime* dates, int count);
    // One item, taken only when its date falls on this entry.
    void AddItem(AlbumItem* item, const COleDateTime& date);
    BOOL ContainsItem(AlbumItem* item);
    // Takes out each listed item the entry holds, then from the children, deleting the children
    // left without items; the list is left holding the items this entry did not hold.
    void RemoveItems(std::vector<AlbumItem*>& items);
    // FALSE when the entry did not hold it.
    BOOL RemoveItem(AlbumItem* item);
    // The day entry below that holds the item, or null.
    TimelineDateCtrlItem* FindDayOf(AlbumItem* item);

private:
    friend class TimelineDateCtrl;
    void InsertChild(TimelineDateCtrlItem* child);
    void DetachChild(TimelineDateCtrlItem* child);
    void DeleteChild(TimelineDateCtrlItem* child);
    void SortItems();
    // Whether the date falls on this entry: the same year, month (for a month or day) and day.
    BOOL Covers(const COleDateTime& date) const;

    CString m_label;
    TimelineDateCtrl* m_owner;
    TimelineDateCtrlItem* m_parent;
    COleDateTime m_date;
    BOOL m_expanded = FALSE;
    CRect m_rect{0, 0, 0, 0};
    CSize m_labelExtent{0, 0};
    std::vector<TimelineDateCtrlItem*> m_children;
    std::vector<AlbumItem*> m_items;
    BOOL m_unsorted = TRUE;
};

// Binary searches over entries in date order: the entry of a date, and where a new one goes.
class TimelineDateCtrlItemSearch : public ArraySearch<TimelineDateCtrlItem*, COleDateTime> {
public:
    BOOL IsLess(TimelineDateCtrlItem* const* element, const COleDateTime& key) override
    {
        return (*element)->GetDate() < key ? TRUE : FALSE;
    }
    BOOL IsGreater(TimelineDateCtrlItem* const* element, const COleDateTime& key) override
    {
        return (*element)->GetDate() > key ? TRUE : FALSE;
    }
};

class TimelineDateCtrlItemInsersionSearch : public ArrayInsertionSearch<TimelineDateCtrlItem*, COleDateTime> {
public:
    BOOL IsLess(TimelineDateCtrlItem* const* element, const COleDateTime& key) override
    {
        return (*element)->GetDate() < key ? TRUE : FALSE;
    }
    BOOL IsGreater(TimelineDateCtrlItem* const* element, const COleDateTime& key) override
    {
        return (*element)->GetDate() > key ? TRUE : FALSE;
    }
};
