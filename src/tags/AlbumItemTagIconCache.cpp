/*
 * Keeps the icon lists and answers lookups by source or by GUID. Adding first looks for an icon
 * with the same path, transform and crop; when there is none, it appends the new icon and sorts
 * the list again, because the GUID lookup relies on that order. Lookups that span both lists try
 * the album's icons first. Only the album's list goes to the archive.
 */
#include "src/tags/AlbumItemTagIconCache.h"

#include "outside/common/SerializeSchema.h"
#include "src/tags/RecordCount.h"

#include <vector>

IMPLEMENT_SERIAL(AlbumItemTagIconCache, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

constexpr UINT CacheSchema = 2;

void ReadIconReferences(CArchive& ar, AlbumItemTagIconList& into)
{
    DWORD count = 0;
    ar >> count;
    // A reference to an object takes at least two bytes in an archive, so a count of 1000 calls
    // for 2000 bytes. The count is checked before the loop trusts it.
    ar.RequireBytes(count, 2);
    for (DWORD i = 0; i < count; ++i) {
        auto* icon = dynamic_cast<AlbumItemTagIcon*>(ar.ReadObject(RUNTIME_CLASS(AlbumItemTagIcon)));
        // A null reference or an object of another class is passed over, so the list can end up
        // shorter than the stored count.
        if (icon)
            into.Add(AlbumItemTagIconRef(icon));
    }
}

} // namespace

BOOL AlbumItemTagIconSort::IsLess(AlbumItemTagIcon* const* a, AlbumItemTagIcon* const* b)
{
    if (!m_byGuid)
        return *a < *b;
    return (*a)->GetGuid() < (*b)->GetGuid();
}

AlbumItemTagIconCache::~AlbumItemTagIconCache()
{
    m_albumIcons.RemoveAll();
    m_builtInIcons.RemoveAll();
    m_droppedIcons.RemoveAll();
}

void AlbumItemTagIconCache::SortList(AlbumItemTagIconList& list)
{
    // The sort works on plain pointers; the counted entries are written back in their new order.
    std::vector<AlbumItemTagIcon*> pointers;
    pointers.reserve(static_cast<std::size_t>(list.GetSize()));
    for (const AlbumItemTagIconRef& icon : list)
        pointers.push_back(icon.GetPtr());
    AlbumItemTagIconSort sort;
    sort.Sort(TRUE, pointers.data(), static_cast<int>(pointers.size()));
    // The new list takes its own references while the old one still holds the icons. Emptying the
    // old list first could destroy icons that the plain pointers still name.
    AlbumItemTagIconList sorted;
    for (AlbumItemTagIcon* icon : pointers)
        sorted.Add(AlbumItemTagIconRef(icon));
    list.Copy(sorted);
}

// A linear scan, since the lists are ordered by GUID and not by path. The first match wins, and
// the transform must be exactly equal. Icons of the icon folder compare by their full current
// path, not by the bare file name.
AlbumItemTagIconRef AlbumItemTagIconCache::FindInList(const AlbumItemTagIconList& list, const CString& path,
                                                      const O2DLtGeneral& transform, const CRect* crop)
{
    CString lowerPath = path;
    lowerPath.MakeLower();
    for (const AlbumItemTagIconRef& icon : list) {
        CString source = icon->GetSourcePath();
        source.MakeLower();
        if (source != lowerPath)
            continue;
        if (crop && !::EqualRect(&icon->GetCrop(), crop))
            continue;
        if (icon->GetTransform() == transform)
            return icon;
    }
    return nullptr;
}

// The list must already be sorted by GUID. The pointers are copied in list order, so the index
// found among them is also valid in the list.
AlbumItemTagIconRef AlbumItemTagIconCache::FindGuidInList(const AlbumItemTagIconList& list, const GUID& guid)
{
    std::vector<AlbumItemTagIcon*> pointers;
    pointers.reserve(static_cast<std::size_t>(list.GetSize()));
    for (const AlbumItemTagIconRef& icon : list)
        pointers.push_back(icon.GetPtr());
    AlbumItemTagIconSearch search;
    int index = -1;
    if (!search.Find(TRUE, pointers.data(), guid, static_cast<int>(pointers.size()), &index))
        return nullptr;
    return list[index];
}

