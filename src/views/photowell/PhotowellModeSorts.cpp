#include "src/views/photowell/PhotowellModeSorts.h"

#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/photowell/PhotowellModeItem.h"

namespace {

COleDateTime DateOf(const PhotowellModeItem* item, int dateType)
{
    const AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
    if (albumItem == nullptr || albumItem->GetStatus() == nullptr) {
        COleDateTime none;
        none.SetStatus(COleDateTime::invalid);
        return none;
    }
    return albumItem->GetStatus()->GetLocalDate(dateType);
}

bool BothValid(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid;
}

int PositionOf(const PhotowellModeItem* item)
{
    const AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
    return albumItem != nullptr ? albumItem->GetAlbumPosition() : 0;
}

int RatingOf(const PhotowellModeItem* item)
{
    AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
    const AlbumItemRating* rating = albumItem != nullptr ? albumItem->GetRating() : nullptr;
    return rating != nullptr && rating->HasRating() ? rating->GetValue() : 0;
}

GUID StatusIdOf(const AlbumItem* item)
{
    return item != nullptr && item->GetStatus() != nullptr ? item->GetStatus()->GetID() : GUID_NULL;
}

} // namespace

BOOL PhotowellModeDocPositionSort::IsLess(PhotowellModeItem* const* a, PhotowellModeItem* const* b)
{
    return PositionOf(*a) < PositionOf(*b);
}

BOOL PhotowellModeDocPositionSort::IsGreater(PhotowellModeItem* const* a, PhotowellModeItem* const* b)
{
    return PositionOf(*a) > PositionOf(*b);
}

BOOL PhotowellModeItemDateSort::IsLess(PhotowellModeItem* const* a, PhotowellModeItem* const* b)
{
    const COleDateTime first = DateOf(*a, m_dateType), second = DateOf(*b, m_dateType);
    return BothValid(first, second) && first < second;
}

BOOL PhotowellModeItemDateSort::IsGreater(PhotowellModeItem* const* a, PhotowellModeItem* const* b)
{
    const COleDateTime first = DateOf(*a, m_dateType), second = DateOf(*b, m_dateType);
    return BothValid(first, second) && first > second;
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

BOOL PhotowellModeItemRatingSort::IsLess(PhotowellModeItem* const* a, PhotowellModeItem* const* b)
{
    return RatingOf(*a) < RatingOf(*b);
}

BOOL PhotowellModeItemRatingSort::IsGreater(PhotowellModeItem* const* a, PhotowellModeItem* const* b)
{
    return RatingOf(*a) > RatingOf(*b);
}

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
