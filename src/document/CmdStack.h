#pragma once
// CmdStack: a bounded stack of commands, newest at index 0, used for undo, redo and the view
// history; and the calling protocol that runs, undoes, redoes and steps through commands.
#include "platform/core/Collections.h"
#include "platform/core/WinTypes.h"

class Cmd;

inline constexpr int UndoStackCapacity = 10;

class CmdStack {
public:
    explicit CmdStack(BOOL noMerge);
    virtual ~CmdStack();
    CmdStack(const CmdStack&) = delete;
    CmdStack& operator=(const CmdStack&) = delete;

    // The command the caller must run: the new command, the top that merged it, or null.
    virtual Cmd* Push(Cmd* command);
    // The top, whose reference passes to the caller; null when empty.
    virtual Cmd* Pop();
    virtual Cmd* Top();

    int GetCount() const { return static_cast<int>(m_commands.GetSize()); }
    int GetCapacity() const { return m_capacity; }
    // Lowering the capacity drops the oldest commands and keeps the newest.
    void SetCapacity(int capacity);
    void RemoveAll();
    void Remove(Cmd* command);

    BOOL CanUndoTop();
    BOOL CanRedoTop();
    BOOL IsTopRunning();
    BOOL IsAnyRunning();
    void ReleaseWorkers();
    void GetCommands(CPtrArray& commands, BOOL expand);

    BOOL GetNoMerge() const { return m_noMerge; }

protected:
    BOOL CanMerge(Cmd* command);
    void DropOldest();

private:
    BOOL m_noMerge;
    CTypedPtrArray<CPtrArray, Cmd*> m_commands;
    int m_capacity = UndoStackCapacity;
};

// Message ids the undo and redo refusals show, with a warning icon.

// Takes the command out of the open album's undo and redo stacks; nothing without an album.
void RemoveFromAlbumStacks(Cmd* command);
// Runs a new command: clears the forward stack, pushes on the history stack and runs what the
// push returns. The caller's own reference stays with the caller.
void ExecuteCommand(Cmd* command, CmdStack& history, CmdStack& forward);
// Undo or Redo of the top command of `from`, moved to `to`. Returns 0 when done or when the
// stack is empty, else the message to show (IDS_CMD_NOT_COMPLETED or IDS_CMD_ITEMS_IN_USE).
UINT UndoCommand(CmdStack& undo, CmdStack& redo);
UINT RedoCommand(CmdStack& redo, CmdStack& undo);
// Back and Forward through the view history refuse silently; TRUE when a step was made.
BOOL StepViewBack(CmdStack& back, CmdStack& forward);
BOOL StepViewForward(CmdStack& forward, CmdStack& back);
