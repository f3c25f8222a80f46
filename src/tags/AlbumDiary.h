#pragma once
// AlbumDiary: the album's diary, one text a calendar day, kept in one array that is sorted by
// address or by date as the last lookup needed; AlbumDiaryEntry is one day's text.
#include "platform/archive/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/Object.h"
#include "src/base/ArraySort.h"
#include "src/base/RefCount.h"
#include "src/tags/RecordCount.h"

class AlbumDiary;

class AlbumDiaryEntry : public CObject, public RefCount {
    DECLARE_SERIAL(AlbumDiaryEntry)

public:
    AlbumDiaryEntry() = default;
    ~AlbumDiaryEntry() override { m_owner = nullptr; }
    AlbumDiaryEntry(const AlbumDiaryEntry&) = delete;
    AlbumDiaryEntry& operator=(const AlbumDiaryEntry&) = delete;

    void Serialize(CArchive& ar) override;
    // Keeps the date's day at midnight.
    virtual BOOL Set(AlbumDiary* owner, const COleDateTime& date, const CString& text);

    AlbumDiary* GetOwner() const { return m_owner; }
    void SetOwner(AlbumDiary* owner) { m_owner = owner; }
    const COleDateTime& GetDate() const { return m_date; }
    const CString& GetText() const { return m_text; }

private:
    AlbumDiary* m_owner = nullptr;
    COleDateTime m_date{0.0};
    CString m_text;
};

class AlbumDiaryEntryPtrSort : public ArraySort<AlbumDiaryEntry*> {
public:
    BOOL IsLess(AlbumDiaryEntry* const* a, AlbumDiaryEntry* const* b) override { return *a < *b; }
    BOOL IsGreater(AlbumDiaryEntry* const* a, AlbumDiaryEntry* const* b) override { return *a > *b; }
};

// Dates that are not valid order after all others, so the order stays strict.
class AlbumDiaryEntryDateSort : public ArraySort<AlbumDiaryEntry*> {
public:
    BOOL IsLess(AlbumDiaryEntry* const* a, AlbumDiaryEntry* const* b) override;
    BOOL IsGreater(AlbumDiaryEntry* const* a, AlbumDiaryEntry* const* b) override { return IsLess(b, a); }
};

class AlbumDiaryEntryPtrSearch : public ArraySearch<AlbumDiaryEntry*> {
public:
    BOOL IsLess(AlbumDiaryEntry* const* element, AlbumDiaryEntry* const& key) override { return *element < key; }
    BOOL IsGreater(AlbumDiaryEntry* const* element, AlbumDiaryEntry* const& key) override { return *element > key; }
};

class AlbumDiaryEntryDateSearch : public ArraySearch<AlbumDiaryEntry*, COleDateTime> {
public:
    BOOL IsLess(AlbumDiaryEntry* const* element, const COleDateTime& key) override;
    BOOL IsGreater(AlbumDiaryEntry* const* element, const COleDateTime& key) override;
    // The key is the date's day at midnight.
    BOOL FindKey(BOOL ascending, AlbumDiaryEntry* const* data, const COleDateTime& date, int count, int* index);

private:
    COleDateTime m_key;
};

class AlbumDiaryDateRangeInsersionSearch : public ArrayInsertionSearch<AlbumDiaryEntry*, COleDateTime> {
public:
    BOOL IsLess(AlbumDiaryEntry* const* element, const COleDateTime& key) override;
    BOOL IsGreater(AlbumDiaryEntry* const* element, const COleDateTime& key) override;
    // The key is the date as given.
    BOOL FindKey(BOOL ascending, AlbumDiaryEntry* const* data, const COleDateTime& date, int count, int* index);

private:
    COleDateTime m_key;
};

class AlbumDiary : public CObject {
    DECLARE_SERIAL(AlbumDiary)

public:
    AlbumDiary() = default;
    ~AlbumDiary() override;
    AlbumDiary(const AlbumDiary&) = delete;
    AlbumDiary& operator=(const AlbumDiary&) = delete;

    void Serialize(CArchive& ar) override;

    // The entry of the date's day, or null.
    AlbumDiaryEntry* FindEntry(const COleDateTime& date);
    // Entries from first to last (full date-times, both included) in date order; out is left
    // as it was when nothing falls in the range.
    void GetEntriesInRange(const COleDateTime& first, const COleDateTime& last, CPtrArray& out);
    // One reference taken on each.
    void AddEntries(const CPtrArray& entries);
    BOOL RemoveEntry(AlbumDiaryEntry* entry);
    int GetCount() const { return static_cast<int>(m_entries.GetSize()); }

    void SortByPointer();
    void SortByDate();

private:
    void ReleaseEntries();

    CTypedPtrArray<CPtrArray, AlbumDiaryEntry*> m_entries;
    LazyTwoOrder<AlbumDiaryEntry*, AlbumDiaryEntryPtrSort, AlbumDiaryEntryDateSort> m_order;
};
