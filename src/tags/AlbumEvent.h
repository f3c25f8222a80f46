#pragma once
// AlbumEvent: a named date (birthday, anniversary, holiday) with an optional repetition rule;
// AlbumEvents: the album's list of them and the day-by-day walk that finds their occurrences.
#include "platform/archive/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/Object.h"
#include "src/base/ArraySort.h"
#include "src/base/RefCount.h"
#include "src/tags/RecordCount.h"

class AlbumEvents;
class DefaultRegistryEvent;

enum AlbumEventFrequency { Yearly = 0, Monthly = 1, Daily = 2 };

class AlbumEvent : public CObject, public RefCount {
    DECLARE_SERIAL(AlbumEvent)

public:
    AlbumEvent() = default;
    ~AlbumEvent() override = default;
    AlbumEvent(const AlbumEvent&) = delete;
    AlbumEvent& operator=(const AlbumEvent&) = delete;

    void Serialize(CArchive& ar) override;

    // Keeps the date's day at midnight; a duration below 1 becomes 1; a daily event never
    // recurs forever.
    virtual BOOL Init(AlbumEvents* owner, const CString& name, const COleDateTime& date, int frequency, BOOL repeat,
                      BOOL literal, int duration, BOOL forever, int locale);
    // Everything but the user flag back to the defaults.
    void Reset();
    BOOL OccursOn(const COleDateTime& day) const;
    // For a built-in holiday of an older record: the locale of the default event of that name.
    void UpgradeLocale();

    AlbumEvents* GetOwner() const { return m_owner; }
    void SetOwner(AlbumEvents* owner) { m_owner = owner; }
    const CString& GetName() const { return m_name; }
    const COleDateTime& GetDate() const { return m_date; }
    void GetFrequency(int& frequency, BOOL& repeat) const
    {
        frequency = m_frequency;
        repeat = m_repeat;
    }
    int GetFrequency() const { return m_frequency; }
    BOOL GetRepeat() const { return m_repeat; }
    BOOL GetLiteral() const { return m_literal; }
    int GetDuration() const { return m_duration; }
    BOOL GetForever() const { return m_forever; }
    int GetLocale() const { return m_locale; }
    BOOL IsUser() const { return m_user; }
    void SetUser(BOOL user) { m_user = user; }

private:
    static COleDateTime InvalidDate()
    {
        COleDateTime date;
        date.SetStatus(COleDateTime::invalid);
        return date;
    }
    BOOL WithinDuration(int elapsed) const { return m_forever || elapsed <= m_duration; }
    BOOL OccursInMonth(const COleDateTime& day, int elapsed) const;

    AlbumEvents* m_owner = nullptr;
    CString m_name;
    COleDateTime m_date = InvalidDate();
    int m_frequency = Yearly;
    BOOL m_repeat = FALSE;
    BOOL m_literal = TRUE;
    int m_duration = 0;
    BOOL m_forever = FALSE;
    int m_locale = 1;
    BOOL m_user = TRUE;
};

class AlbumEventPtrSort : public ArraySort<AlbumEvent*> {
public:
    BOOL IsLess(AlbumEvent* const* a, AlbumEvent* const* b) override { return *a < *b; }
    BOOL IsGreater(AlbumEvent* const* a, AlbumEvent* const* b) override { return *a > *b; }
};

class AlbumEventPtrSearch : public ArraySearch<AlbumEvent*> {
public:
    BOOL IsLess(AlbumEvent* const* element, AlbumEvent* const& key) override { return *element < key; }
    BOOL IsGreater(AlbumEvent* const* element, AlbumEvent* const& key) override { return *element > key; }
};

// Events whose date is not valid order after all others, so the order stays strict.
class AlbumEventDateSort : public ArraySort<AlbumEvent*> {
public:
    BOOL IsLess(AlbumEvent* const* a, AlbumEvent* const* b) override;
    BOOL IsGreater(AlbumEvent* const* a, AlbumEvent* const* b) override { return IsLess(b, a); }
};

class AlbumEvents : public CObject {
    DECLARE_SERIAL(AlbumEvents)

public:
    AlbumEvents() = default;
    ~AlbumEvents() override;
    AlbumEvents(const AlbumEvents&) = delete;
    AlbumEvents& operator=(const AlbumEvents&) = delete;

    void Serialize(CArchive& ar) override;

    // One reference taken on each; returns the new count.
    int AddEvents(const CPtrArray& events);
    // Events not in the list are ignored; returns the number given.
    int RemoveEvents(const CPtrArray& events);
    void GetEvents(CPtrArray& out) const;
    int GetCount() const { return static_cast<int>(m_events.GetSize()); }
    // Parallel outputs, day by day from first to last, events in date order within a day.
    void GetOccurrences(const COleDateTime& first, const COleDateTime& last,
                        CArray<COleDateTime, const COleDateTime&>& dates, CPtrArray& events);
    void SortByPointer();
    void SortByDate();
    void Clear();

    // The built-in holidays: one event a date of every default event whose locale is not 0.
    void AddDefaultEvents(const CPtrArray& defaultEvents);

private:
    CTypedPtrArray<CPtrArray, AlbumEvent*> m_events;
    LazyTwoOrder<AlbumEvent*, AlbumEventPtrSort, AlbumEventDateSort> m_order;
};
