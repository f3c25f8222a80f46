#include "src/items/AlbumFileNames.h"

#include "src/base/ArraySort.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

#include <unordered_map>

namespace {

using Name = AlbumFileNames::Name;

std::u16string_view RestIn(std::u16string_view pool, const Name& name)
{
    return pool.substr(static_cast<size_t>(name.offset), static_cast<size_t>(name.length));
}

// Code-unit order within a folder: the held first units decide unless they are the same.
int CompareRests(std::u16string_view pool, const Name& a, const Name& b, std::u16string_view bRest)
{
    for (size_t i = 0; i < a.head.size(); ++i)
        if (a.head[i] != b.head[i])
            return a.head[i] < b.head[i] ? -1 : 1;
    return RestIn(pool, a).compare(bRest);
}

// Names by folder, then by the rest.
class NameSort : public VectorSort<Name> {
public:
    explicit NameSort(std::u16string_view pool) : m_pool(pool) {}
    BOOL IsLess(const Name& a, const Name& b) override
    {
        return a.folder != b.folder ? a.folder < b.folder : CompareRests(m_pool, a, b, RestIn(m_pool, b)) < 0;
    }
    BOOL IsGreater(const Name& a, const Name& b) override { return IsLess(b, a); }

private:
    std::u16string_view m_pool;
};

// The name of one folder whose rest is the key.
class NameSearch : public VectorSearch<Name> {
public:
    NameSearch(std::u16string_view pool, int folder, std::u16string_view rest)
        : m_pool(pool), m_key(folder, 0, rest), m_rest(rest)
    {
    }
    BOOL IsLess(const Name& element) override { return Compare(element) < 0; }
    BOOL IsGreater(const Name& element) override { return Compare(element) > 0; }

private:
    int Compare(const Name& element) const
    {
        if (element.folder != m_key.folder)
            return element.folder < m_key.folder ? -1 : 1;
        return CompareRests(m_pool, element, m_key, m_rest);
    }
    std::u16string_view m_pool;
    Name m_key;
    std::u16string_view m_rest;
};

} // namespace

AlbumFileNames::Name::Name(int folderIndex, int poolOffset, std::u16string_view rest)
    : folder(folderIndex), offset(poolOffset), length(static_cast<int>(rest.size()))
{
    for (size_t i = 0; i < rest.size() && i < HeadUnits; ++i)
        head[i / 4] |= static_cast<std::uint64_t>(rest[i]) << (16 * (3 - i % 4));
}

AlbumFileNames::AlbumFileNames(const CPtrArray& albumItems)
{
    const auto statusAt = [&albumItems](INT_PTR i) -> const AlbumItemStatus* {
        const auto* item = i < albumItems.GetSize() ? static_cast<const AlbumItem*>(albumItems[i]) : nullptr;
        return item != nullptr ? item->GetStatus() : nullptr;
    };
    // Each shared folder is taken once; the items of one folder mostly come together.
    static const CString none;
    std::unordered_map<const CString*, int> folderOf;
    const CString* lastFolder = nullptr;
    int lastIndex = -1;
    const INT_PTR count = albumItems.GetSize();
    m_names.reserve(static_cast<size_t>(count));
    m_pool.reserve(static_cast<size_t>(count) * 16);
    for (INT_PTR i = 0; i < count; ++i) {
        // A large album's items lie all over memory: the item, its status and the status's name
        // are asked for a few items ahead, so that reading them waits less.
        if (i + 16 < count)
            __builtin_prefetch(albumItems[i + 16]);
        __builtin_prefetch(statusAt(i + 8));
        if (const AlbumItemStatus* ahead = statusAt(i + 4))
            __builtin_prefetch(ahead->GetFileNameParts().rest.data());
        const AlbumItemStatus* status = statusAt(i);
        if (status == nullptr)
            continue;
        const AlbumItemStatus::NameParts parts = status->GetFileNameParts();
        const CString* folder = parts.folder != nullptr ? parts.folder : &none;
        if (folder != lastFolder) {
            const auto [at, added] = folderOf.try_emplace(folder, static_cast<int>(m_folders.size()));
            if (added)
                m_folders.push_back(*folder);
            lastFolder = folder;
            lastIndex = at->second;
        }
        m_names.emplace_back(lastIndex, static_cast<int>(m_pool.size()), parts.rest);
        m_pool.append(parts.rest);
    }
    NameSort(m_pool).Sort(TRUE, m_names);
}

AlbumFileNames AlbumFileNames::OfAlbum()
{
    CPtrArray items;
    if (g_pAlbumDoc != nullptr) {
        AlbumItem** entries = g_pAlbumDoc->GetItemData();
        for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
            items.Add(entries[i]);
    }
    return AlbumFileNames(items);
}

BOOL AlbumFileNames::IsUsedByAlbum(const CString& path) const
{
    // A name is the path when its folder begins the path and its rest is what follows; folders
    // of equal text kept apart are each looked in.
    const std::u16string_view whole = path.View();
    for (size_t folder = 0; folder < m_folders.size(); ++folder) {
        const std::u16string_view start = m_folders[folder].View();
        if (whole.substr(0, start.size()) != start)
            continue;
        int index = -1;
        if (NameSearch(m_pool, static_cast<int>(folder), whole.substr(start.size())).Search(TRUE, m_names, index))
            return TRUE;
    }
    return FALSE;
}

std::vector<CString> AlbumFileNames::GetNames() const
{
    std::vector<CString> names;
    names.reserve(m_names.size());
    for (const Name& name : m_names)
        names.push_back(m_folders[static_cast<size_t>(name.folder)] + CString(RestIn(m_pool, name)));
    return names;
}
