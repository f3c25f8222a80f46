#pragma once
// FixPhotoCmdStack: one of a studio's two undo stacks. It keeps the album stack's capacity; it
// merges whenever the new command is mergeable and the top accepts it, and it announces every
// push to the studio (hint 373) so that Undo, Redo and Save can follow.
#include "src/document/CmdStack.h"

class FixPhotoDlg;

class FixPhotoCmdStack : public CmdStack {
public:
    FixPhotoCmdStack(FixPhotoDlg* dlg, BOOL noMerge) : CmdStack(noMerge), m_dlg(dlg) {}

    Cmd* Push(Cmd* cmd) override;

private:
    FixPhotoDlg* m_dlg;
};
