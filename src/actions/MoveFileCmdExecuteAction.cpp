/*
 * Moves the action's items into m_folder through one CmdItemMoveFile run against the album
 * document's two command stacks; with no work or no document nothing runs, and ExecuteCommand
 * still answers TRUE.
 */
#include "src/actions/MoveFileCmdExecuteAction.h"

#include "outside/kernel/RefCount.h"
#include "resources/ResourceIds.h"
#include "src/commands/CmdItemFileTransfer.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"

IMPLEMENT_DYNAMIC(MoveFileCmdExecuteAction, CopyFileCmdExecuteAction)

BOOL MoveFileCmdExecuteAction::ExecuteCommand()
{
    CPtrArray items;
    ReleaseItemsTo(items);
    Kernel::CPtr<CmdItemMoveFile> command = new CmdItemMoveFile(IDS_COPY_FILES, TRUE, items, m_folder, m_option);
    if (command->HasWork() && g_pAlbumDoc != nullptr)
        ::ExecuteCommand(command.GetPtr(), *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
    return TRUE;
}
