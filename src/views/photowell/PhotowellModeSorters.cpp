#include "src/views/photowell/PhotowellModeSorters.h"

#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeSorts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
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

BOOL PhotowellModeSorters::SortByKey(CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items, int key, BOOL ascending)
{
    PhotowellModeItem** data = items.GetData();
    const int count = static_cast<int>(items.GetSize());
    // Where every key compares, one sort by the key and the album order gives the order of the
    // album-order sort followed by the key's stable sort below, at half the work.
    if (count < 2 || SortOnceIfComparable(data, static_cast<std::size_t>(count), key, ascending))
        return TRUE;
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
    return FALSE;
}

BOOL PhotowellModeSorters::SortByDate(CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items, int dateType,
                                      BOOL ascending)
{
    // The date types name the same orders as sort keys 0 to 3.
    return SortByKey(items, dateType >= 0 && dateType <= 3 ? dateType : -1, ascending);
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

// A cell's key as the one-pass sort reads it: the date in days since day zero or the rating; false
// for a date that does not compare.
bool ReadKey(const PhotowellModeItem* item, int key, int dateType, double& value)
{
    static const COleDateTime dayZero(1899, 12, 30, 0, 0, 0);
    value = 0.0;
    if (dateType >= 0) {
        const COleDateTime date = PhotowellModeItemDate(item, dateType);
        if (!PhotowellModeKeyIsComparable(date))
            return false;
        value = static_cast<double>(date - dayZero);
        return !std::isnan(value);
    }
    if (key == 4)
        value = PhotowellModeItemRating(item);
    return true;
}

// The cells, their album items and their statuses are asked for from memory ahead of the walk
// that reads their keys, each a step after the one it is reached through.
void PrefetchKeysAhead(PhotowellModeItem* const* items, std::size_t count, std::size_t i)
{
    constexpr std::size_t ahead = 16;
    const auto albumItemAt = [&](std::size_t at) -> const AlbumItem* {
        return at < count && items[at] != nullptr ? items[at]->GetAlbumItem() : nullptr;
    };
    if (i + 3 * ahead < count && items[i + 3 * ahead] != nullptr)
        items[i + 3 * ahead]->PrefetchAlbumItem();
    if (const AlbumItem* albumItem = albumItemAt(i + 2 * ahead)) {
        // Its order and its status lie in its first bytes, which may cross into the next line.
        __builtin_prefetch(albumItem);
        __builtin_prefetch(reinterpret_cast<const char*>(albumItem) + 63);
    }
    if (const AlbumItem* albumItem = albumItemAt(i + ahead))
        if (const AlbumItemStatus* status = albumItem->GetStatus()) {
            // The dates lie in the middle of the status.
            __builtin_prefetch(status);
            __builtin_prefetch(reinterpret_cast<const char*>(status) + sizeof(AlbumItemStatus) / 2);
        }
}

// Cells still in album order, as an album's cells are when made, sorted by their keys alone with
// the order they came in kept among equal keys: sixteen bits of the key a pass, a pass skipped
// where every cell has the same sixteen; the four passes' counts are taken in the walk that reads
// the keys. No two cells being equal in album order, the descending order is the ascending one read
// backwards. Otherwise the cells are left as they were.
enum class KeySort { Sorted, NotInAlbumOrder, NotComparable };
KeySort SortInAlbumOrderByKey(PhotowellModeItem** items, std::size_t count, int key, BOOL ascending)
{
    constexpr int digitBits = 16;
    constexpr std::size_t buckets = std::size_t(1) << digitBits;
    constexpr int digits = 64 / digitBits;
    const int dateType = DateTypeOfKey(key);
    std::vector<std::pair<std::uint64_t, PhotowellModeItem*>> keyed(count);
    std::vector<std::uint32_t> starts(digits * buckets);
    PhotowellModeAlbumOrder previous;
    for (std::size_t i = 0; i < count; ++i) {
        PrefetchKeysAhead(items, count, i);
        const PhotowellModeAlbumOrder order = PhotowellModeItemAlbumOrder(items[i]);
        if (i > 0 && (previous.position > order.position ||
                      (previous.position == order.position && !(previous.id < order.id))))
            return KeySort::NotInAlbumOrder;
        previous = order;
        double value = 0.0;
        if (!ReadKey(items[i], key, dateType, value))
            return KeySort::NotComparable;
        const std::uint64_t bits = OrderedBits(value);
        keyed[i] = {bits, items[i]};
        for (int digit = 0; digit < digits; ++digit)
            ++starts[digit * buckets + ((bits >> (digit * digitBits)) & (buckets - 1))];
    }
    std::vector<std::pair<std::uint64_t, PhotowellModeItem*>> scratch(count);
    for (int digit = 0; digit < digits; ++digit) {
        std::uint32_t* digitStarts = starts.data() + digit * buckets;
        if (std::find(digitStarts, digitStarts + buckets, count) != digitStarts + buckets)
            continue;
        std::uint32_t next = 0;
        for (std::size_t b = 0; b < buckets; ++b)
            next += std::exchange(digitStarts[b], next);
        const int shift = digit * digitBits;
        for (const auto& entry : keyed)
            scratch[digitStarts[(entry.first >> shift) & (buckets - 1)]++] = entry;
        keyed.swap(scratch);
    }
    const bool reversed = !ascending && key >= 0 && key <= 4;
    for (std::size_t i = 0; i < count; ++i)
        items[i] = keyed[reversed ? count - 1 - i : i].second;
    return KeySort::Sorted;
}

// Sorts by (key, album order) in one pass, each cell's keys read once; false, with the cells as
// they were, when a date does not compare and the order is left to the partition's sort.
bool SortOnceIfComparable(PhotowellModeItem** items, std::size_t count, int key, BOOL ascending)
{
    if (count <= std::numeric_limits<std::uint32_t>::max())
        switch (SortInAlbumOrderByKey(items, count, key, ascending)) {
        case KeySort::Sorted: return true;
        case KeySort::NotComparable: return false;
        case KeySort::NotInAlbumOrder: break;
        }
    const int dateType = DateTypeOfKey(key);
    std::vector<SortEntry> entries(count);
    std::vector<GUID> ids(count);
    for (std::size_t i = 0; i < count; ++i) {
        SortEntry& entry = entries[i];
        const PhotowellModeAlbumOrder order = PhotowellModeItemAlbumOrder(items[i]);
        entry.position = order.position;
        entry.index = static_cast<int>(i);
        ids[i] = order.id;
        if (!ReadKey(items[i], key, dateType, entry.key))
            return false;
    }
    const auto less = [&ids](const SortEntry& a, const SortEntry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        if (a.position != b.position)
            return a.position < b.position;
        return ids[static_cast<std::size_t>(a.index)] < ids[static_cast<std::size_t>(b.index)];
    };
    const bool reversed = !ascending && key >= 0 && key <= 4;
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
