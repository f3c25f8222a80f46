#pragma once
// PhotowellModeItemLayoutSort: photowell items in reading order of their cells: rows from top to
// bottom, and within a row from left to right. Wherever items are worked in screen order (the
// stored selection, the items of a command, a drag) they are sorted with it.
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/base/ArraySort.h"

class PhotowellMode;
class PhotowellModeItem;

class PhotowellModeItemLayoutSort : public ArraySort<PhotowellModeItem*> {
public:
    explicit PhotowellModeItemLayoutSort(PhotowellMode* mode) : m_mode(mode) {}

    BOOL IsLess(PhotowellModeItem* const* a, PhotowellModeItem* const* b) override;
    BOOL IsGreater(PhotowellModeItem* const* a, PhotowellModeItem* const* b) override;

private:
    // An item without a cell (not shown) sorts after every shown one, so the order stays strict.
    CPoint CornerOf(const PhotowellModeItem* item) const;

    PhotowellMode* m_mode;
};

// Sorts the items into reading order in place.
void SortByLayout(PhotowellMode* mode, CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items);
