#include "src/commands/CmdItemDelete.h"

#include "src/commands/FileCommandSupport.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"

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
        item->AddRef();
        if (!session) {
            m_looseItems.Add(item);
            continue;
        }
        tagSession* record = nullptr;
        for (tagSession* existing : m_sessions)
            if (existing->session == session)
                record = existing;
        if (!record) {
            record = new tagSession;
            record->session = session;
            session->AddRef();
            m_sessions.push_back(record);
        }
        record->items.Add(item);
    }
}

CmdItemDelete::~CmdItemDelete()
{
    for (tagSession* record : m_sessions) {
        for (INT_PTR i = 0; i < record->items.GetSize(); ++i)
            record->items[i]->Release();
        record->session->Release();
        delete record;
    }
    m_sessions.clear();
    for (INT_PTR i = 0; i < m_looseItems.GetSize(); ++i)
        m_looseItems[i]->Release();
}

void CmdItemDelete::RemoveFromAlbum(int step)
{
    LumivaultDoc* doc = g_pAlbumDoc;
    CPtrArray hintItems;
    for (tagSession* record : m_sessions) {
        CPtrArray sessionItems;
        for (INT_PTR i = 0; i < record->items.GetSize(); ++i) {
            AlbumItem* item = record->items[i];
            if (doc)
                doc->RemoveItem(item);
            item->ClearImportSession();
            sessionItems.Add(item);
        }
        record->session->RemoveItems(sessionItems);
        if (record->session->GetItemCount() == 0 && doc)
            doc->RemoveImportSession(record->session);
        hintItems.Append(sessionItems);
    }
    for (INT_PTR i = 0; i < m_looseItems.GetSize(); ++i) {
        if (doc)
            doc->RemoveItem(m_looseItems[i]);
        hintItems.Add(m_looseItems[i]);
    }
    BroadcastItemHint(HintItemDelete, step, hintItems);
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
    for (tagSession* record : m_sessions) {
        CPtrArray sessionItems;
        for (INT_PTR i = 0; i < record->items.GetSize(); ++i) {
            record->items[i]->SetImportSession(record->session);
            sessionItems.Add(record->items[i]);
        }
        record->session->AddItems(sessionItems);
        if (record->session->GetItemCount() > 0 && doc)
            doc->AddImportSession(record->session);
        restored.Append(sessionItems);
    }
    for (INT_PTR i = 0; i < m_looseItems.GetSize(); ++i)
        restored.Add(m_looseItems[i]);
    if (doc)
        doc->AppendItems(restored);
    BroadcastItemHint(HintItemAdd, HintStepRedo, restored);
}

void CmdItemDelete::GetAllItems(CPtrArray& out) const
{
    for (INT_PTR i = 0; i < m_looseItems.GetSize(); ++i)
        out.Add(m_looseItems[i]);
    for (const tagSession* record : m_sessions)
        for (INT_PTR i = 0; i < record->items.GetSize(); ++i)
            out.Add(record->items[i]);
}

BOOL CmdItemDelete::HoldsItems() const
{
    return !m_sessions.empty() || m_looseItems.GetSize() > 0;
}

BOOL CmdItemDelete::CanUndo()
{
    CPtrArray items;
    GetAllItems(items);
    return AreItemsUnlocked(items);
}

BOOL CmdItemDelete::CanRedo()
{
    return CanUndo();
}
