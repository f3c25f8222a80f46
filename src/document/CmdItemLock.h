#pragma once
// CmdItemLock: takes read or write locks on items on Do and Redo, gives them back on Undo.
#include "platform/core/Collections.h"
#include "src/document/Cmd.h"


class CmdItemLock : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemLock)

public:
    // flags is parallel to items: 1 takes the lock on that item, 0 gives it back.
    CmdItemLock(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items, int lockKind,
                const CArray<int, int>& flags);

    void Do() override;
    void Undo() override;
    void Redo() override;

    // Appends the command's items whose lock flags now hold its lock kind; returns how many items
    // the command has, so callers learn which of their items the lock covers.
    int GetLockedItems(CPtrArray& items) const;
    // The items whose lock the last Do or Redo actually changed.
    const CPtrArray& GetChangedItems() const { return m_changed; }

private:
    void Apply(int step, bool forward);

    CPtrArray m_items;
    int m_lockKind;
    CArray<int, int> m_flags;
    CPtrArray m_changed;
    CArray<int, int> m_changedFlags;
};
