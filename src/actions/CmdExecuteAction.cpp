/*
 * Hands a command the prepared items once the action has given up its own locks on them.
 */
#include "src/actions/CmdExecuteAction.h"

IMPLEMENT_DYNAMIC(CmdExecuteAction, CommittedFilesAction)

CmdExecuteAction::CmdExecuteAction(const ActionState& state, const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : CommittedFilesAction(state, items)
{
}

void CmdExecuteAction::ReleaseItemsTo(CPtrArray& items)
{
    UnlockItems();
    CollectPreparedItems(items);
}
