/*
 * Collects the distinct tags of several items and compares tags with a list of GUIDs.
 */
#include "src/items/ItemTags.h"

#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"

#include <algorithm>
#include <vector>

void GetDistinctTagsOfItems(const CPtrArray& items, CPtrArray& tags)
{
    std::vector<void*> all;
    for (void* entry : items) {
        if (!entry)
            continue;
        CPtrArray own;
        static_cast<const AlbumItem*>(entry)->GetTags(own);
        all.insert(all.end(), own.begin(), own.end());
    }
    // std::unique removes only adjacent duplicates, so the sort must come first. Tags are told
    // apart by pointer, not by GUID.
    std::sort(all.begin(), all.end(), std::less<void*>());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    tags.RemoveAll();
    for (void* tag : all)
        tags.Add(tag);
}

BOOL TagsMatchGuids(const CPtrArray& tags, const CArray<GUID>& guids)
{
    // Equal counts plus membership prove equal sets only if the tags are distinct. Two empty lists
    // match.
    if (tags.GetSize() != guids.GetSize())
        return FALSE;
    for (void* tag : tags) {
        if (!tag)
            return FALSE;
        const GUID& id = static_cast<const AlbumItemTag*>(tag)->GetGuid();
        bool listed = false;
        for (INT_PTR i = 0; i < guids.GetSize() && !listed; ++i)
            listed = guids[i] == id;
        if (!listed)
            return FALSE;
    }
    return TRUE;
}
