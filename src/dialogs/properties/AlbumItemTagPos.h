#pragma once
// AlbumItemTagPos: a tag with its place in the album's depth-first tag list, so the tags of a
// selection can be listed in the order of the tag tree. The sort orders such pairs by tag (to be
// searched for a tag) or by place; the search finds a tag in pairs sorted by tag.
#include <map>

#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "src/base/ArraySort.h"

class AlbumItemTag;
class LumivaultDoc;

class AlbumItemTagPos {
public:
    AlbumItemTagPos(AlbumItemTag* tag, int position);
    virtual ~AlbumItemTagPos();

    AlbumItemTag* GetTag() const { return m_tag.GetPtr(); }
    int GetPosition() const { return m_position; }

private:
    Kernel::CPtr<AlbumItemTag> m_tag;
    int m_position;
};

class AlbumItemTagPosSort : public ArraySort<AlbumItemTagPos*> {
public:
    // Orders by tag pointer.
    void SortByKey(BOOL ascending, AlbumItemTagPos** data, int count);
    // Orders by place in the tag list.
    void Sort(BOOL ascending, AlbumItemTagPos** data, int count) override;

    BOOL IsLess(AlbumItemTagPos* const* a, AlbumItemTagPos* const* b) override;
    BOOL IsGreater(AlbumItemTagPos* const* a, AlbumItemTagPos* const* b) override;

private:
    BOOL m_byKey = FALSE;
};

class AlbumItemTagPosSearch : public ArraySearch<AlbumItemTagPos*, const AlbumItemTag*> {
public:
    BOOL IsLess(AlbumItemTagPos* const* element, const AlbumItemTag* const& key) override;
    BOOL IsGreater(AlbumItemTagPos* const* element, const AlbumItemTag* const& key) override;
};

// How many of the items (AlbumItem pointers) carry each tag.
void CountItemTags(const CPtrArray& items, std::map<AlbumItemTag*, int>& counts);
// The counted tags in the album's depth-first order, parents before their children; in the
// map's order when the album lacks any of them.
void OrderTagsByAlbum(LumivaultDoc* document, const std::map<AlbumItemTag*, int>& counts, CPtrArray& ordered);
