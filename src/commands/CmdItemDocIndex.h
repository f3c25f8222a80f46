#pragma once
// CmdItemDocIndex: moves items to another place in the album order, renumbering every item's
// album position densely from 0; undo gives back every position and the item counter.
#include "src/base/CountedList.h"
#include "src/document/AlbumSorts.h"
#include "src/document/Cmd.h"

inline constexpr UINT IDS_SET_ITEM_INDEX = 383;

using AlbumItemPtrSearch = PtrSearch<AlbumItem>;

class CmdItemDocIndex : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemDocIndex)

public:
    // The moved items go before the first other item whose position is at least target.
    CmdItemDocIndex(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& movedItems, int targetPosition);

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Reorder(int step);

    int m_targetPosition;
    int m_savedNextItemId = 0;
    CArray<int, int> m_savedPositions;
    CountedList<AlbumItem> m_documentItems;
    CountedList<AlbumItem> m_movedItems;
};
