#pragma once
// The orders of the photowell family: the sort keys of its cells and the comparators of its
// small sorted containers (search tags, item pairs, status ids, load queues, request ids).
#include "platform/core/Guid.h"
#include "platform/core/OleDateTime.h"
#include "src/base/ArraySort.h"

#include <algorithm>
#include <utility>
#include <vector>

class AlbumItem;
class AlbumItemTag;
class PhotowellModeItem;

// A cell's place in the album order: its album item's position, then the item's identity, so
// that items sharing a position still come out in one order whatever order they came in.
struct PhotowellModeAlbumOrder {
    int position = 0;
    GUID id = GUID_NULL;
};

// The keys of the cell sorters; the kind is the date type for dates and not used by the others.
PhotowellModeAlbumOrder PhotowellModeItemAlbumOrder(const PhotowellModeItem* item, int kind = 0);
int PhotowellModeItemRating(const PhotowellModeItem* item, int kind = 0);
// Invalid without a status.
COleDateTime PhotowellModeItemDate(const PhotowellModeItem* item, int dateType);

inline bool PhotowellModeKeyLess(int a, int b)
{
    return a < b;
}
inline bool PhotowellModeKeyLess(const PhotowellModeAlbumOrder& a, const PhotowellModeAlbumOrder& b)
{
    return a.position < b.position || (a.position == b.position && a.id < b.id);
}
// Neither of two dates is less unless both are valid.
bool PhotowellModeKeyLess(const COleDateTime& a, const COleDateTime& b);

// Whether a key is less or greater than every key it is not equal to: only an invalid date is not.
inline bool PhotowellModeKeyIsComparable(int)
{
    return true;
}
inline bool PhotowellModeKeyIsComparable(const PhotowellModeAlbumOrder&)
{
    return true;
}
inline bool PhotowellModeKeyIsComparable(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

// A sorter of cells by a key of their album items. Sort reads each cell's key once and sorts
// (key, cell) pairs, so a sort walks from a cell to its album item n times rather than n log n
// times; the order is the one IsLess and IsGreater give. While every key compares with every
// other the pairs go through the array sort; with an invalid date among them only the three-way
// partition says where that date goes, so they go through the partition.
template <class Key>
class PhotowellModeItemKeySort : public ArraySort<PhotowellModeItem*> {
public:
    using KeyOf = Key (*)(const PhotowellModeItem* item, int kind);
    PhotowellModeItemKeySort(KeyOf keyOf, int kind) : m_keyOf(keyOf), m_kind(kind) {}

    void Reserve(int n) override
    {
        m_pairs.Reserve(n);
        m_keyed.reserve(static_cast<size_t>(n));
    }
    void Sort(BOOL ascending, PhotowellModeItem** data, int count) override
    {
        if (count < 2 || data == nullptr)
            return;
        m_keyed.resize(static_cast<size_t>(count));
        bool comparable = true;
        for (int i = 0; i < count; ++i) {
            m_keyed[static_cast<size_t>(i)] = {m_keyOf(data[i], m_kind), data[i]};
            comparable = comparable && PhotowellModeKeyIsComparable(m_keyed[static_cast<size_t>(i)].first);
        }
        if (comparable) {
            m_pairs.Sort(ascending, m_keyed.data(), count);
        } else {
            ArraySortDetail::PartitionSort(
                m_keyed.data(), count, [](const Keyed& a, const Keyed& b) { return PhotowellModeKeyLess(a.first, b.first); },
                [](const Keyed& a, const Keyed& b) { return PhotowellModeKeyLess(b.first, a.first); });
            if (!ascending)
                std::reverse(m_keyed.begin(), m_keyed.end());
        }
        for (int i = 0; i < count; ++i)
            data[i] = m_keyed[static_cast<size_t>(i)].second;
        // The pairs and the merge's buffer would otherwise stay as large as the album for as
        // long as the mode lives, in each of its sorters.
        std::vector<Keyed>().swap(m_keyed);
        m_pairs.FreeBuffers();
    }
    BOOL IsLess(PhotowellModeItem* const* a, PhotowellModeItem* const* b) override
    {
        return PhotowellModeKeyLess(m_keyOf(*a, m_kind), m_keyOf(*b, m_kind));
    }
    BOOL IsGreater(PhotowellModeItem* const* a, PhotowellModeItem* const* b) override
    {
        return PhotowellModeKeyLess(m_keyOf(*b, m_kind), m_keyOf(*a, m_kind));
    }
    // How many cells the sorter can take without growing.
    int GetKeyCapacity() const { return m_pairs.GetCapacity(); }

private:
    using Keyed = std::pair<Key, PhotowellModeItem*>;
    class PairSort : public ArraySort<Keyed> {
    public:
        BOOL IsLess(const Keyed* a, const Keyed* b) override { return PhotowellModeKeyLess(a->first, b->first); }
        BOOL IsGreater(const Keyed* a, const Keyed* b) override { return PhotowellModeKeyLess(b->first, a->first); }
    };

    KeyOf m_keyOf;
    int m_kind;
    PairSort m_pairs;
    std::vector<Keyed> m_keyed;
};

// Cells by the album item's place in the album.
class PhotowellModeDocPositionSort : public PhotowellModeItemKeySort<PhotowellModeAlbumOrder> {
public:
    PhotowellModeDocPositionSort() : PhotowellModeItemKeySort(PhotowellModeItemAlbumOrder, 0) {}
};

// Cells by one of the album item's dates. An invalid date is neither less nor greater than any
// date, so this is not a strict weak ordering: std::sort and std::stable_sort would be undefined
// with it (they may run past the range). The three-way partition only files such an element
// with the pivot's equals and always ends, so these sorters take it whenever a date is invalid.
class PhotowellModeItemDateSort : public PhotowellModeItemKeySort<COleDateTime> {
public:
    explicit PhotowellModeItemDateSort(int dateType) : PhotowellModeItemKeySort(PhotowellModeItemDate, dateType) {}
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
class PhotowellModeItemRatingSort : public PhotowellModeItemKeySort<int> {
public:
    PhotowellModeItemRatingSort() : PhotowellModeItemKeySort(PhotowellModeItemRating, 0) {}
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
