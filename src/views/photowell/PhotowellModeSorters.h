#pragma once
// PhotowellModeSorters: the five orders of a photowell's shown items, each applied on top of the
// album order, kept together so that their scratch buffers live as long as the mode.
#include "platform/core/Collections.h"

#include <memory>

class PhotowellModeItem;

class PhotowellModeSorters {
public:
    PhotowellModeSorters();
    ~PhotowellModeSorters();
    PhotowellModeSorters(const PhotowellModeSorters&) = delete;
    PhotowellModeSorters& operator=(const PhotowellModeSorters&) = delete;

    void Reserve(int count);
    // Album order, then the key's order in the direction; a key outside 0..4 keeps album order.
    void SortByKey(CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items, int key, BOOL ascending);
    // Album order, then the date type's order (1 is the album order itself, in the direction).
    void SortByDate(CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items, int dateType, BOOL ascending);

private:
    struct Sorters;
    std::unique_ptr<Sorters> m_sorters;
};
