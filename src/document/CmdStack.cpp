/*
 * Keeps commands in order of age and moves them between a history and a forward stack. A stack
 * owns one reference to each entry: Push adds it, Pop hands it over, and removal releases the
 * command's worker and then the reference. New commands go through ExecuteCommand, which may let
 * the top absorb them; undo, redo and view steps share MoveTop, which changes neither stack when
 * it refuses.
 */
#include "src/document/CmdStack.h"

#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"

CmdStack::CmdStack(BOOL noMerge) : m_noMerge(noMerge) {}

CmdStack::~CmdStack()
{
    RemoveAll();
}

// More than a test: MergeWith lets the top take over the newer command's values, so call it only
// when the push is really meant.
BOOL CmdStack::CanMerge(Cmd* command)
{
    // A redone top has its flag cleared: it must not absorb the next new command either.
    if (GetCount() == 0 || !command->GetMergeable() || !m_commands[0]->GetMergeable())
        return FALSE;
    return m_commands[0]->MergeWith(command);
}

void CmdStack::DropOldest()
{
    Cmd* oldest = m_commands[GetCount() - 1];
    m_commands.RemoveAt(GetCount() - 1);
    oldest->ReleaseWorker();
    oldest->Release();
}

Cmd* CmdStack::Push(Cmd* command)
{
    if (!command)
        return nullptr;
    const int count = GetCount();
    if (!m_noMerge && CanMerge(command))
        return m_commands[0];
    // At a capacity of 10, an eleventh command first pushes out the one at index 9. At capacity 0
    // nothing is stored, and the null result keeps ExecuteCommand from running the command.
    if (count > 0 && count >= m_capacity)
        DropOldest();
    if (m_capacity <= 0)
        return nullptr;
    command->AddRef();
    m_commands.InsertAt(0, command);
    return command;
}

Cmd* CmdStack::Pop()
{
    if (GetCount() == 0)
        return nullptr;
    Cmd* top = m_commands[0];
    m_commands.RemoveAt(0);
    return top;
}

Cmd* CmdStack::Top()
{
    return GetCount() > 0 ? m_commands[0] : nullptr;
}

void CmdStack::SetCapacity(int capacity)
{
    if (capacity < 0)
        capacity = 0;
    // The oldest go, never the newest: what stays must still undo, top first, from the album as
    // it is now.
    while (GetCount() > capacity)
        DropOldest();
    m_capacity = capacity;
}

void CmdStack::RemoveAll()
{
    while (GetCount() > 0)
        DropOldest();
}

// Only direct entries are compared, so a command held inside a session is not found.
void CmdStack::Remove(Cmd* command)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_commands[i] == command) {
            m_commands.RemoveAt(i);
            command->ReleaseWorker();
            command->Release();
            return;
        }
    }
}

BOOL CmdStack::CanUndoTop()
{
    return GetCount() > 0 && m_commands[0]->CanUndo() ? TRUE : FALSE;
}

BOOL CmdStack::CanRedoTop()
{
    return GetCount() > 0 && m_commands[0]->CanRedo() ? TRUE : FALSE;
}

BOOL CmdStack::IsTopRunning()
{
    return GetCount() > 0 && m_commands[0]->IsRunning() ? TRUE : FALSE;
}

BOOL CmdStack::IsAnyRunning()
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_commands[i]->IsRunning())
            return TRUE;
    }
    return FALSE;
}

void CmdStack::ReleaseWorkers()
{
    for (int i = 0; i < GetCount(); ++i)
        m_commands[i]->ReleaseWorker();
}

void CmdStack::GetCommands(CPtrArray& commands, BOOL expand)
{
    commands.RemoveAll();
    for (int i = 0; i < GetCount(); ++i) {
        Cmd* command = m_commands[i];
        commands.Add(command);
        if (expand && command->IsSession()) {
            CPtrArray inner;
            static_cast<CmdSession*>(command)->GetCommands(inner, TRUE);
            commands.Append(inner);
        }
    }
}

void RemoveFromAlbumStacks(Cmd* command)
{
    if (!g_pAlbumDoc)
        return;
    for (BOOL redo : {FALSE, TRUE})
        if (CmdStack* stack = g_pAlbumDoc->GetUndoStack(redo))
            stack->Remove(command);
}

void ExecuteCommand(Cmd* command, CmdStack& history, CmdStack& forward)
{
    if (!command)
        return;
    // This reference keeps the command alive through Do even if the stack lets go of it meanwhile.
    command->AddRef();
    forward.RemoveAll();
    if (Cmd* toRun = history.Push(command))
        toRun->Do();
    command->Release();
}

namespace {

enum class Step { Undo, Redo };

UINT MoveTop(CmdStack& from, CmdStack& to, Step step, BOOL checkCanRun)
{
    if (from.GetCount() == 0)
        return 0;
    if (from.IsTopRunning())
        return IDS_CMD_NOT_COMPLETED;
    if (checkCanRun && !(step == Step::Undo ? from.CanUndoTop() : from.CanRedoTop()))
        return IDS_CMD_ITEMS_IN_USE;
    // While it runs, the command is on neither stack, and the reference taken over from Pop keeps
    // it alive until Push has added its own.
    Cmd* command = from.Pop();
    if (step == Step::Undo) {
        command->Undo();
    } else {
        command->Redo();
        // A redone command never absorbs the next new one.
        command->SetMergeable(FALSE);
    }
    to.Push(command);
    command->Release();
    return 0;
}

} // namespace

UINT UndoCommand(CmdStack& undo, CmdStack& redo)
{
    return MoveTop(undo, redo, Step::Undo, TRUE);
}

UINT RedoCommand(CmdStack& redo, CmdStack& undo)
{
    return MoveTop(redo, undo, Step::Redo, TRUE);
}

BOOL StepViewBack(CmdStack& back, CmdStack& forward)
{
    const int before = back.GetCount();
    // MoveTop also returns 0 for an empty stack, hence the first test. The count must really drop,
    // say from 3 to 2, so an Undo that refills the stack is not reported as a step.
    return before > 0 && MoveTop(back, forward, Step::Undo, FALSE) == 0 && back.GetCount() < before;
}

BOOL StepViewForward(CmdStack& forward, CmdStack& back)
{
    const int before = forward.GetCount();
    return before > 0 && MoveTop(forward, back, Step::Redo, FALSE) == 0 && forward.GetCount() < before;
}
