#include "src/fixphoto/commands/FixPhotoCmdStack.h"

#include "src/document/Cmd.h"
#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"

Cmd* FixPhotoCmdStack::Push(Cmd* cmd)
{
    // In a studio the new command alone decides: the first change of a drag starts the step with
    // its flag cleared and the rest join it, and a redone step takes later changes of its pane.
    Cmd* stored = nullptr;
    if (cmd != nullptr && !GetNoMerge() && GetCount() > 0 && cmd->GetMergeable() && Top()->MergeWith(cmd))
        stored = Top();
    else
        stored = CmdStack::Push(cmd);
    if (m_dlg != nullptr) {
        FixPhotoHint hint(m_dlg, HintFixPhotoCmdStack, HintStepNone);
        m_dlg->BroadcastHint(m_dlg, HintBroadcastCode, &hint);
    }
    return stored;
}
