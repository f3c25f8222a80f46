#include "src/views/photowell/PhotowellModeSorters.h"

#include "src/items/AlbumItemStatus.h"
#include "src/views/photowell/PhotowellModeSorts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

struct PhotowellModeSorters::Sorters {
    PhotowellModeDocPositionSort position;
    PhotowellModeItemFileCreationTimeSort creation;
    PhotowellModeItemFileModificationTimeSort modification;
    PhotowellModeItemExifTimeSort exif;
    PhotowellModeItemRatingSort rating;
};

namespace {
bool SortOnceIfComparable(PhotowellModeItem** items, std::size_t count, int key, BOOL ascending);
} // namespace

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
    // Where every key compares, one sort by the key and the album order gives the order of the
    // album-order sort followed by the key's stable sort below, at half the work.
    if (count < 2 || SortOnceIfComparable(data, static_cast<std::size_t>(count), key, ascending))
        return;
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

// A cell's keys for the one-pass sort: the date in days or the rating, its album position and its
// place in the array, which names its GUID for the last tie.
struct SortEntry {
    double key = 0.0;
    int position = 0;
    int index = 0;
};

// The bits of a key as an unsigned number that orders as the key does; both zeros are one key.
std::uint64_t OrderedBits(double key)
{
    key += 0.0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &key, sizeof bits);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t(1) << 63);
}

// Whether every entry stands before the next in album order, none equal to it.
bool InStrictAlbumOrder(const std::vector<SortEntry>& entries, const std::vector<GUID>& ids)
{
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const SortEntry& a = entries[i - 1];
        const SortEntry& b = entries[i];
        if (a.position > b.position ||
            (a.position == b.position && !(ids[static_cast<std::size_t>(a.index)] < ids[static_cast<std::size_t>(b.index)])))
            return false;
    }
    return true;
}

// The entries' indices sorted by key alone, keeping the order they came in among equal keys:
// sixteen bits of the key a pass, a pass skipped where every entry has the same sixteen. Over
// entries in album order this is the (key, album order) order, without comparing any two.
std::vector<int> IndicesByKey(const std::vector<SortEntry>& entries)
{
    constexpr int digitBits = 16;
    constexpr std::size_t buckets = std::size_t(1) << digitBits;
    std::vector<std::pair<std::uint64_t, int>> keyed(entries.size()), scratch(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        keyed[i] = {OrderedBits(entries[i].key), entries[i].index};
    std::vector<std::size_t> starts(buckets);
    for (int shift = 0; shift < 64; shift += digitBits) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const auto& entry : keyed)
            ++starts[(entry.first >> shift) & (buckets - 1)];
        if (std::find(starts.begin(), starts.end(), keyed.size()) != starts.end())
            continue;
        std::size_t next = 0;
        for (std::size_t& start : starts)
            next += std::exchange(start, next);
        for (const auto& entry : keyed)
            scratch[starts[(entry.first >> shift) & (buckets - 1)]++] = entry;
        keyed.swap(scratch);
    }
    std::vector<int> indices(keyed.size());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        indices[i] = keyed[i].second;
    return indices;
}

// Sorts by (key, album order) in one pass, each cell's keys read once; false, with the cells as
// they were, when a date does not compare and the order is left to the partition's sort.
bool SortOnceIfComparable(PhotowellModeItem** items, std::size_t count, int key, BOOL ascending)
{
    static const COleDateTime dayZero(1899, 12, 30, 0, 0, 0);
    const int dateType = DateTypeOfKey(key);
    std::vector<SortEntry> entries(count);
    std::vector<GUID> ids(count);
    for (std::size_t i = 0; i < count; ++i) {
        SortEntry& entry = entries[i];
        const PhotowellModeAlbumOrder order = PhotowellModeItemAlbumOrder(items[i]);
        entry.position = order.position;
        entry.index = static_cast<int>(i);
        ids[i] = order.id;
        if (dateType >= 0) {
            const COleDateTime date = PhotowellModeItemDate(items[i], dateType);
            if (!PhotowellModeKeyIsComparable(date))
                return false;
            entry.key = static_cast<double>(date - dayZero);
            if (std::isnan(entry.key))
                return false;
        } else if (key == 4) {
            entry.key = PhotowellModeItemRating(items[i]);
        }
    }
    const auto less = [&ids](const SortEntry& a, const SortEntry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        if (a.position != b.position)
            return a.position < b.position;
        return ids[static_cast<std::size_t>(a.index)] < ids[static_cast<std::size_t>(b.index)];
    };
    const bool reversed = !ascending && key >= 0 && key <= 4;
    // Cells still in album order, as an album's cells are when made, sort by key alone; no two
    // being equal in it, the descending order is the ascending one read backwards.
    if (InStrictAlbumOrder(entries, ids)) {
        const std::vector<int> indices = IndicesByKey(entries);
        std::vector<PhotowellModeItem*> placed(count);
        for (std::size_t i = 0; i < count; ++i)
            placed[i] = items[indices[reversed ? count - 1 - i : i]];
        std::copy(placed.begin(), placed.end(), items);
        return true;
    }
    std::sort(entries.begin(), entries.end(),
              [&](const SortEntry& a, const SortEntry& b) { return reversed ? less(b, a) : less(a, b); });
    std::vector<PhotowellModeItem*> placed(count);
    for (std::size_t i = 0; i < count; ++i)
        placed[i] = items[entries[i].index];
    std::copy(placed.begin(), placed.end(), items);
    return true;
}

} // namespace

void PhotowellModeSorters::SortComparable(std::vector<PhotowellModeItem*>& items, int key, BOOL ascending)
{
    SortOnceIfComparable(items.data(), items.size(), key, ascending);
}
