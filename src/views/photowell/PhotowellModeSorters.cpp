#include "src/views/photowell/PhotowellModeSorters.h"

#include "src/items/AlbumItemStatus.h"
#include "src/views/photowell/PhotowellModeSorts.h"

#include <algorithm>

struct PhotowellModeSorters::Sorters {
    PhotowellModeDocPositionSort position;
    PhotowellModeItemFileCreationTimeSort creation;
    PhotowellModeItemFileModificationTimeSort modification;
    PhotowellModeItemExifTimeSort exif;
    PhotowellModeItemRatingSort rating;
};

PhotowellModeSorters::PhotowellModeSorters() : m_sorters(std::make_unique<Sorters>()) {}

PhotowellModeSorters::~PhotowellModeSorters() = default;

void PhotowellModeSorters::Reserve(int count)
{
    m_sorters->position.Reserve(count);
    m_sorters->creation.Reserve(count);
    m_sorters->modification.Reserve(count);
    m_sorters->exif.Reserve(count);
    m_sorters->rating.Reserve(count);
}

void PhotowellModeSorters::SortByKey(CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items, int key, BOOL ascending)
{
    PhotowellModeItem** data = items.GetData();
    const int count = static_cast<int>(items.GetSize());
    m_sorters->position.Sort(TRUE, data, count);
    switch (key) {
    case 0:
        m_sorters->exif.Sort(ascending, data, count);
        break;
    case 1:
        m_sorters->position.Sort(ascending, data, count);
        break;
    case 2:
        m_sorters->creation.Sort(ascending, data, count);
        break;
    case 3:
        m_sorters->modification.Sort(ascending, data, count);
        break;
    case 4:
        m_sorters->rating.Sort(ascending, data, count);
        break;
    default:
        break;
    }
}

void PhotowellModeSorters::SortByDate(CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items, int dateType,
                                      BOOL ascending)
{
    // The date types name the same orders as sort keys 0 to 3.
    if (dateType >= 0 && dateType <= 3)
        SortByKey(items, dateType, ascending);
    else
        SortByKey(items, -1, ascending);
}

namespace {

// The date type a date sort key reads; -1 for the keys that read no date.
int DateTypeOfKey(int key)
{
    switch (key) {
    case 0: return AlbumItemDateTaken;
    case 2: return AlbumItemDateFileCreated;
    case 3: return AlbumItemDateFileModified;
    default: return -1;
    }
}

template <class Key>
int CompareKeysOf(const Key& a, const Key& b)
{
    return PhotowellModeKeyLess(a, b) ? -1 : PhotowellModeKeyLess(b, a) ? 1 : 0;
}

} // namespace

int PhotowellModeSorters::CompareKeys(const PhotowellModeItem* a, const PhotowellModeItem* b, int key)
{
    if (key == 4)
        return CompareKeysOf(PhotowellModeItemRating(a), PhotowellModeItemRating(b));
    const int dateType = DateTypeOfKey(key);
    if (dateType < 0)
        return 0;
    return CompareKeysOf(PhotowellModeItemDate(a, dateType), PhotowellModeItemDate(b, dateType));
}

int PhotowellModeSorters::CompareAlbumOrder(const PhotowellModeItem* a, const PhotowellModeItem* b)
{
    return CompareKeysOf(PhotowellModeItemAlbumOrder(a), PhotowellModeItemAlbumOrder(b));
}

BOOL PhotowellModeSorters::IsBefore(const PhotowellModeItem* a, const PhotowellModeItem* b, int key, BOOL ascending)
{
    if (key < 0 || key > 4)
        return CompareAlbumOrder(a, b) < 0;
    int order = CompareKeys(a, b, key);
    if (order == 0)
        order = CompareAlbumOrder(a, b);
    return ascending ? order < 0 : order > 0;
}

BOOL PhotowellModeSorters::HasComparableKey(const PhotowellModeItem* item, int key)
{
    const int dateType = DateTypeOfKey(key);
    return dateType < 0 || PhotowellModeKeyIsComparable(PhotowellModeItemDate(item, dateType));
}

namespace {

// An item with the keys IsBefore reads, taken once: its date or rating, then its album order.
struct KeyedItem {
    COleDateTime date;
    int rating = 0;
    PhotowellModeAlbumOrder order;
    PhotowellModeItem* item = nullptr;
};

} // namespace

void PhotowellModeSorters::SortComparable(std::vector<PhotowellModeItem*>& items, int key, BOOL ascending)
{
    const int dateType = DateTypeOfKey(key);
    std::vector<KeyedItem> keyed(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        KeyedItem& entry = keyed[i];
        entry.item = items[i];
        entry.order = PhotowellModeItemAlbumOrder(items[i]);
        if (dateType >= 0)
            entry.date = PhotowellModeItemDate(items[i], dateType);
        else if (key == 4)
            entry.rating = PhotowellModeItemRating(items[i]);
    }
    const auto compare = [&](const KeyedItem& a, const KeyedItem& b) {
        int order = 0;
        if (dateType >= 0)
            order = CompareKeysOf(a.date, b.date);
        else if (key == 4)
            order = CompareKeysOf(a.rating, b.rating);
        if (order == 0)
            order = CompareKeysOf(a.order, b.order);
        return ascending || key < 0 || key > 4 ? order < 0 : order > 0;
    };
    std::sort(keyed.begin(), keyed.end(), compare);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = keyed[i].item;
}
