#pragma once
// MonthModeItem: one shown month of the calendar modes, 42 day cells on a Monday-first grid of six
// weeks. MonthModeItemDay: one of those cells: its date (invalid for the blank cells around the
// month), the album items dated that day, the events occurring on it, its diary entry and the
// pictures the renderer draws for it. The cells hold references on what they show.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "platform/core/OleDateTime.h"
#include "src/base/ArraySort.h"
#include "src/base/MonthDay.h"
#include "src/imaging/LtUserMemBitmap.h"

class AlbumDiaryEntry;
class AlbumEvent;
class CachedText;
class AlbumItem;
class MonthMode;
class MonthModeItem;
class MonthModeItemDay;
class MonthModeItemDayLayout;
class MonthModeItemLayout;

// The date type the calendar places items by: the album's current date kind.
int GetMonthModeDateType();
// The item's date of that type; an invalid date without a status.
COleDateTime GetMonthModeItemDate(const AlbumItem* item);
// The date's day at 00:00:00; invalid for an invalid date.
COleDateTime GetDayOfDate(const COleDateTime& date);
// The date of the blank cells.
COleDateTime GetInvalidMonthModeDate();
// Sorts items by the date the calendar places them by, ties by album position. The album's own
// sort orders by position alone for date kind 1, which would break the month's binary searches.
void SortByMonthModeDate(CPtrArray& items);

// Where a date (full date and time) belongs among items sorted by the calendar's date.
class AlbumItemDateInsersionSearch : public ArrayInsertionSearch<AlbumItem*, COleDateTime> {
public:
    BOOL IsLess(AlbumItem* const* element, const COleDateTime& key) override;
    BOOL IsGreater(AlbumItem* const* element, const COleDateTime& key) override;
    int FindIndex(AlbumItem* const* data, int count, const COleDateTime& key);

private:
    int m_dateType = 0;
};

// One event shown on a day; it holds a reference on the event.
class MonthModeItemDayEvent {
public:
    MonthModeItemDayEvent(MonthModeItemDay* day, AlbumEvent* event);
    virtual ~MonthModeItemDayEvent();
    MonthModeItemDayEvent(const MonthModeItemDayEvent&) = delete;
    MonthModeItemDayEvent& operator=(const MonthModeItemDayEvent&) = delete;

    MonthModeItemDay* GetDay() const { return m_day; }
    AlbumEvent* GetEvent() const { return m_event; }
    // The event's name laid out in the calendar's event-text font; null without a helper.
    CachedText* GetText() const { return m_text; }

private:
    MonthModeItemDay* m_day;
    AlbumEvent* m_event;
    Kernel::CPtr<CachedText> m_text;
};

class MonthModeItemDay {
public:
    MonthModeItemDay();
    virtual ~MonthModeItemDay();
    MonthModeItemDay(const MonthModeItemDay&) = delete;
    MonthModeItemDay& operator=(const MonthModeItemDay&) = delete;

    virtual void ClearDiaryEntry();
    virtual void AddEvent(AlbumEvent* event);
    virtual void RemoveEvent(AlbumEvent* event);
    virtual void UpdateEvent(AlbumEvent* event);
    virtual void SetSize(CSize size);
    virtual void LoadDiaryEntry();
    virtual void LoadEvents();
    // Drops the items no longer dated this day, and in every case the exact-size pictures.
    virtual void RemoveStaleItems();
    virtual void SetCompact(BOOL compact);

    BOOL Init(MonthModeItem* month, const COleDateTime& date);
    void ChangeDate(const COleDateTime& date);
    void Clear();
    void ClearComposite();
    void SetDiaryEntry(AlbumDiaryEntry* entry);
    // TRUE for an empty list or when at least one of the items is dated this day.
    BOOL AddItems(const CPtrArray& items);
    // The same for items already known to be dated this day.
    void AddDatedItems(const CPtrArray& items);
    // The same for items also known to be in display order, each once, taking over one reference
    // on each: an empty day takes them as they are, with no sort and no count touched again.
    void AdoptDatedItemsInDisplayOrder(AlbumItem* const* items, INT_PTR count);
    BOOL RemoveItem(AlbumItem* item);
    void GetItems(CPtrArray& items) const;
    // The day's representative item: the last in display order.
    AlbumItem* GetLastItem();
    BOOL HasItem(AlbumItem* item);
    LtUserMemBitmapPtr GetThumbnail(BOOL& pending);
    static LtUserMemBitmapPtr GetItemThumbnail(MonthMode* mode, AlbumItem* item, BOOL& pending, int& kind);
    // Builds the stacked picture of a day with several items when their thumbnails changed.
    void PreparePictures();
    void EnsurePointerOrder();
    void EnsureDisplayOrder();
    // The exact-size picture keys go, and the cache drops or stops loading them.
    void DropPictures();

