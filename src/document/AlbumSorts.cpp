/*
 * Defines how the album orders dates and tag names. Dates are ordered in two forms, pair by pair
 * and as a numeric key for the keyed sorts; both must put invalid dates last, because the date
 * insertion search compares pairs in items that were sorted by key.
 */
#include "src/document/AlbumSorts.h"

#include <cmath>
#include <limits>

int CompareAlbumDates(const COleDateTime& a, const COleDateTime& b)
{
    const bool aValid = a.GetStatus() == COleDateTime::valid;
    const bool bValid = b.GetStatus() == COleDateTime::valid;
    // A valid date comes before an invalid one, and two invalid dates count as equal.
    if (aValid != bValid)
        return aValid ? -1 : 1;
    if (!aValid)
        return 0;
    const auto order = a <=> b;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

double AlbumDateKey(const COleDateTime& date)
{
    static const COleDateTime dayZero(1899, 12, 30, 0, 0, 0);
    if (date.GetStatus() != COleDateTime::valid)
        return std::numeric_limits<double>::infinity();
    // Days since day zero: 31 December 1899 at noon gives 1.5.
    const double days = static_cast<double>(date - dayZero);
    // NaN compares false with every number, which would break the sort's order.
    return std::isnan(days) ? std::numeric_limits<double>::infinity() : days;
}

int GetDisplaySortDateType(int itemDateKind)
{
    switch (itemDateKind) {
    case 1: return -1;
    case 2: return AlbumItemDateFileCreated;
    case 3: return AlbumItemDateFileModified;
    default: return AlbumItemDateTaken;
    }
}

COleDateTime GetItemLocalDate(const AlbumItem* item, int dateType)
{
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status) {
        COleDateTime invalid;
        // Set explicitly, so that an item without a status sorts last.
        invalid.SetStatus(COleDateTime::invalid);
        return invalid;
    }
    return status->GetLocalDate(dateType);
}

int CompareTagNames(const CString& a, const CString& b)
{
    CString lowerA = a, lowerB = b;
    lowerA.MakeLower();
    lowerB.MakeLower();
    if (const int folded = lowerA.Compare(lowerB); folded != 0)
        return folded;
    // Rome and rome are equal when lower-cased; the stored spelling then decides, so only
    // identical names compare as 0.
    return a.Compare(b);
}
