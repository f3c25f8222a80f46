/*
 * Passes the items its base class has prepared to the modal archive dialog and reports success
 * only when that ends with OK.
 */
#include "src/dialogs/ArchiveAction.h"

#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/dialogs/ArchiveDlg.h"

IMPLEMENT_DYNAMIC(ArchiveAction, CommittedFilesAction)

ArchiveAction::ArchiveAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : CommittedFilesAction(ActionState(ActionBackup), items)
{
}

BOOL ArchiveAction::Output()
{
    CPtrArray items;
    CollectPreparedItems(items);
    return RunArchiveDialog(items) == IDOK ? TRUE : FALSE;
}

// Any result but IDOK, such as -1 when the dialog cannot open, fails the action.
INT_PTR ArchiveAction::RunArchiveDialog(const CPtrArray& items)
{
    ArchiveDlg dialog(items, AfxGetMainWnd());
    return dialog.DoModal();
}
