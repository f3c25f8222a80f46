#pragma once
// Items by the checksum of their poster frame, as the import report pairs duplicates.
// An item without a poster frame, or whose checksum is not computed yet, has 0xFFFFFFFF.
#include "src/base/ArraySort.h"
#include "src/items/AlbumItem.h"

inline DWORD GetPosterFrameCRC(const AlbumItem* item)
{
    const AlbumItemPosterFrame* frame = item ? item->GetPosterFrame() : nullptr;
    return frame ? frame->GetCRC() : 0xFFFFFFFFu;
}

class AlbumItemPosterFrameCRCSort : public ArraySort<AlbumItem*> {
public:
    BOOL IsLess(AlbumItem* const* a, AlbumItem* const* b) override { return GetPosterFrameCRC(*a) < GetPosterFrameCRC(*b); }
    BOOL IsGreater(AlbumItem* const* a, AlbumItem* const* b) override { return GetPosterFrameCRC(*a) > GetPosterFrameCRC(*b); }
};

class AlbumItemPosterFrameCRCSearch : public ArraySearch<AlbumItem*, DWORD> {
public:
    BOOL IsLess(AlbumItem* const* element, const DWORD& key) override { return GetPosterFrameCRC(*element) < key; }
    BOOL IsGreater(AlbumItem* const* element, const DWORD& key) override { return GetPosterFrameCRC(*element) > key; }
    BOOL FindKey(BOOL ascending, AlbumItem* const* data, DWORD key, int count, int* index)
    {
        m_key = key;
        return Find(ascending, data, m_key, count, index);
    }

private:
    DWORD m_key = 0;
};
