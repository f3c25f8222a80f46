#pragma once
// The undoable star rating of items, and two document commands run once: the pending
// metadata-change marks of items and the order of the album's tags.
#include "platform/core/Collections.h"
#include "src/base/CountedList.h"
#include "src/document/Cmd.h"

#include <vector>

class AlbumItem;

inline constexpr UINT IDS_ALBUM_ITEM_RATING = 324;
inline constexpr UINT IDS_TAG_SORT = 237;
inline constexpr UINT IDS_UPDATE_ITEM_METADATA_FLAGS = 894;

class CmdAlbumItemRating : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumItemRating)

public:
    // Clears the rating of every item.
    CmdAlbumItemRating(UINT undoTextId, BOOL modifies, const CPtrArray& items, BOOL writeBack);
    // Entry i for item i; items past the end of the list are left out.
    CmdAlbumItemRating(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CArray<int, int>& ratings,
                       BOOL writeBack);
    // One rating for every item: 0 or -1 clears it, others are kept to 0..5.
    CmdAlbumItemRating(UINT undoTextId, BOOL modifies, const CPtrArray& items, int rating, BOOL writeBack);
    ~CmdAlbumItemRating() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

    const CPtrArray& GetItems() const { return m_items.Items(); }

private:
    void Hold(const CPtrArray& items, INT_PTR count);
    void Apply(int step);

    CountedList<AlbumItem> m_items;
    std::vector<int> m_perItem;
    int m_rating = -1;
    std::vector<BOOL> m_oldHasRating;
    std::vector<int> m_oldRatings;
    BOOL m_writeBack;
};

// Raises (mark 1) or lowers (mark 0) each item's counter of pending changes of every metadata
// field in its mask.
class CmdAlbumItemModifiedMetaData : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumItemModifiedMetaData)

public:
    CmdAlbumItemModifiedMetaData(UINT undoTextId, BOOL modifies, const CPtrArray& items,
                                 const CArray<unsigned long, unsigned long>& masks, BOOL mark);
    ~CmdAlbumItemModifiedMetaData() override;

    void Do() override;

private:
    CountedList<AlbumItem> m_items;
    std::vector<unsigned long> m_masks;
    BOOL m_mark;
};

// Sets the document's tag order (0 ascending, 1 descending, 2 manual), re-sorting the tags.
class CmdAlbumItemTagSort : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumItemTagSort)

public:
    CmdAlbumItemTagSort(UINT undoTextId, BOOL modifies, int order);

    void Do() override;

private:
    int m_order;
};
