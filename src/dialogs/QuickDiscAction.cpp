/*
 * Turns the prepared items into a disc: Output collects them, WriteDisc runs a project and passes
 * back its answer.
 */
#include "src/dialogs/QuickDiscAction.h"

#include "platform/ui/WinApp.h"
#include "src/dialogs/QuickPhotoDiscProject.h"

IMPLEMENT_DYNAMIC(QuickDiscAction, CommittedFilesAction)

QuickDiscAction::QuickDiscAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : CommittedFilesAction(ActionState(ActionPhotoDisc), items)
{
}

BOOL QuickDiscAction::Output()
{
    // A cancelled action stops here, before a project is made.
    if (IsCancelled())
        return FALSE;
    CPtrArray items;
    CollectPreparedItems(items);
    return WriteDisc(items);
}

BOOL QuickDiscAction::WriteDisc(const CPtrArray& items)
{
    QuickPhotoDiscProject project;
    return project.Write(AfxGetMainWnd(), items);
}
