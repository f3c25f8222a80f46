#pragma once
// CmdFixPhoto: the base of a studio's commands. They change the studio's state through its
// dialog and mark the studio changed, never the album; a command without a dialog does nothing.
#include "src/document/Cmd.h"

class FixPhotoDlg;
class FixPhotoHint;

class CmdFixPhoto : public Cmd {
    DECLARE_DYNAMIC(CmdFixPhoto)

public:
    CmdFixPhoto(FixPhotoDlg* dlg, UINT undoTextId, BOOL modifies) : Cmd(undoTextId, modifies), m_dlg(dlg) {}

    void Do() override { SetDocumentModified(); }
    void SetDocumentModified() override;
    FixPhotoDlg* GetFixPhotoDlg() const { return m_dlg; }
    // The further query every studio command answers with FALSE.
    virtual BOOL IsFixPhotoQuery() const { return FALSE; }

protected:
    // Hands the hint to the studio's panel and main view.
    void Broadcast(FixPhotoHint& hint) const;

private:
    FixPhotoDlg* m_dlg;
};

// The studio's undo protocol: the redo stack emptied, the command pushed on the undo stack and
// what the push returned run. The caller keeps its own reference.
void IssueFixPhotoCmd(FixPhotoDlg* dlg, Cmd* cmd);
// The studio's Undo and Redo: nothing while the stack is empty or its top command runs; the
// command moves to the other stack (a redone one as its own step). TRUE when one moved.
BOOL UndoFixPhotoCmd(FixPhotoDlg* dlg);
BOOL RedoFixPhotoCmd(FixPhotoDlg* dlg);
// A command run once and released, leaving both stacks alone; takes over the new command.
void RunFixPhotoCmd(Cmd* cmd);
