#pragma once
// The orders of the photowell family: the sort keys of its cells and the comparators of its
// small sorted containers (search tags, item pairs, status ids, load queues, request ids).
#include "platform/core/Guid.h"
#include "src/base/ArraySort.h"

#include <utility>

class AlbumItem;
class AlbumItemTag;
class PhotowellModeItem;

// Cells by the album item's place in the album.
class PhotowellModeDocPositionSort : public ArraySort<PhotowellModeItem*> {
public:
    BOOL IsLess(PhotowellModeItem* const* a, PhotowellModeItem* const* b) override;
    BOOL IsGreater(PhotowellModeItem* const* a, PhotowellModeItem* const* b) override;
};

// Cells by one of the album item's dates. An invalid date is neither less nor greater than any
// date, so this is not a strict weak ordering: std::sort and std::stable_sort would be undefined
// with it (they may run past the range). The three-way partition of ArraySort only files such an
// element with the pivot's equals and always ends, so these sorters must stay on it.
class PhotowellModeItemDateSort : public ArraySort<PhotowellModeItem*> {
public:
    explicit PhotowellModeItemDateSort(int dateType) : m_dateType(dateType) {}
    BOOL IsLess(PhotowellModeItem* const* a, PhotowellModeItem* const* b) override;
    BOOL IsGreater(PhotowellModeItem* const* a, PhotowellModeItem* const* b) override;

private:
    int m_dateType;
};

class PhotowellModeItemExifTimeSort : public PhotowellModeItemDateSort {
public:
    PhotowellModeItemExifTimeSort();
};

class PhotowellModeItemFileCreationTimeSort : public PhotowellModeItemDateSort {
public:
    PhotowellModeItemFileCreationTimeSort();
};

class PhotowellModeItemFileModificationTimeSort : public PhotowellModeItemDateSort {
public:
    PhotowellModeItemFileModificationTimeSort();
};

// Cells by rating; an unrated item counts as 0.
class PhotowellModeItemRatingSort : public ArraySort<PhotowellModeItem*> {
public:
    BOOL IsLess(PhotowellModeItem* const* a, PhotowellModeItem* const* b) override;
    BOOL IsGreater(PhotowellModeItem* const* a, PhotowellModeItem* const* b) override;
};

class AlbumItemTagPtrSort : public ArraySort<AlbumItemTag*> {
public:
    BOOL IsLess(AlbumItemTag* const* a, AlbumItemTag* const* b) override { return *a < *b; }
    BOOL IsGreater(AlbumItemTag* const* a, AlbumItemTag* const* b) override { return *a > *b; }
};

// A search tag with its exclude flag, ordered by the tag's address.
using AlbumItemTagPtrBOOL = std::pair<AlbumItemTag*, int>;

class AlbumItemTagPtrBOOLSort : public VectorSort<AlbumItemTagPtrBOOL> {
public:
    BOOL IsLess(const AlbumItemTagPtrBOOL& a, const AlbumItemTagPtrBOOL& b) override { return a.first < b.first; }
    BOOL IsGreater(const AlbumItemTagPtrBOOL& a, const AlbumItemTagPtrBOOL& b) override { return a.first > b.first; }
};

class AlbumItemTagPtrBOOLSearch : public VectorSearch<AlbumItemTagPtrBOOL> {
public:
    explicit AlbumItemTagPtrBOOLSearch(AlbumItemTag* key = nullptr) : m_key(key) {}
    void SetKey(AlbumItemTag* key) { m_key = key; }
    BOOL IsLess(const AlbumItemTagPtrBOOL& element) override { return element.first < m_key; }
    BOOL IsGreater(const AlbumItemTagPtrBOOL& element) override { return element.first > m_key; }

private:
    AlbumItemTag* m_key;
};

// Two pointers that belong together, such as an album item and its cell.
struct PtrPair {
    void* first = nullptr;
    void* second = nullptr;
};

// Finds a pair by its first or its second pointer in an array sorted by that pointer.
class PtrPairSearch : public ArraySearch<PtrPair, std::nullptr_t> {
public:
    BOOL FindByFirst(BOOL ascending, const PtrPair* pairs, const void* target, int count, int* index);
    BOOL FindBySecond(BOOL ascending, const PtrPair* pairs, const void* target, int count, int* index);
    BOOL IsLess(const PtrPair* element, const std::nullptr_t&) override { return Side(*element) < m_target; }
    BOOL IsGreater(const PtrPair* element, const std::nullptr_t&) override { return Side(*element) > m_target; }

private:
    const void* Side(const PtrPair& pair) const { return m_bySecond ? pair.second : pair.first; }

    const void* m_target = nullptr;
    BOOL m_bySecond = FALSE;
};

// Album items by the GUID of their status.
class AlbumItemStatusIDSort : public ArraySort<AlbumItem*> {
public:
    BOOL IsLess(AlbumItem* const* a, AlbumItem* const* b) override;
    BOOL IsGreater(AlbumItem* const* a, AlbumItem* const* b) override;
};

class AlbumItemStatusIDSearch : public ArraySearch<AlbumItem*, GUID> {
public:
    BOOL IsLess(AlbumItem* const* element, const GUID& key) override;
    BOOL IsGreater(AlbumItem* const* element, const GUID& key) override;
};

class INTInsersionSearch : public ArrayInsertionSearch<int> {
public:
    BOOL IsLess(const int* element, const int& key) override { return *element < key; }
    BOOL IsGreater(const int* element, const int& key) override { return *element > key; }
};

class UUIDVectorSort : public VectorSort<GUID> {
public:
    BOOL IsLess(const GUID& a, const GUID& b) override { return a < b; }
    BOOL IsGreater(const GUID& a, const GUID& b) override { return a > b; }
};

class UUIDVectorSearch : public VectorSearch<GUID> {
public:
    explicit UUIDVectorSearch(const GUID& key = GUID_NULL) : m_key(key) {}
    void SetKey(const GUID& key) { m_key = key; }
    BOOL IsLess(const GUID& element) override { return element < m_key; }
    BOOL IsGreater(const GUID& element) override { return element > m_key; }

private:
    GUID m_key;
};
