/*
 * Implements the defaults shared by undoable commands, the session that runs several as a unit,
 * and the temporary item locks. Item tests and locks both filter through CollectItems, so a lock
 * request skips conflicting items instead of failing. A session holds a reference to each command
 * and a parallel run flag that only Do consults; Undo walks the list backwards, Redo forwards. The
 * lock helpers return a lock already taken, which ReleaseItemLock gives back.
 */
#include "src/document/Cmd.h"

#include "platform/core/Sync.h"
#include "platform/core/Threads.h"
#include "resources/ResourceIds.h"
#include "src/document/AlbumSorts.h"
#include "src/document/CmdItemLock.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"

IMPLEMENT_DYNAMIC(Cmd, CObject)
IMPLEMENT_DYNAMIC(CmdAlbumDocument, Cmd)
IMPLEMENT_DYNAMIC(CmdSession, Cmd)

Cmd::Cmd(UINT undoTextId, BOOL modifiesDocument) : m_modifiesDocument(modifiesDocument)
{
    m_undoText.LoadString(undoTextId);
}

BOOL Cmd::MergeWith(Cmd*)
{
    return FALSE;
}

void Cmd::OnTimer(UINT) {}

void Cmd::SetDocumentModified()
{
    if (m_modifiesDocument && g_pAlbumDoc)
        g_pAlbumDoc->SetModifiedFlag(TRUE);
}

namespace {

// The output array is emptied before items is read, so the two must be different arrays. Null
// entries are dropped, while order and duplicates stay.
void CollectItems(const CPtrArray& items, DWORD forbiddenLocks, CPtrArray& out)
{
    out.RemoveAll();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (item && (item->GetLockFlags() & forbiddenLocks) == 0)
            out.Add(item);
    }
}

// Never returns null: when no item passes the filter, the lock is simply empty, so a returned lock
// does not prove that the wanted items are covered.
CmdItemLock* LockItems(const CPtrArray& items, DWORD forbiddenLocks, int lockKind)
{
    CPtrArray collected;
    CollectItems(items, forbiddenLocks, collected);
    CArray<int, int> flags;
    for (INT_PTR i = 0; i < collected.GetSize(); ++i)
        flags.Add(1);
    auto* lock = new CmdItemLock(IDS_LOCK_ITEM, FALSE, collected, lockKind, flags);
    lock->AddRef();
    lock->Do();
    return lock;
}

// Of three items with one locked, the filter keeps two, the sizes differ and the answer is FALSE.
// A null entry has the same effect, because the filter drops it.
BOOL AreItemsFreeOf(const CPtrArray& items, DWORD locks)
{
    if (items.IsEmpty())
        return TRUE;
    CPtrArray free;
    CollectItems(items, locks, free);
    return CmdAlbumDocument::ContainsSameItems(items, free);
}

} // namespace

void CmdAlbumDocument::GetUnlockedItems(const CPtrArray& items, CPtrArray& unlocked)
{
    CollectItems(items, AlbumItem::ReadLock | AlbumItem::WriteLock, unlocked);
}

void CmdAlbumDocument::GetNotWriteLockedItems(const CPtrArray& items, CPtrArray& notWriteLocked)
{
    CollectItems(items, AlbumItem::WriteLock, notWriteLocked);
}

BOOL CmdAlbumDocument::AreItemsUnlocked(const CPtrArray& items)
{
    return AreItemsFreeOf(items, AlbumItem::ReadLock | AlbumItem::WriteLock);
}

BOOL CmdAlbumDocument::AreItemsNotWriteLocked(const CPtrArray& items)
{
    return AreItemsFreeOf(items, AlbumItem::WriteLock);
}

