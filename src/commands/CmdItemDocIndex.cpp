/*
 * Moves items within the album order by giving every document item a new position number. The
 * constructor saves the document's items, their positions and the host's item counter, all before
 * anything changes. Do and Redo run Reorder, which works from the positions the items have at that
 * moment; Undo writes the saved numbers back. A redo repeats the first result because it starts
 * from the positions that Undo restored.
 */
#include "src/commands/CmdItemDocIndex.h"

#include "src/commands/CommandDocumentHost.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CmdItemDocIndex, CmdAlbumDocument)

CmdItemDocIndex::CmdItemDocIndex(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& movedItems,
                                 int targetPosition)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_targetPosition(targetPosition)
{
    CommandDocumentHost* host = GetCommandDocumentHost();
    // Without a host the saved lists stay empty, and Undo then ends after its base class call.
    if (host) {
        CPtrArray items;
        host->GetItemData(items);
        m_documentItems.Assign(items);
        m_savedNextItemId = host->PeekNextItemId();
    }
    // m_savedPositions runs parallel to m_documentItems; Undo pairs the two by index.
    for (INT_PTR i = 0; i < m_documentItems.GetSize(); ++i)
        m_savedPositions.Add(m_documentItems.GetAt(i)->GetAlbumPosition());
    m_movedItems.Assign(movedItems);
}

namespace {

std::vector<AlbumItem*> ToVector(const CountedList<AlbumItem>& items)
{
    std::vector<AlbumItem*> out;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        out.push_back(items.GetAt(i));
    return out;
}

bool ByAlbumPosition(const AlbumItem* a, const AlbumItem* b)
{
    return a->GetAlbumPosition() < b->GetAlbumPosition();
}

} // namespace

void CmdItemDocIndex::Reorder(int step)
{
    if (m_movedItems.IsEmpty())
        return;
    std::vector<AlbumItem*> all = ToVector(m_documentItems);
    // The sort is stable so that items sharing a position keep their order in the document list.
    std::stable_sort(all.begin(), all.end(), ByAlbumPosition);
    // Two orders of the same items: by pointer for the binary search in isMoved, and by position
    // so that the moved items keep their order among themselves.
    std::vector<AlbumItem*> movedByPointer = ToVector(m_movedItems);
    std::sort(movedByPointer.begin(), movedByPointer.end());
    std::vector<AlbumItem*> movedByPosition = ToVector(m_movedItems);
    std::stable_sort(movedByPosition.begin(), movedByPosition.end(), ByAlbumPosition);
    auto isMoved = [&](AlbumItem* item) {
        return std::binary_search(movedByPointer.begin(), movedByPointer.end(), item);
    };

    // With A to E at 0 to 4, A moved and target 3: B and C become 0 and 1, D stops the loop, A
    // takes 2, and D and E keep 3 and 4. The order is now B, C, A, D, E.
    int counter = 0;
    size_t next = 0;
    for (; next < all.size(); ++next) {
        AlbumItem* item = all[next];
        if (isMoved(item))
            continue;
        // The target is measured against the old numbering: each position is read here before it
        // is overwritten. If no item reaches the target, the moved ones end up last.
        if (item->GetAlbumPosition() >= m_targetPosition)
            break;
        item->SetAlbumPosition(counter++);
    }
    for (AlbumItem* item : movedByPosition)
        item->SetAlbumPosition(counter++);
    // Carries on with the item that stopped the first loop; moved items further on already have
    // their new number and are passed over.
    for (; next < all.size(); ++next)
        if (!isMoved(all[next]))
            all[next]->SetAlbumPosition(counter++);

    // The counter has gone one past the last number given, so the next new item follows on without
    // a gap.
    if (CommandDocumentHost* host = GetCommandDocumentHost())
        host->SetNextItemId(counter);
    // The hint names only the moved items, although other items may have been renumbered too.
    BroadcastItemsHint(HintItemDocIndex, step, HintReceiverAll, 0, m_movedItems.Items());
}

void CmdItemDocIndex::Do()
{
    // With nothing to move, even the base class step is left out.
    if (m_movedItems.IsEmpty())
        return;
    CmdAlbumDocument::Do();
    Reorder(HintStepDo);
}

void CmdItemDocIndex::Redo()
{
    CmdAlbumDocument::Redo();
    Reorder(HintStepRedo);
}

void CmdItemDocIndex::Undo()
{
    CmdAlbumDocument::Undo();
    if (m_documentItems.IsEmpty())
        return;
    for (INT_PTR i = 0; i < m_documentItems.GetSize(); ++i)
        m_documentItems.GetAt(i)->SetAlbumPosition(m_savedPositions[i]);
    // The counter goes back together with the positions, as Reorder had set it to match its own
    // numbering.
    if (CommandDocumentHost* host = GetCommandDocumentHost())
        host->SetNextItemId(m_savedNextItemId);
    BroadcastItemsHint(HintItemDocIndex, HintStepUndo, HintReceiverAll, 0, m_movedItems.Items());
}
