#pragma once
// AlbumItemTagIconCache: every tag icon the album knows, so tags made from the same picture,
// crop and transform share one icon: the album's own icons (stored) and the built-in icons of
// the machine's tag icon folder (made again for each album), each list sorted by GUID.
#include "outside/kernel/RefCount.h"
#include "platform/archive/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "src/base/ArraySort.h"
#include "src/tags/AlbumItemTagIcon.h"

using AlbumItemTagIconRef = Kernel::CPtr<AlbumItemTagIcon>;
using AlbumItemTagIconList = CArray<AlbumItemTagIconRef, const AlbumItemTagIconRef&>;

// Icons by GUID; with the key flag off, by address as the generic comparators do.
class AlbumItemTagIconSort : public ArraySort<AlbumItemTagIcon*> {
public:
    explicit AlbumItemTagIconSort(BOOL byGuid = TRUE) : m_byGuid(byGuid) {}
    BOOL IsLess(AlbumItemTagIcon* const* a, AlbumItemTagIcon* const* b) override;
    BOOL IsGreater(AlbumItemTagIcon* const* a, AlbumItemTagIcon* const* b) override { return IsLess(b, a); }

private:
    BOOL m_byGuid;
};

class AlbumItemTagIconSearch : public ArraySearch<AlbumItemTagIcon*, GUID> {
public:
    BOOL IsLess(AlbumItemTagIcon* const* element, const GUID& key) override { return (*element)->GetGuid() < key; }
    BOOL IsGreater(AlbumItemTagIcon* const* element, const GUID& key) override { return (*element)->GetGuid() > key; }
};

class AlbumItemTagIconCache : public CObject {
    DECLARE_SERIAL(AlbumItemTagIconCache)

public:
    AlbumItemTagIconCache() = default;
    ~AlbumItemTagIconCache() override;
    AlbumItemTagIconCache(const AlbumItemTagIconCache&) = delete;
    AlbumItemTagIconCache& operator=(const AlbumItemTagIconCache&) = delete;

    void Serialize(CArchive& ar) override;

    // Nothing when an icon of the same source, transform and crop is in either list.
    void AddIcon(AlbumItemTagIconRef icon);
    // Nothing when such an icon is among the built-in icons.
    void AddBuiltInIcon(AlbumItemTagIconRef icon);
    // Album icons only; the built-in icons are never removed.
    void RemoveIcon(const GUID& guid);
    AlbumItemTagIconRef FindByGuid(const GUID& guid) const;
    // Paths compare without regard to case; a null crop matches any crop.
    AlbumItemTagIconRef FindBySource(const CString& path, const O2DLtGeneral& transform, const CRect* crop) const;
    AlbumItemTagIconRef FindAlbumIconBySource(const CString& path, const O2DLtGeneral& transform, const CRect* crop) const;
    AlbumItemTagIconRef FindBuiltInIconBySource(const CString& path, const O2DLtGeneral& transform, const CRect* crop) const;

    int GetIconCount() const { return static_cast<int>(m_albumIcons.GetSize()); }
    AlbumItemTagIconRef GetIcon(int index) const;
    int GetBuiltInIconCount() const { return static_cast<int>(m_builtInIcons.GetSize()); }
    AlbumItemTagIconRef GetBuiltInIcon(int index) const;

private:
    static AlbumItemTagIconRef FindInList(const AlbumItemTagIconList& list, const CString& path,
                                          const O2DLtGeneral& transform, const CRect* crop);
    static AlbumItemTagIconRef FindGuidInList(const AlbumItemTagIconList& list, const GUID& guid);
    static void SortList(AlbumItemTagIconList& list);

    AlbumItemTagIconList m_albumIcons;
    AlbumItemTagIconList m_builtInIcons;
    // Icons of the old list of first-form records: unused, but kept while the cache lives
    // because later records of the same stream may refer back to them.
    AlbumItemTagIconList m_droppedIcons;
};
