/*
 * Counts the tags of a selection and lists them in the order of the album's tag list. The album's
 * tags are paired with their index in that list, the pairs are sorted by tag pointer so that a
 * counted tag can be looked up, and the pairs found are sorted again by index. One sort class
 * serves both orders through m_byKey, which must be set before the base class starts comparing.
 */
#include "src/dialogs/properties/AlbumItemTagPos.h"

#include <memory>
#include <vector>

#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"

AlbumItemTagPos::AlbumItemTagPos(AlbumItemTag* tag, int position) : m_tag(tag), m_position(position) {}

AlbumItemTagPos::~AlbumItemTagPos() = default;

void AlbumItemTagPosSort::SortByKey(BOOL ascending, AlbumItemTagPos** data, int count)
{
    m_byKey = TRUE;
    ArraySort::Sort(ascending, data, count);
}

void AlbumItemTagPosSort::Sort(BOOL ascending, AlbumItemTagPos** data, int count)
{
    m_byKey = FALSE;
    ArraySort::Sort(ascending, data, count);
}

BOOL AlbumItemTagPosSort::IsLess(AlbumItemTagPos* const* a, AlbumItemTagPos* const* b)
{
    if (m_byKey)
        return (*a)->GetTag() < (*b)->GetTag() ? TRUE : FALSE;
    return (*a)->GetPosition() < (*b)->GetPosition() ? TRUE : FALSE;
}

BOOL AlbumItemTagPosSort::IsGreater(AlbumItemTagPos* const* a, AlbumItemTagPos* const* b)
{
    // Swapping the arguments keeps both tests on the same key, so equal elements are neither less
    // nor greater.
    return IsLess(b, a);
}

BOOL AlbumItemTagPosSearch::IsLess(AlbumItemTagPos* const* element, const AlbumItemTag* const& key)
{
    return (*element)->GetTag() < key ? TRUE : FALSE;
}

BOOL AlbumItemTagPosSearch::IsGreater(AlbumItemTagPos* const* element, const AlbumItemTag* const& key)
{
    return (*element)->GetTag() > key ? TRUE : FALSE;
}

void CountItemTags(const CPtrArray& items, std::map<AlbumItemTag*, int>& counts)
{
    counts.clear();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(items[i]);
        // A null item counts nothing, and a null tag is skipped so that it never becomes a key of
        // the map.
        for (int t = 0; item != nullptr && t < item->GetTagCount(); ++t)
            if (AlbumItemTag* tag = item->GetTagAt(t))
                ++counts[tag];
    }
}

void OrderTagsByAlbum(LumivaultDoc* document, const std::map<AlbumItemTag*, int>& counts, CPtrArray& ordered)
{
    // The map's own order goes in first, as the result that the early returns below leave behind.
    ordered.RemoveAll();
    for (const auto& [tag, count] : counts)
        ordered.Add(tag);
    if (document == nullptr || counts.empty())
        return;
    CPtrArray all;
    document->GetAllTags(all);
    // Keeps the pairs alive while byTag and found hold bare pointers to them.
    std::vector<std::unique_ptr<AlbumItemTagPos>> owned;
    std::vector<AlbumItemTagPos*> byTag;
    owned.reserve(static_cast<size_t>(all.GetSize()));
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        owned.push_back(std::make_unique<AlbumItemTagPos>(static_cast<AlbumItemTag*>(all[i]), static_cast<int>(i)));
        byTag.push_back(owned.back().get());
    }
    AlbumItemTagPosSort sort;
    sort.SortByKey(TRUE, byTag.data(), static_cast<int>(byTag.size()));
    AlbumItemTagPosSearch search;
    std::vector<AlbumItemTagPos*> found;
    for (const auto& entry : counts) {
        int index = -1;
        // One counted tag that the album lacks keeps the fallback order for the whole list, rather
        // than a list with that tag dropped.
        if (!search.Find(TRUE, byTag.data(), entry.first, static_cast<int>(byTag.size()), &index))
            return;
        found.push_back(byTag[static_cast<size_t>(index)]);
    }
    // With album tags A, B, C at 0, 1, 2 and counts for C and A, the result is A, C whatever their
    // addresses.
    sort.Sort(TRUE, found.data(), static_cast<int>(found.size()));
    ordered.RemoveAll();
    for (AlbumItemTagPos* pair : found)
        ordered.Add(pair->GetTag());
}
