/*
 * Passes the released items and the companion to the copy command as the action's output.
 */
#include "src/actions/CopyItemCmdExecuteAction.h"

#include "resources/ResourceIds.h"
#include "src/commands/CmdItemCopy.h"
#include "src/items/AlbumItem.h"

IMPLEMENT_DYNAMIC(CopyItemCmdExecuteAction, CmdExecuteAction)

CopyItemCmdExecuteAction::CopyItemCmdExecuteAction(const ActionState& state,
                                                   const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                                   AlbumItem* companion)
    : CmdExecuteAction(state, items), m_companion(companion)
{
}

BOOL CopyItemCmdExecuteAction::ExecuteCommand()
{
    CPtrArray items;
    ReleaseItemsTo(items);
    // The member's counted pointer holds the companion from the action's construction up to this
    // point, where the command receives the plain pointer.
    Kernel::CPtr<CmdItemCopy> command = new CmdItemCopy(IDS_CUT, FALSE, m_companion.GetPtr(), items);
    command->Do();
    return TRUE;
}
