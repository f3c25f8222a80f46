#include "src/document/AlbumSorts.h"

int CompareAlbumDates(const COleDateTime& a, const COleDateTime& b)
{
    const bool aValid = a.GetStatus() == COleDateTime::valid;
    const bool bValid = b.GetStatus() == COleDateTime::valid;
    if (aValid != bValid)
        return aValid ? -1 : 1;
    if (!aValid)
        return 0;
    const auto order = a <=> b;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

COleDateTime GetItemLocalDate(const AlbumItem* item, int dateType)
{
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status) {
        COleDateTime invalid;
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
    return a.Compare(b);
}
