/*
 * Takes a set of items out of the album document and out of their import sessions, and can put
 * them back. The constructor sorts the unlocked items into one record per session plus a list of
 * loose items, and nothing changes these afterwards, so removal and undo can alternate freely.
 * RemoveFromAlbum serves both Do and Redo, while Undo walks the same records the other way. The
 * records hold counted references, which keep items and sessions alive while the album no longer
 * lists them. Without a current document only the session side is updated.
 */
#include "src/commands/CmdItemDelete.h"

#include "src/commands/FileCommandSupport.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"

IMPLEMENT_DYNAMIC(CmdItemDelete, CmdAlbumDocument)

CmdItemDelete::CmdItemDelete(UINT undoTextId, BOOL modifiesDocument,
                             const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : CmdAlbumDocument(undoTextId, modifiesDocument)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        AlbumItem* item = items[i];
        if (!item || item->GetLockFlags() != 0)
            continue;
        ImportSession* session = item->GetImportSession();
        if (!session) {
            m_looseItems.Add(item);
            continue;
        }
        tagSession* record = nullptr;
        // At most one record can match, since a new one is made only when the search finds none.
        for (const auto& existing : m_sessions)
            if (existing->session == session)
                record = existing.get();
        if (!record) {
            // Items a and d from session S1, b from none and c from S2 give the records S1 {a, d}
            // and S2 {c}, with b loose. The records live on the heap, so this pointer stays good
            // when the vector grows.
            record = m_sessions.emplace_back(std::make_unique<tagSession>()).get();
            record->session = session;
        }
        record->items.Add(item);
    }
}

CmdItemDelete::~CmdItemDelete() = default;

void CmdItemDelete::RemoveFromAlbum(int step)
{
    LumivaultDoc* doc = g_pAlbumDoc;
    CPtrArray hintItems;
    for (const auto& record : m_sessions) {
        CPtrArray sessionItems;
        for (INT_PTR i = 0; i < record->items.GetSize(); ++i) {
            AlbumItem* item = record->items[i];
            if (doc)
                doc->RemoveItem(item);
            // The item's link to its session is cut here; the record still knows the session, and
            // Undo sets the link again from it.
            item->ClearImportSession();
            sessionItems.Add(item);
        }
        record->session->RemoveItems(sessionItems);
        // This count is right only after RemoveItems. A session that loses 2 of its 3 items stays
        // in the document; one that loses all 3 leaves it.
        if (record->session->GetItemCount() == 0 && doc)
            doc->RemoveImportSession(record->session);
        hintItems.Append(sessionItems);
    }
    for (INT_PTR i = 0; i < m_looseItems.GetSize(); ++i) {
        if (doc)
            doc->RemoveItem(m_looseItems[i]);
        hintItems.Add(m_looseItems[i]);
    }
    // One hint covers the whole removal and goes out last, when document and sessions already
    // agree.
    BroadcastItemsHint(HintItemDelete, step, HintReceiverAll, HintModesAny, hintItems);
}

void CmdItemDelete::Do()
{
    CmdAlbumDocument::Do();
    RemoveFromAlbum(HintStepDo);
}

void CmdItemDelete::Redo()
{
    RemoveFromAlbum(HintStepRedo);
}

void CmdItemDelete::Undo()
{
    LumivaultDoc* doc = g_pAlbumDoc;
    CPtrArray restored;
    for (const auto& record : m_sessions) {
        CPtrArray sessionItems;
        for (INT_PTR i = 0; i < record->items.GetSize(); ++i) {
            // The link back to the session is restored on each item before the session takes the
            // items in.
            record->items[i]->SetImportSession(record->session);
            sessionItems.Add(record->items[i]);
        }
        record->session->AddItems(sessionItems);
        // This also runs for a session that kept other items and so never left the document; it
        // relies on AddImportSession accepting a session that is already there.
        if (record->session->GetItemCount() > 0 && doc)
            doc->AddImportSession(record->session);
        restored.Append(sessionItems);
    }
    for (INT_PTR i = 0; i < m_looseItems.GetSize(); ++i)
        restored.Add(m_looseItems[i]);
    // The document gets all items in one call, after their sessions are complete: first those of
    // the records, then the loose ones, in the same order as the removal hint.
    if (doc)
        doc->AppendItems(restored);
    BroadcastItemsHint(HintItemAdd, HintStepRedo, HintReceiverAll, HintModesAny, restored);
}

void CmdItemDelete::GetAllItems(CPtrArray& out) const
{
    for (INT_PTR i = 0; i < m_looseItems.GetSize(); ++i)
        out.Add(m_looseItems[i]);
    for (const auto& record : m_sessions)
        for (INT_PTR i = 0; i < record->items.GetSize(); ++i)
            out.Add(record->items[i]);
}

BOOL CmdItemDelete::HoldsItems() const
{
    // A record is created only together with its first item, so any record at all means there are
    // items.
    return !m_sessions.empty() || m_looseItems.GetSize() > 0;
}

BOOL CmdItemDelete::CanUndo()
{
    CPtrArray items;
    GetAllItems(items);
    // Covers loose and session items alike: a single locked one blocks both undo and redo.
    return AreItemsUnlocked(items);
}

BOOL CmdItemDelete::CanRedo()
{
    return CanUndo();
}
