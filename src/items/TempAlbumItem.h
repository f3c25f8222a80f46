#pragma once
// TempAlbumItem: a counted temporary copy of an item's file (the item's link), with copies of
// its kept originals as (source, copy) pairs.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/base/RefCount.h"

#include <utility>
#include <vector>

class AlbumItem;

class TempAlbumItem : public RefCount {
public:
    TempAlbumItem() = default;
    ~TempAlbumItem() override;

    // Fails when already filled or without an item; with applyTimes the file times are put on the copies.
    BOOL Init(AlbumItem* item, const CString& copyPath, const std::vector<std::pair<CString, CString>>& pairs,
              DWORD value, BOOL applyTimes);
    // The item's stored times onto the copy, and each pair's source times onto its copy.
    BOOL ApplyFileTimes() const;
    AlbumItem* GetItem() const { return m_item; }
    const CString& GetPath() const { return m_copyPath; }
    const CString& GetItemPath() const { return m_itemPath; }
    DWORD GetValue() const { return m_value; }
    int GetPairCount() const { return static_cast<int>(m_pairs.size()); }
    // A copy of the pair; empty strings out of range.
    std::pair<CString, CString> GetPair(int index) const;

private:
    AlbumItem* m_item = nullptr;
    CString m_copyPath;
    CString m_itemPath;
    std::vector<std::pair<CString, CString>> m_pairs;
    DWORD m_value = 0;
};