    BOOL IsValid() const { return m_valid; }
    const COleDateTime& GetDate() const { return m_date; }
    MonthModeItem* GetMonth() const { return m_month; }
    MonthModeItemDayLayout* GetLayout() const { return m_layout; }
    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    AlbumItem* GetItemAt(int index) const { return m_items[index]; }
    AlbumDiaryEntry* GetDiaryEntry() const { return m_diaryEntry; }
    int GetEventCount() const { return static_cast<int>(m_events.GetSize()); }
    MonthModeItemDayEvent* GetEventAt(int index) const { return m_events[index]; }
    const LtUserMemBitmapPtr& GetComposite() const { return m_composite; }
    const GUID& GetPictureKey() const { return m_pictureKey; }
    const GUID& GetPendingPictureKey() const { return m_pendingPictureKey; }
    void SetPictureKey(const GUID& key) { m_pictureKey = key; }
    void SetPendingPictureKey(const GUID& key) { m_pendingPictureKey = key; }
    MonthMode* GetMode() const;

private:
    void ReleaseItems();
    void DeleteEvents();

    MonthModeItem* m_month = nullptr;
    CTypedPtrArray<CPtrArray, AlbumItem*> m_items;
    int m_unordered = 1;
    int m_pointerOrder = 1;
    COleDateTime m_date;
    AlbumDiaryEntry* m_diaryEntry = nullptr;
    CTypedPtrArray<CPtrArray, MonthModeItemDayEvent*> m_events;
    BOOL m_valid = FALSE;
    GUID m_pictureKey = GUID_NULL;
    GUID m_pendingPictureKey = GUID_NULL;
    LtUserMemBitmapPtr m_composite;
    CArray<GUID, GUID> m_compositeKeys;
    MonthModeItemDayLayout* m_layout = nullptr;
};

class MonthModeItem {
public:
    static constexpr int DayCellCount = 42;

    MonthModeItem() = default;
    virtual ~MonthModeItem();
    MonthModeItem(const MonthModeItem&) = delete;
    MonthModeItem& operator=(const MonthModeItem&) = delete;

    virtual void RemoveStaleItems();
    virtual void SetSize(CSize size);
    virtual BOOL SetCompact(BOOL compact);

    BOOL Build(MonthMode* mode, const COleDateTime& date);
    void SetMonth(const COleDateTime& date);
    void Clear();
    void AddItems(CPtrArray& items, BOOL sort);
    void RemoveItems(CPtrArray& items, BOOL sort);
    // The slice of date-sorted items that falls inside the month; first 0 and last -1 for none.
    void FindItemRange(CPtrArray& items, int& first, int& last, BOOL sort) const;
    int FindDayOfItem(AlbumItem* item) const;
    int GetDayIndex(const MonthModeItemDay* day) const;
    int GetDayIndexOfDate(const COleDateTime& date) const;
    MonthModeItemDay* GetDay(int index) const;
    int GetDayCount() const { return m_monthDay.GetDayCount(); }
    int GetLeadingCells() const { return m_leadingCells; }
    const COleDateTime& GetFirstDay() const { return m_firstDay; }
    MonthModeItemLayout* GetLayout() const { return m_layout; }
    MonthMode* GetMode() const { return m_mode; }
    // The 1st at 00:00:00 and the last day at 23:59:59.
    void GetDateRange(COleDateTime& from, COleDateTime& to) const;
    // "%B" in the year arrangement's heading style, "%B %Y" otherwise.
    CString GetHeadingText() const;
    // The same heading laid out in the heading font; null without the calendar's helper.
    CachedText* GetHeadingCachedText() const;
    const CString& GetShortHeading() const { return m_shortHeading; }
    const CString& GetLongHeading() const { return m_longHeading; }
    void ClearComposites();

private:
    void MakeHeadingTexts();

    MonthMode* m_mode = nullptr;
    MonthDay m_monthDay;
    int m_leadingCells = 0;
    CTypedPtrArray<CPtrArray, MonthModeItemDay*> m_days;
    COleDateTime m_firstDay;
    MonthModeItemLayout* m_layout = nullptr;
    CString m_shortHeading;
    CString m_longHeading;
    Kernel::CPtr<CachedText> m_shortHeadingText;
    Kernel::CPtr<CachedText> m_longHeadingText;
};