// Order does not matter but repeats do. Copies are sorted, which leaves the callers' arrays as
// they were, and A, A, B against A, B, B has equal sizes yet differs at index 1.
BOOL CmdAlbumDocument::ContainsSameItems(const CPtrArray& a, const CPtrArray& b)
{
    if (a.GetSize() != b.GetSize())
        return FALSE;
    CTypedPtrArray<CPtrArray, AlbumItem*> first, second;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        first.Add(static_cast<AlbumItem*>(a[i]));
        second.Add(static_cast<AlbumItem*>(b[i]));
    }
    AlbumItemPtrSort sort;
    const int count = static_cast<int>(first.GetSize());
    sort.Sort(TRUE, first.GetData(), count);
    sort.Sort(TRUE, second.GetData(), count);
    for (int i = 0; i < count; ++i) {
        if (first[i] != second[i])
            return FALSE;
    }
    return TRUE;
}

CmdSession::CmdSession(UINT undoTextId) : Cmd(undoTextId, FALSE) {}

CmdSession::~CmdSession()
{
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i) {
        m_commands[i]->ReleaseWorker();
        m_commands[i]->Release();
    }
    m_commands.RemoveAll();
}

BOOL CmdSession::Add(Cmd* command, BOOL runOnDo)
{
    if (!command || command->IsSession())
        return FALSE;
    // A duplicate would be undone and redone twice by the loops below.
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i) {
        if (m_commands[i] == command)
            return FALSE;
    }
    command->AddRef();
    m_commands.Add(command);
    m_runOnDo.Add(runOnDo ? 1 : 0);
    return TRUE;
}

void CmdSession::Do()
{
    Cmd::Do();
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i) {
        // A command added with runOnDo FALSE is skipped here but still takes part in Undo and
        // Redo, so its change must already be made when the session is undone.
        if (m_runOnDo[i])
            m_commands[i]->Do();
    }
}

void CmdSession::Undo()
{
    for (INT_PTR i = m_commands.GetSize() - 1; i >= 0; --i)
        m_commands[i]->Undo();
}

void CmdSession::Redo()
{
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i)
        m_commands[i]->Redo();
}

BOOL CmdSession::IsRunning()
{
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i) {
        if (m_commands[i]->IsRunning())
            return TRUE;
    }
    return FALSE;
}

// A single refusal blocks the whole session, because Undo has no way to skip one part. An empty
// session can be undone.
BOOL CmdSession::CanUndo()
{
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i) {
        if (!m_commands[i]->CanUndo())
            return FALSE;
    }
    return TRUE;
}

BOOL CmdSession::CanRedo()
{
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i) {
        if (!m_commands[i]->CanRedo())
            return FALSE;
    }
    return TRUE;
}

void CmdSession::ReleaseWorker()
{
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i)
        m_commands[i]->ReleaseWorker();
}

int CmdSession::CountCommands()
{
    int count = 0;
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i) {
        ++count;
        if (m_commands[i]->IsSession())
            count += static_cast<CmdSession*>(m_commands[i])->CountCommands();
    }
    return count;
}

void CmdSession::GetCommands(CPtrArray& commands, BOOL expand)
{
    commands.RemoveAll();
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i) {
        commands.Add(m_commands[i]);
        if (expand && m_commands[i]->IsSession()) {
            CPtrArray inner;
            static_cast<CmdSession*>(m_commands[i])->GetCommands(inner, TRUE);
            commands.Append(inner);
        }
    }
}

void ReleaseItemLock(CmdItemLock*& lock)
{
    if (lock == nullptr)
        return;
    CmdItemLock* held = lock;
    lock = nullptr;
    held->Undo();
    held->Release();
}

// Items that are already read-locked are accepted; only write-locked ones are left out.
CmdItemLock* LockItemsForRead(const CPtrArray& items)
{
    return LockItems(items, AlbumItem::WriteLock, AlbumItem::ReadLock);
}

CmdItemLock* LockItemsForWrite(const CPtrArray& items)
{
    return LockItems(items, AlbumItem::ReadLock | AlbumItem::WriteLock, AlbumItem::WriteLock);
}

BOOL IsWorkerRunning(CWinThread* thread)
{
    // The zero timeout only polls the handle, which is signalled once the thread has ended. A null
    // thread or handle counts as not running.
    return thread && thread->m_hThread && WaitForSingleObject(thread->m_hThread, 0) != WAIT_OBJECT_0 ? TRUE
                                                                                                    : FALSE;
}
