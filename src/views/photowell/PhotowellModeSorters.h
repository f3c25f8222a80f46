#pragma once
// PhotowellModeSorters: the five orders of a photowell's shown items, each applied on top of the
// album order, kept together so that their scratch buffers live as long as the mode.
#include "platform/core/Collections.h"

#include <memory>
#include <vector>

class PhotowellModeItem;

class PhotowellModeSorters {
public:
    PhotowellModeSorters();
    ~PhotowellModeSorters();
    PhotowellModeSorters(const PhotowellModeSorters&) = delete;
    PhotowellModeSorters& operator=(const PhotowellModeSorters&) = delete;

    void Reserve(int count);
    // Album order, then the key's order in the direction; a key outside 0..4 keeps album order.
    // TRUE when the items are known to be in IsBefore's order: fewer than two, or every key compared.
    BOOL SortByKey(CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items, int key, BOOL ascending);
    // Album order, then the date type's order (1 is the album order itself, in the direction); TRUE
    // as SortByKey's, the date type read as the key of the same number.
    BOOL SortByDate(CTypedPtrArray<CPtrArray, PhotowellModeItem*>& items, int dateType, BOOL ascending);

    // Whether a comes before b in SortByKey's order: the key in the direction, ties in the album
    // order in the same direction. One strict order while every date it reads is valid.
    static BOOL IsBefore(const PhotowellModeItem* a, const PhotowellModeItem* b, int key, BOOL ascending);
    // -1, 0 or 1 as a's key is less than, neither, or greater than b's; 0 for the album order's
    // own key and for a key outside 0..4.
    static int CompareKeys(const PhotowellModeItem* a, const PhotowellModeItem* b, int key);
    static int CompareAlbumOrder(const PhotowellModeItem* a, const PhotowellModeItem* b);
    // Whether the item's key compares with every other: a date key needs a valid date, since
    // the sorts leave an invalid one wherever their passes happen to meet it.
    static BOOL HasComparableKey(const PhotowellModeItem* item, int key);
    // Sorts into IsBefore's order, reading each item's keys once rather than at every
    // comparison; every item must have a comparable key.
    static void SortComparable(std::vector<PhotowellModeItem*>& items, int key, BOOL ascending);

private:
    struct Sorters;
    std::unique_ptr<Sorters> m_sorters;
};