AlbumItemTagIconRef AlbumItemTagIconCache::FindAlbumIconBySource(const CString& path, const O2DLtGeneral& transform,
                                                                 const CRect* crop) const
{
    return FindInList(m_albumIcons, path, transform, crop);
}

AlbumItemTagIconRef AlbumItemTagIconCache::FindBuiltInIconBySource(const CString& path, const O2DLtGeneral& transform,
                                                                   const CRect* crop) const
{
    return FindInList(m_builtInIcons, path, transform, crop);
}

AlbumItemTagIconRef AlbumItemTagIconCache::FindBySource(const CString& path, const O2DLtGeneral& transform,
                                                        const CRect* crop) const
{
    if (AlbumItemTagIconRef icon = FindAlbumIconBySource(path, transform, crop))
        return icon;
    return FindBuiltInIconBySource(path, transform, crop);
}

AlbumItemTagIconRef AlbumItemTagIconCache::FindByGuid(const GUID& guid) const
{
    // A null GUID identifies no icon, so it must not match one that happens to carry it.
    if (guid == GUID_NULL)
        return nullptr;
    if (AlbumItemTagIconRef icon = FindGuidInList(m_albumIcons, guid))
        return icon;
    return FindGuidInList(m_builtInIcons, guid);
}

void AlbumItemTagIconCache::AddIcon(AlbumItemTagIconRef icon)
{
    // Both lists are checked, so an album icon is not added beside an equal built-in one.
    // AddBuiltInIcon checks its own list alone, so the reverse order of adding can leave the same
    // source in both.
    if (!icon || FindBySource(icon->GetSourcePath(), icon->GetTransform(), &icon->GetCrop()))
        return;
    m_albumIcons.Add(icon);
    SortList(m_albumIcons);
}

void AlbumItemTagIconCache::AddBuiltInIcon(AlbumItemTagIconRef icon)
{
    if (!icon || FindBuiltInIconBySource(icon->GetSourcePath(), icon->GetTransform(), &icon->GetCrop()))
        return;
    m_builtInIcons.Add(icon);
    SortList(m_builtInIcons);
}

void AlbumItemTagIconCache::RemoveIcon(const GUID& guid)
{
    if (guid == GUID_NULL)
        return;
    for (INT_PTR i = 0; i < m_albumIcons.GetSize(); ++i) {
        if (m_albumIcons[i]->GetGuid() == guid) {
            // Removing an entry keeps the others in order, so no new sort is needed. Other holders
            // of a counted reference keep the icon alive.
            m_albumIcons.RemoveAt(i);
            return;
        }
    }
}

AlbumItemTagIconRef AlbumItemTagIconCache::GetIcon(int index) const
{
    return index >= 0 && index < GetIconCount() ? m_albumIcons[index] : nullptr;
}

AlbumItemTagIconRef AlbumItemTagIconCache::GetBuiltInIcon(int index) const
{
    return index >= 0 && index < GetBuiltInIconCount() ? m_builtInIcons[index] : nullptr;
}

void AlbumItemTagIconCache::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        OCFF::SerializeSchema(ar, CacheSchema);
        ar << DWORD(m_albumIcons.GetSize());
        for (const AlbumItemTagIconRef& icon : m_albumIcons)
            ar.WriteObject(icon.GetPtr());
        return;
    }
    LoadOrDrop(
        [&] {
            m_albumIcons.RemoveAll();
            const UINT schema = OCFF::SerializeSchema(ar, CacheSchema);
            // The first form has an extra list ahead of the album's icons. It has to be read even
            // though it is unused, or the next read would take its count for that of the album's
            // icons.
            if (schema == 1)
                ReadIconReferences(ar, m_droppedIcons);
            ReadIconReferences(ar, m_albumIcons);
            // Another writer's GUID order may differ from ours; the searches need our own.
            SortList(m_albumIcons);
        },
        [&] { m_albumIcons.RemoveAll(); m_droppedIcons.RemoveAll(); });
}
