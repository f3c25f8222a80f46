#pragma once
// Comparators of the album's arrays: items by address, position, dates; tags and import
// sessions by address; tags by name.
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "src/base/ArraySort.h"
#include "src/items/AlbumItem.h"

#include <cstdint>
#include <utility>

class AlbumItemTag;
class ImportSession;
class LocalMachineTag;

// Addresses compare over the full pointer width.
template <class T>
class PtrSort : public ArraySort<T*> {
public:
    BOOL IsLess(T* const* a, T* const* b) override { return Address(*a) < Address(*b); }
    BOOL IsGreater(T* const* a, T* const* b) override { return Address(*a) > Address(*b); }
    static std::uintptr_t Address(const T* p) { return reinterpret_cast<std::uintptr_t>(p); }
};

template <class T>
class PtrSearch : public ArraySearch<T*> {
public:
    BOOL IsLess(T* const* element, T* const& key) override { return PtrSort<T>::Address(*element) < PtrSort<T>::Address(key); }
    BOOL IsGreater(T* const* element, T* const& key) override { return PtrSort<T>::Address(*element) > PtrSort<T>::Address(key); }
};

using AlbumItemPtrSort = PtrSort<AlbumItem>;
using AlbumItemTagPtrSort = PtrSort<AlbumItemTag>;
using AlbumItemTagPtrSearch = PtrSearch<AlbumItemTag>;
using ImportSessionPtrSort = PtrSort<ImportSession>;
using ImportSessionPtrSearch = PtrSearch<ImportSession>;

class AlbumItemDocPositionSort : public KeyedArraySort<AlbumItem*, int> {
public:
    int KeyOf(AlbumItem* const& item) override { return item->GetAlbumPosition(); }
};

// Dates order with every date that is not valid after all valid ones, so the order stays a
// strict weak order and the searches over it stay correct.
int CompareAlbumDates(const COleDateTime& a, const COleDateTime& b);
// The item's local date of that type; an invalid date when the item has no status.
COleDateTime GetItemLocalDate(const AlbumItem* item, int dateType);

// The date type that the album's display sort for that item date kind orders by, ahead of the
// album position; -1 where it orders by album position alone.
int GetDisplaySortDateType(int itemDateKind);

// The order of CompareAlbumDates as one number: days in the order of time, every date that is not
// valid (or not a number) infinitely late.
double AlbumDateKey(const COleDateTime& date);

template <int DateType>
class AlbumItemDateSort : public KeyedArraySort<AlbumItem*, double> {
public:
    double KeyOf(AlbumItem* const& item) override { return AlbumDateKey(GetItemLocalDate(item, DateType)); }
};

// Items by a date and, among equal dates, by album position: in one sort the order that the
// position sort followed by the date's stable sort gives.
template <int DateType>
class AlbumItemDatePositionSort : public KeyedArraySort<AlbumItem*, std::pair<double, int>> {
public:
    std::pair<double, int> KeyOf(AlbumItem* const& item) override
    {
        return {AlbumDateKey(GetItemLocalDate(item, DateType)), item->GetAlbumPosition()};
    }
};

using AlbumItemFileModificationTimeSort = AlbumItemDateSort<AlbumItemDateFileModified>;
using AlbumItemFileCreationTimeSort = AlbumItemDateSort<AlbumItemDateFileCreated>;
using AlbumItemExifTimeSorter = AlbumItemDateSort<AlbumItemDateTaken>;

// Where a date belongs among items sorted by the date of the album's current date type.
class AlbumDateRangeInsersionSearch : public ArrayInsertionSearch<AlbumItem*, COleDateTime> {
public:
    explicit AlbumDateRangeInsersionSearch(int dateType = AlbumItemDateTaken) : m_dateType(dateType) {}
    BOOL IsLess(AlbumItem* const* element, const COleDateTime& key) override
    {
        return CompareAlbumDates(GetItemLocalDate(*element, m_dateType), key) < 0;
    }
    BOOL IsGreater(AlbumItem* const* element, const COleDateTime& key) override
    {
        return CompareAlbumDates(GetItemLocalDate(*element, m_dateType), key) > 0;
    }
    BOOL FindKey(BOOL ascending, AlbumItem* const* data, const COleDateTime& key, int count, int* index)
    {
        m_key = key;
        return Find(ascending, data, m_key, count, index);
    }

private:
    int m_dateType;
    COleDateTime m_key;
};

// Tag names lower-cased first; names equal that way order by the names as stored.
int CompareTagNames(const CString& a, const CString& b);

template <class Tag>
class TagNameSort : public ArraySort<Tag*> {
public:
    BOOL IsLess(Tag* const* a, Tag* const* b) override { return CompareTagNames((*a)->GetName(), (*b)->GetName()) < 0; }
    BOOL IsGreater(Tag* const* a, Tag* const* b) override { return CompareTagNames((*a)->GetName(), (*b)->GetName()) > 0; }
};

// Case-sensitive name order, with a search that holds its key name.
template <class Tag>
class ExactNameSort : public ArraySort<Tag*> {
public:
    BOOL IsLess(Tag* const* a, Tag* const* b) override { return (*a)->GetName() < (*b)->GetName(); }
    BOOL IsGreater(Tag* const* a, Tag* const* b) override { return (*a)->GetName() > (*b)->GetName(); }
};

template <class Tag>
class ExactNameSearch : public ArraySearch<Tag*, CString> {
public:
    BOOL IsLess(Tag* const* element, const CString& key) override { return (*element)->GetName() < key; }
    BOOL IsGreater(Tag* const* element, const CString& key) override { return (*element)->GetName() > key; }
    BOOL FindKey(BOOL ascending, Tag* const* data, const CString& key, int count, int* index)
    {
        m_key = key;
        return this->Find(ascending, data, m_key, count, index);
    }

private:
    CString m_key;
};

using AlbumItemTagNameSort = TagNameSort<AlbumItemTag>;
using LocalMachineTagNameSort = ExactNameSort<LocalMachineTag>;
using LocalMachineTagNameSearch = ExactNameSearch<LocalMachineTag>;
