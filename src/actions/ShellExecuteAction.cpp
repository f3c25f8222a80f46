/*
 * Opens each prepared file in its associated program, then offers the whole list to OpenFiles,
 * which derived classes can override.
 */
#include "src/actions/ShellExecuteAction.h"

#include "platform/ui/Window.h"
#include "platform/uihost/host/Shell.h"

IMPLEMENT_DYNAMIC(ShellExecuteAction, CommittedFilesAction)

ShellExecuteAction::ShellExecuteAction(const ActionState& state, const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : CommittedFilesAction(state, items)
{
}

BOOL ShellExecuteAction::Output()
{
    CPtrArray items;
    CStringArray paths;
    GetPreparedFiles(items, paths);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        OpenFile(paths[i]);
    OpenFiles(paths);
    return TRUE;
}

void ShellExecuteAction::OpenFile(const CString& path)
{
    // SW_SHOWNA asks for a window that is shown without being activated.
    ShellExecute(nullptr, u"open", path, nullptr, nullptr, SW_SHOWNA);
}
