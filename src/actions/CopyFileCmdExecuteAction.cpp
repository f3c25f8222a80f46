/*
 * Runs the copy command on the released items as the action's output.
 */
#include "src/actions/CopyFileCmdExecuteAction.h"

#include "outside/kernel/RefCount.h"
#include "resources/ResourceIds.h"
#include "src/commands/CmdItemFileTransfer.h"

IMPLEMENT_DYNAMIC(CopyFileCmdExecuteAction, CmdExecuteAction)

CopyFileCmdExecuteAction::CopyFileCmdExecuteAction(const ActionState& state,
                                                   const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                                   const CString& folder, int option)
    : CmdExecuteAction(state, items), m_folder(folder), m_option(option)
{
}

BOOL CopyFileCmdExecuteAction::ExecuteCommand()
{
    CPtrArray items;
    ReleaseItemsTo(items);
    Kernel::CPtr<CmdItemCopyFile> command = new CmdItemCopyFile(IDS_COPY_FILES, TRUE, items, m_folder, m_option);
    // A command without work is dropped unrun. The output reports TRUE either way, since nothing
    // here looks at how the copying went.
    if (command->HasWork())
        command->Do();
    return TRUE;
}
