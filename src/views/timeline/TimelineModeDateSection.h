#pragma once
// TimelineModeDateSection: one day of the Date view: the shown items dated that day, where they
// start among the mode's shown items, the section's rectangle (banner and grid) and its laid-out
// date banner. TimelineModeItem: the timeline's cell, which knows the section holding it.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/OleDateTime.h"
#include "src/base/ArraySort.h"
#include "src/controls/CachedText.h"
#include "src/views/photowell/PhotowellModeItem.h"

class TimelineMode;
class TimelineModeDateSection;

class TimelineModeItem : public PhotowellModeItem {
public:
    TimelineModeDateSection* GetSection() const { return m_section; }
    void SetSection(TimelineModeDateSection* section) { m_section = section; }

private:
    TimelineModeDateSection* m_section = nullptr;
};

class TimelineModeDateSection {
public:
    TimelineModeDateSection() = default;
    virtual ~TimelineModeDateSection() = default;
    TimelineModeDateSection(const TimelineModeDateSection&) = delete;
    TimelineModeDateSection& operator=(const TimelineModeDateSection&) = delete;

    // Year, month and day as one number that orders days; every invalid date is one day of its own.
    static int DayKey(const COleDateTime& date);

    // The day of the date at midnight, an empty rectangle and the banner laid out.
    void Init(TimelineMode* mode, const COleDateTime& date);
    // 1 when the item was dated on this day and is now held here.
    int AddItem(TimelineModeItem* item);
    // The same for an item whose day number the caller has worked out already.
    int AddItemOfDay(TimelineModeItem* item, int dayKey);
    int RemoveItem(TimelineModeItem* item);
    int GetCount() const { return static_cast<int>(m_items.GetSize()); }

    const COleDateTime& GetDay() const { return m_day; }
    int GetDayKey() const { return m_dayKey; }
    int GetFirstIndex() const { return m_firstIndex; }
    void SetFirstIndex(int index) { m_firstIndex = index; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    CachedText* GetBannerText() const { return m_bannerText; }
    TimelineMode* GetMode() const { return m_mode; }

    // The shown items whose cells the window shows, and the visible part of the grid.
    void GetVisibleIndexRange(int& first, int& last) const;
    void GetVisibleRect(CRect& out) const;

private:
    void BuildBannerText();

    TimelineMode* m_mode = nullptr;
    COleDateTime m_day;
    int m_dayKey = 0;
    CTypedPtrArray<CPtrArray, PhotowellModeItem*> m_items;
    int m_firstIndex = 0;
    CRect m_rect{0, 0, 0, 0};
    Kernel::CPtr<CachedText> m_bannerText;
    int m_unsorted = 0;
};

// Sections by day, earliest first.
class TimelineModeDateSectionDateSort : public ArraySort<TimelineModeDateSection*> {
public:
    TimelineModeDateSectionDateSort() { Reserve(1000); }
    BOOL IsLess(TimelineModeDateSection* const* a, TimelineModeDateSection* const* b) override
    {
        return (*a)->GetDayKey() < (*b)->GetDayKey();
    }
    BOOL IsGreater(TimelineModeDateSection* const* a, TimelineModeDateSection* const* b) override
    {
        return (*a)->GetDayKey() > (*b)->GetDayKey();
    }
};

// Finds the section of a date's day.
class TimelineModeDateSectionDateSearch : public ArraySearch<TimelineModeDateSection*, int> {
public:
    BOOL FindDay(BOOL ascending, TimelineModeDateSection* const* data, const COleDateTime& date, int count, int* index)
    {
        m_key = TimelineModeDateSection::DayKey(date);
        return Find(ascending, data, m_key, count, index);
    }
    BOOL IsLess(TimelineModeDateSection* const* element, const int& key) override { return (*element)->GetDayKey() < key; }
    BOOL IsGreater(TimelineModeDateSection* const* element, const int& key) override
    {
        return (*element)->GetDayKey() > key;
    }

private:
    int m_key = 0;
};
