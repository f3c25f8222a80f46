#pragma once
// Cmd: one undoable change; CmdSession: several commands undone and redone as one;
// CmdAlbumDocument: the base of every album-changing command, with its item-lock tests.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "src/base/RefCount.h"

class AlbumItem;
class CWinThread;
class CmdItemLock;

class Cmd : public CObject, public RefCount {
    DECLARE_DYNAMIC(Cmd)

public:
    Cmd(UINT undoTextId, BOOL modifiesDocument);
    ~Cmd() override = default;

    virtual void Do() {}
    virtual void Undo() {}
    virtual void Redo() {}
    virtual BOOL IsRunning() { return FALSE; }
    virtual BOOL CanUndo() { return TRUE; }
    virtual BOOL CanRedo() { return TRUE; }
    virtual void ReleaseWorker() {}
    virtual BOOL IsSession() { return FALSE; }
    // TRUE when this command, the top of a stack, has taken over the newer command's values.
    virtual BOOL MergeWith(Cmd* newer);
    virtual void OnTimer(UINT key);
    virtual void SetDocumentModified();

    const CString& GetUndoText() const { return m_undoText; }
    BOOL GetModifiesDocument() const { return m_modifiesDocument; }
    BOOL GetMergeable() const { return m_mergeable; }
    void SetMergeable(BOOL mergeable) { m_mergeable = mergeable; }

private:
    CString m_undoText;
    BOOL m_modifiesDocument;
    BOOL m_mergeable = TRUE;
};

class CmdAlbumDocument : public Cmd {
    DECLARE_DYNAMIC(CmdAlbumDocument)

public:
    using Cmd::Cmd;
    // Every album-changing command calls this first in its own Do.
    void Do() override { SetDocumentModified(); }

    static BOOL AreItemsUnlocked(const CPtrArray& items);
    static BOOL AreItemsNotWriteLocked(const CPtrArray& items);
    static BOOL ContainsSameItems(const CPtrArray& a, const CPtrArray& b);
    static void GetUnlockedItems(const CPtrArray& items, CPtrArray& unlocked);
    static void GetNotWriteLockedItems(const CPtrArray& items, CPtrArray& notWriteLocked);
};

class CmdSession : public Cmd {
    DECLARE_DYNAMIC(CmdSession)

public:
    explicit CmdSession(UINT undoTextId);
    ~CmdSession() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    BOOL IsRunning() override;
    BOOL CanUndo() override;
    BOOL CanRedo() override;
    void ReleaseWorker() override;
    BOOL IsSession() override { return TRUE; }

    // FALSE, storing nothing, for a session or a command already in the list.
    virtual BOOL Add(Cmd* command, BOOL runOnDo);

    int CountCommands();
    void GetCommands(CPtrArray& commands, BOOL expand);

private:
    CTypedPtrArray<CPtrArray, Cmd*> m_commands;
    CArray<int, int> m_runOnDo;
};

// Temporary item locks: the caller does its work, runs the lock's Undo, then releases it.
CmdItemLock* LockItemsForRead(const CPtrArray& items);
CmdItemLock* LockItemsForWrite(const CPtrArray& items);
// Gives such a lock back (its Undo, then its reference); the pointer is cleared first, since
// the hints of the unlock may reach its holder again. Nothing for a null lock.
void ReleaseItemLock(CmdItemLock*& lock);

// TRUE while the thread object's thread has not ended; never blocks.
BOOL IsWorkerRunning(CWinThread* thread);
