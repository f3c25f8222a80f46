/*
 * Changes item locks and remembers exactly what it changed, so that Undo reverses only its own
 * effect. Do and Redo run Apply forwards over the items and their flags; Undo runs it backwards
 * over the recorded list. Each run ends with one hint carrying the changed items.
 */
#include "src/document/CmdItemLock.h"

#include <algorithm>

#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"

IMPLEMENT_DYNAMIC(CmdItemLock, CmdAlbumDocument)

CmdItemLock::CmdItemLock(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, int lockKind,
                         const CArray<int, int>& flags)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_lockKind(lockKind)
{
    m_items.Copy(items);
    m_flags.Copy(flags);
}

namespace {

BOOL ChangeLock(AlbumItem* item, int lockKind, bool take)
{
    if (lockKind == AlbumItem::WriteLock)
        return take ? item->AddWriteLock() : item->RemoveWriteLock();
    return take ? item->AddReadLock() : item->RemoveReadLock();
}

void SendLockHint(const CPtrArray& items, int step)
{
    BroadcastItemsHint(HintItemLock, step, HintReceiverAll, 0, items);
}

} // namespace

void CmdItemLock::Apply(int step, bool forward)
{
    if (forward) {
        m_changed.RemoveAll();
        m_changedFlags.RemoveAll();
        const INT_PTR count = std::min(m_items.GetSize(), m_flags.GetSize());
        for (INT_PTR i = 0; i < count; ++i) {
            auto* item = static_cast<AlbumItem*>(m_items[i]);
            const bool take = m_flags[i] != 0;
            // An item enters the record only when its lock call reports a change. With flag 1 the
            // lock is taken and recorded as 1; Undo then evaluates 1 == 0 as false and removes it.
            if (item && ChangeLock(item, m_lockKind, take)) {
                m_changed.Add(item);
                m_changedFlags.Add(take ? 1 : 0);
            }
        }
    } else {
        // Only what Do or Redo changed is given back.
        for (INT_PTR i = m_changed.GetSize() - 1; i >= 0; --i)
            ChangeLock(static_cast<AlbumItem*>(m_changed[i]), m_lockKind, m_changedFlags[i] == 0);
    }
    SendLockHint(m_changed, step);
}

// Appends without clearing the array first. With five items of which three carry the lock, it
// appends three and returns five; locks taken by others count as well.
int CmdItemLock::GetLockedItems(CPtrArray& items) const
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(m_items[i]);
        if (item && (item->GetLockFlags() & m_lockKind) != 0)
            items.Add(item);
    }
    return static_cast<int>(m_items.GetSize());
}

void CmdItemLock::Do()
{
    CmdAlbumDocument::Do();
    Apply(HintStepDo, true);
}

void CmdItemLock::Undo()
{
    Apply(HintStepUndo, false);
}

void CmdItemLock::Redo()
{
    Apply(HintStepRedo, true);
}
