/*
 * Compares items by the top-left corner of their grid cells, row first and then column.
 * SortByLayout hands the array's own storage to the sort, so the pointers are reordered where they
 * lie.
 */
#include "src/views/photowell/PhotowellModeItemLayoutSort.h"

#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"

#include <limits>

CPoint PhotowellModeItemLayoutSort::CornerOf(const PhotowellModeItem* item) const
{
    PhotowellModeLayout* layout = m_mode != nullptr ? m_mode->GetLayout() : nullptr;
    CRect cell;
    // A missing item, mode, layout or cell gives the largest corner. Two such items tie, so
    // neither is less nor greater than the other; corners (10, 153) and (153, 10) order by y,
    // putting the second first.
    if (item == nullptr || layout == nullptr || item->GetIndex() < 0 || !layout->GetItemRect(item->GetIndex(), cell))
        return CPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    return cell.TopLeft();
}

BOOL PhotowellModeItemLayoutSort::IsLess(PhotowellModeItem* const* a, PhotowellModeItem* const* b)
{
    const CPoint first = CornerOf(*a), second = CornerOf(*b);
    return first.y < second.y || (first.y == second.y && first.x < second.x) ? TRUE : FALSE;
}

BOOL PhotowellModeItemLayoutSort::IsGreater(PhotowellModeItem* const* a, PhotowellModeItem* const* b)
{
    const CPoint first = CornerOf(*a), second = CornerOf(*b);
    return first.y > second.y || (first.y == second.y && first.x > second.x) ? TRUE : FALSE;
}

void SortByLayout(PhotowellMode* mode, CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items)
{
    PhotowellModeItemLayoutSort sort(mode);
    sort.Sort(TRUE, items.GetData(), static_cast<int>(items.GetSize()));
}
