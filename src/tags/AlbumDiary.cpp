/*
 * Keeps counted diary entries in a single array and finds them by day, by date range or by
 * address. Each lookup first asks m_order for the sort it needs, which may rearrange the array, so
 * an index is good only until the next lookup or change. Adding and loading entries mark the order
 * stale. Dates set through an entry are cut to midnight, and FindEntry cuts its key likewise,
 * while a range search compares the full date-times it is given.
 */
#include "src/tags/AlbumDiary.h"

#include "outside/common/SerializeSchema.h"
#include "src/document/AlbumSorts.h"

#include <algorithm>

IMPLEMENT_SERIAL(AlbumDiaryEntry, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(AlbumDiary, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT DiarySchema = 1;
constexpr UINT EntrySchema = 1;

COleDateTime DayOf(const COleDateTime& date)
{
    // A date that is not valid has no usable day parts, so it is passed on unchanged. A valid 3
    // May 17:45 becomes 3 May 00:00.
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

int Compare(const AlbumDiaryEntry* entry, const COleDateTime& date)
{
    return CompareAlbumDates(entry->GetDate(), date);
}

} // namespace

BOOL AlbumDiaryEntry::Set(AlbumDiary* owner, const COleDateTime& date, const CString& text)
{
    // The owner is a plain pointer; the entry takes no reference on it.
    m_owner = owner;
    m_date = DayOf(date);
    m_text = text;
    return TRUE;
}

void AlbumDiaryEntry::Serialize(CArchive& ar)
{
    // Loading must read in the order of storing: schema, owner, date, text.
    OCFF::SerializeSchema(ar, EntrySchema);
    if (ar.IsStoring()) {
        ar.WriteObject(m_owner);
        ar << m_date << m_text;
        return;
    }
    // The diary that lists the entry has been given already; one in full here would be nobody's.
    m_owner = dynamic_cast<AlbumDiary*>(ar.ReadReference(RUNTIME_CLASS(AlbumDiary)));
    ar >> m_date >> m_text;
}

BOOL AlbumDiaryEntryDateSort::IsLess(AlbumDiaryEntry* const* a, AlbumDiaryEntry* const* b)
{
    return Compare(*a, (*b)->GetDate()) < 0 ? TRUE : FALSE;
}

BOOL AlbumDiaryEntryDateSearch::IsLess(AlbumDiaryEntry* const* element, const COleDateTime& key)
{
    return Compare(*element, key) < 0 ? TRUE : FALSE;
}

BOOL AlbumDiaryEntryDateSearch::IsGreater(AlbumDiaryEntry* const* element, const COleDateTime& key)
{
    return Compare(*element, key) > 0 ? TRUE : FALSE;
}

BOOL AlbumDiaryEntryDateSearch::FindKey(BOOL ascending, AlbumDiaryEntry* const* data, const COleDateTime& date,
                                        int count, int* index)
{
    // Entries set through Set lie at midnight, so a key with a time of day would miss its own
    // day's entry.
    m_key = DayOf(date);
    return Find(ascending, data, m_key, count, index);
}

BOOL AlbumDiaryDateRangeInsersionSearch::IsLess(AlbumDiaryEntry* const* element, const COleDateTime& key)
{
    return Compare(*element, key) < 0 ? TRUE : FALSE;
}

BOOL AlbumDiaryDateRangeInsersionSearch::IsGreater(AlbumDiaryEntry* const* element, const COleDateTime& key)
{
    return Compare(*element, key) > 0 ? TRUE : FALSE;
}

BOOL AlbumDiaryDateRangeInsersionSearch::FindKey(BOOL ascending, AlbumDiaryEntry* const* data,
                                                 const COleDateTime& date, int count, int* index)
{
    // The time of day counts here: a range that starts on 3 May at 10:00 leaves out an entry dated
    // 3 May at midnight.
    m_key = date;
    return Find(ascending, data, m_key, count, index);
}

AlbumDiary::~AlbumDiary()
{
    ReleaseEntries();
}

void AlbumDiary::ReleaseEntries()
{
    for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
        m_entries[i]->Release();
    m_entries.RemoveAll();
}

void AlbumDiary::SortByPointer()
{
    m_order.SortByPointer(m_entries.GetData(), GetCount());
}

void AlbumDiary::SortByDate()
{
    m_order.SortByDate(m_entries.GetData(), GetCount());
}

AlbumDiaryEntry* AlbumDiary::FindEntry(const COleDateTime& date)
{
    SortByDate();
    AlbumDiaryEntryDateSearch search;
    int index = -1;
    if (!search.FindKey(TRUE, m_entries.GetData(), date, GetCount(), &index))
        return nullptr;
    return m_entries[index];
}

void AlbumDiary::GetEntriesInRange(const COleDateTime& first, const COleDateTime& last, CPtrArray& out)
{
    SortByDate();
    const int count = GetCount();
    if (count == 0)
        return;
    AlbumDiaryEntry* const* data = m_entries.GetData();
    AlbumDiaryDateRangeInsersionSearch search;
    int lower = 0;
    // The search only gives a starting point; the two loops move it to the first entry not before
    // first, including entries with equal dates. With entries on days 1, 3, 5 and 7 and a range of
    // 2 to 5, a start at index 2 steps back to 1, and a start at 0 steps forward to 1.
    search.FindKey(TRUE, data, first, count, &lower);
    lower = std::min(lower, count - 1);
    while (lower > 0 && Compare(data[lower - 1], first) >= 0)
        --lower;
    while (lower < count && Compare(data[lower], first) < 0)
        ++lower;
    if (lower >= count)
        return;
    int upper = 0;
    // The upper end is settled the same way: for the range 2 to 5, a start at index 3 (day 7)
    // steps back to 2, giving days 3 and 5.
    search.FindKey(TRUE, data, last, count, &upper);
    while (upper < count - 1 && Compare(data[upper + 1], last) <= 0)
        ++upper;
    upper = std::min(upper, count - 1);
    while (upper >= 0 && Compare(data[upper], last) > 0)
        --upper;
    // A range between two entries ends here: for day 4 alone, lower is 2 and upper is 1.
    if (upper < lower)
        return;
    out.RemoveAll();
    for (int i = lower; i <= upper; ++i)
        out.Add(data[i]);
}

void AlbumDiary::AddEntries(const CPtrArray& entries)
{
    for (void* entry : entries) {
        auto* diaryEntry = static_cast<AlbumDiaryEntry*>(entry);
        if (!diaryEntry)
            continue;
        diaryEntry->AddRef();
        m_entries.Add(diaryEntry);
    }
    // New entries are appended at the end, which breaks either sort order.
    m_order.MarkStale();
}

BOOL AlbumDiary::RemoveEntry(AlbumDiaryEntry* entry)
{
    // The search compares addresses, so the array must be in address order first.
    SortByPointer();
    AlbumDiaryEntryPtrSearch search;
    int index = -1;
    if (!search.Find(TRUE, m_entries.GetData(), entry, GetCount(), &index))
        return FALSE;
    m_entries.RemoveAt(index);
    // This drops the diary's reference, which may be the last; a caller that still needs the entry
    // must hold its own.
    entry->Release();
    return TRUE;
}

void AlbumDiary::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, DiarySchema);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_entries.GetSize());
        for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
            ar.WriteObject(m_entries[i]);
        return;
    }
    LoadOrDrop(
        [&] {
            const int count = ReadRecordCount(ar, 2);
            for (int i = 0; i < count; ++i) {
                auto* entry = dynamic_cast<AlbumDiaryEntry*>(ar.ReadObject(RUNTIME_CLASS(AlbumDiaryEntry)));
                if (!entry)
                    continue;
                entry->AddRef();
                m_entries.Add(entry);
                // The diary that holds an entry is its owner, whatever the record named.
                entry->SetOwner(this);
            }
            m_order.MarkStale();
        },
        [&] {
            // When loading fails, the entries read so far are released too, leaving the diary
            // empty rather than half filled.
            ReleaseEntries();
            m_order.FreeBuffers();
        });
}
