/*
 * Moves the studio's commands between its undo and redo stacks and gives them their way to the
 * dialog. Issuing pushes a command before running it, whereas Undo and Redo run it first and then
 * push it on the opposite stack.
 */
#include "src/fixphoto/commands/CmdFixPhoto.h"

#include "src/base/RefCount.h"
#include "src/fixphoto/commands/FixPhotoCmdStack.h"
#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"

IMPLEMENT_DYNAMIC(CmdFixPhoto, Cmd)

void CmdFixPhoto::SetDocumentModified()
{
    if (GetModifiesDocument() && m_dlg != nullptr)
        m_dlg->SetModified();
}

void CmdFixPhoto::Broadcast(FixPhotoHint& hint) const
{
    if (m_dlg != nullptr)
        m_dlg->BroadcastHint(m_dlg, HintBroadcastCode, &hint);
}

void IssueFixPhotoCmd(FixPhotoDlg* dlg, Cmd* cmd)
{
    if (dlg == nullptr || cmd == nullptr)
        return;
    const Kernel::CPtr<Cmd> held(cmd);
    dlg->GetCmdStack(TRUE)->RemoveAll();
    // Push decides which command runs: it can answer with one other than cmd, or with null, and
    // then nothing runs.
    if (Cmd* stored = dlg->GetCmdStack(FALSE)->Push(cmd))
        stored->Do();
}

void RunFixPhotoCmd(Cmd* cmd)
{
    if (cmd == nullptr)
        return;
    const Kernel::CPtr<Cmd> held(cmd);
    cmd->Do();
}

BOOL UndoFixPhotoCmd(FixPhotoDlg* dlg)
{
    if (dlg == nullptr)
        return FALSE;
    CmdStack* undo = dlg->GetCmdStack(FALSE);
    if (undo->GetCount() == 0 || undo->IsTopRunning())
        return FALSE;
    Cmd* cmd = undo->Pop();
    cmd->Undo();
    dlg->GetCmdStack(TRUE)->Push(cmd);
    cmd->Release();
    return TRUE;
}

BOOL RedoFixPhotoCmd(FixPhotoDlg* dlg)
{
    if (dlg == nullptr)
        return FALSE;
    CmdStack* redo = dlg->GetCmdStack(TRUE);
    if (redo->GetCount() == 0 || redo->IsTopRunning())
        return FALSE;
    Cmd* cmd = redo->Pop();
    cmd->Redo();
    // Set before the Push, so that the redone command cannot merge with the one on top.
    cmd->SetMergeable(FALSE);
    dlg->GetCmdStack(FALSE)->Push(cmd);
    cmd->Release();
    return TRUE;
}
