#pragma once
// CmdExecuteAction: an action whose output is a document command over the prepared items, run
// once their pending changes are in their files.
#include "src/actions/CommittedFilesAction.h"

class CmdExecuteAction : public CommittedFilesAction {
    DECLARE_DYNAMIC(CmdExecuteAction)

public:
    CmdExecuteAction(const ActionState& state, const CTypedPtrArray<CPtrArray, AlbumItem*>& items);

    BOOL Output() override { return ExecuteCommand(); }
    virtual BOOL ExecuteCommand() = 0;

protected:
    // The action's locks go first, so that the command can lock the items itself; then the
    // prepared items.
    void ReleaseItemsTo(CPtrArray& items);
};
