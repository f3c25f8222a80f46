/*
 * Reads the keys by which photowell cells and album items are sorted and searched, and turns
 * missing data into a fixed key instead of failing. The key readers go from a cell to its album
 * item and on to its rating or status. The cell sorters take these functions as pointers, and
 * PhotowellModeSorters also calls them directly, so both see the same keys. The status id
 * comparators share one helper, which keeps searching consistent with sorting.
 */
#include "src/views/photowell/PhotowellModeSorts.h"

#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/photowell/PhotowellModeItem.h"

namespace {

// Items that are null or have no status all get GUID_NULL, so they tie with each other.
GUID StatusIdOf(const AlbumItem* item)
{
    return item != nullptr && item->GetStatus() != nullptr ? item->GetStatus()->GetID() : GUID_NULL;
}

} // namespace

// A cell without an album item gets position 0 and GUID_NULL. Two such cells tie, which
// SortInAlbumOrderByKey reports as NotInAlbumOrder.
PhotowellModeAlbumOrder PhotowellModeItemAlbumOrder(const PhotowellModeItem* item, int)
{
    const AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
    if (albumItem == nullptr)
        return {};
    return {albumItem->GetAlbumPosition(), albumItem->GetID()};
}

int PhotowellModeItemRating(const PhotowellModeItem* item, int)
{
    AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
    const AlbumItemRating* rating = albumItem != nullptr ? albumItem->GetRating() : nullptr;
    return rating != nullptr && rating->HasRating() ? rating->GetValue() : 0;
}

COleDateTime PhotowellModeItemDate(const PhotowellModeItem* item, int dateType)
{
    const AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
    if (albumItem == nullptr || albumItem->GetStatus() == nullptr) {
        COleDateTime none;
        // PhotowellModeKeyIsComparable looks only at this status, so it is what sends a sort
        // containing a missing date to the partition.
        none.SetStatus(COleDateTime::invalid);
        return none;
    }
    return albumItem->GetStatus()->GetLocalDate(dateType);
}

// With an invalid date x, days 1 and 3 both tie with x although 1 is less than 3, so ties do not
// carry over.
bool PhotowellModeKeyLess(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid && a < b;
}

PhotowellModeItemExifTimeSort::PhotowellModeItemExifTimeSort() : PhotowellModeItemDateSort(AlbumItemDateTaken) {}

PhotowellModeItemFileCreationTimeSort::PhotowellModeItemFileCreationTimeSort()
    : PhotowellModeItemDateSort(AlbumItemDateFileCreated)
{
}

PhotowellModeItemFileModificationTimeSort::PhotowellModeItemFileModificationTimeSort()
    : PhotowellModeItemDateSort(AlbumItemDateFileModified)
{
}

// The key passed to Find is a null placeholder; IsLess and IsGreater read m_target and m_bySecond,
// which must therefore be set first.
BOOL PtrPairSearch::FindByFirst(BOOL ascending, const PtrPair* pairs, const void* target, int count, int* index)
{
    m_target = target;
    m_bySecond = FALSE;
    return Find(ascending, pairs, nullptr, count, index);
}

BOOL PtrPairSearch::FindBySecond(BOOL ascending, const PtrPair* pairs, const void* target, int count, int* index)
{
    m_target = target;
    m_bySecond = TRUE;
    return Find(ascending, pairs, nullptr, count, index);
}

BOOL AlbumItemStatusIDSort::IsLess(AlbumItem* const* a, AlbumItem* const* b)
{
    return StatusIdOf(*a) < StatusIdOf(*b);
}

BOOL AlbumItemStatusIDSort::IsGreater(AlbumItem* const* a, AlbumItem* const* b)
{
    return StatusIdOf(*a) > StatusIdOf(*b);
}

BOOL AlbumItemStatusIDSearch::IsLess(AlbumItem* const* element, const GUID& key)
{
    return StatusIdOf(*element) < key;
}

BOOL AlbumItemStatusIDSearch::IsGreater(AlbumItem* const* element, const GUID& key)
{
    return StatusIdOf(*element) > key;
}
