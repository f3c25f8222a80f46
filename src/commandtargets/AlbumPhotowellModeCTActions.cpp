// The photowell's commands that hand the chosen items to an item action: e-mail and send to
// mobile, open, the photo editor, copy and move to a folder, Copy, Photo Disc and Backup. Each
// gathers and qualifies the items, asks what the action needs, and queues the action.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "platform/core/Drives.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/actions/CopyFileCmdExecuteAction.h"
#include "src/actions/CopyItemCmdExecuteAction.h"
#include "src/actions/EmailAction.h"
#include "src/actions/EmailDlg.h"
#include "src/actions/MoveFileCmdExecuteAction.h"
#include "src/actions/PixelmereExecuteAction.h"
#include "src/actions/SendToMobileDlg.h"
#include "src/actions/ShellExecuteAction.h"
#include "src/archive/PathHelpers.h"
#include "src/controls/BrowseForFolder.h"
#include "src/dialogs/ArchiveAction.h"
#include "src/dialogs/QuickDiscAction.h"
#include "src/document/Cmd.h"
#include "src/frame/MainFrame.h"
#include "src/items/ASyncExecute.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/FileType.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

// The elements are void pointers, so the cast is unchecked: whoever filled the array must have
// stored AlbumItem pointers. Order, nulls and duplicates carry over unchanged, and an empty array
// gives an empty list.
CTypedPtrArray<CPtrArray, AlbumItem*> AlbumPhotowellModeCT::AlbumItemsOf(const CPtrArray& items)
{
    CTypedPtrArray<CPtrArray, AlbumItem*> list;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        list.Add(static_cast<AlbumItem*>(items[i]));
    return list;
}

// Returns the first item in list order that is a photo or a video and whose status has an owner.
// Null items and items without a status are passed over, so a list of a null, a calendar and an
// owned video yields the video. The result is null when nothing qualifies, and callers hand that
// on as it is.
AlbumItem* AlbumPhotowellModeCT::LeadItem(const CPtrArray& items)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
        if (status == nullptr)
            continue;
        const DWORD kind = status->GetKind();
        // The photo test compares the whole kind, while the video test looks at a bit. A kind with
        // further bits beside Photo therefore fails the first test and can pass only through the
        // Video bit.
        if ((kind == AlbumItemKind::Photo || (kind & AlbumItemKind::Video) != 0) && status->GetOwner() != nullptr)
            return item;
    }
    return nullptr;
}

// A network drive counts as permanent along with a fixed disk. Removable, CD, RAM and unknown
// drives do not.
BOOL AlbumPhotowellModeCT::IsPermanentDrive(const CString& folder)
{
    const UINT kind = GetDriveType(folder);
    return kind == DRIVE_FIXED || kind == DRIVE_REMOTE ? TRUE : FALSE;
}

// Callers pass the action straight from new and are finished with linkPaths once they have called
// this. Any exit between a successful GatherItems and this call has to undo the links itself.
void AlbumPhotowellModeCT::QueueAction(Cmd* action, int actionId, Cmd* linkPaths)
{
    // Holds a reference for the length of the call, so that the action is released if the function
    // returns without a queue to take it.
    Kernel::CPtr<Cmd> held = action;
    ASyncExecute* queue = MainFrame::GetAppSeam().GetAsyncQueue();
    if (queue == nullptr) {
        // No request will carry the links, so they are undone here, as they are when a dialog is
        // cancelled.
        UndoLinkPaths(linkPaths);
        return;
    }
    // The queue owns the request, which holds its own references on the action and the links.
    new ExecuteRequest(queue, action, actionId, linkPaths);
}

void AlbumPhotowellModeCT::OnSendToEmail()
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    const CommandScopeContext context = AlbumScopeContext();
    // The settings are tested first, so that a missing user or machine ends the command before any
    // items are gathered or links made.
    if (context.user == nullptr || context.machine == nullptr
        || !GatherItems(ActionSendByEmail, AskWholeAlbum, items, &linkPaths))
        return;
    BOOL hasPictures = FALSE, allJpeg = TRUE;
    EmailDlg::ReadPictureFacts(items, hasPictures, allJpeg);
    EmailDlg dialog(*context.user, *context.machine, hasPictures, allJpeg, MainFrame::GetMainFrame());
    if (dialog.DoModal() != IDOK) {
        // A cancelled dialog queues nothing, so the links made by GatherItems have to be taken
        // back here.
        UndoLinkPaths(linkPaths.GetPtr());
        return;
    }
    // The dialog's choices are indexes, and index 0 turns the matching flag on. Size choice 0
    // passes TRUE, while size choice 1 passes FALSE; the maximum size is passed along in both
    // cases.
    QueueAction(new EmailAction(AlbumItemsOf(items), dialog.GetSizeChoice() == 0, dialog.GetMaximumSize(),
                                dialog.GetFileTypeChoice() == 0, dialog.GetOutputChoice() == 0, dialog.GetFolder()),
                ActionSendByEmail, linkPaths.GetPtr());
}

void AlbumPhotowellModeCT::OnSendToMobile()
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    const CommandScopeContext context = AlbumScopeContext();
    if (context.user == nullptr || context.machine == nullptr
        || !GatherItems(ActionSendToMobile, AskWholeAlbum, items, &linkPaths))
        return;
    SendToMobileDlg dialog(*context.user, *context.machine, MainFrame::GetMainFrame());
    if (dialog.DoModal() != IDOK) {
        UndoLinkPaths(linkPaths.GetPtr());
        return;
    }
    // Uses the same action as e-mail, under its own action id. The file type flag is fixed at
    // FALSE, the output flag at TRUE, which is what output choice 0 gives in OnSendToEmail, and
    // the folder is empty.
    QueueAction(new EmailAction(AlbumItemsOf(items), dialog.KeepsOriginalDimensions(), dialog.GetChosenSize(), FALSE, TRUE,
                                CString()),
                ActionSendToMobile, linkPaths.GetPtr());
}

void AlbumPhotowellModeCT::OnOpenItems()
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (GatherItems(ActionOpen, AskWholeAlbum, items, &linkPaths))
        QueueAction(new ShellExecuteAction(ActionState(ActionOpen), AlbumItemsOf(items)), ActionOpen, linkPaths.GetPtr());
}

void AlbumPhotowellModeCT::OnEditInPixelmere()
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    const LocalMachine* machine = AlbumScopeContext().machine;
    if (machine != nullptr && GatherItems(ActionEditInOutsideEditor, AskWholeAlbum, items, &linkPaths))
        QueueAction(new PixelmereExecuteAction(AlbumItemsOf(items), *machine), ActionEditInOutsideEditor,
                    linkPaths.GetPtr());
}

// Serves both commands: any id other than the move command is treated as a copy. Each exit after
// the items are gathered either undoes the links or hands them to the queue.
void AlbumPhotowellModeCT::OnCopyMoveToFolder(UINT nID)
{
    const BOOL move = nID == ID_PHOTO_MOVE_TO_FOLDER ? TRUE : FALSE;
    const int actionId = move ? ActionMoveToFolder : ActionCopyToFolder;
    CurrentUser* user = AlbumScopeContext().user;
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (user == nullptr || !GatherItems(actionId, AskWholeAlbum, items, &linkPaths))
        return;
    // The folder used last is where the browser starts, and the same variable then receives the
    // choice.
    CString folder = user->GetMoveCopyDir();
    if (!ChooseTransferFolder(move ? IDS_SELECT_MOVE_FOLDER : IDS_SELECT_COPY_FOLDER, folder)) {
        UndoLinkPaths(linkPaths.GetPtr());
        return;
    }
    // Only a move is held to a permanent drive; a copy to a removable drive goes ahead. The test
    // sees the path as the browser returned it, before the trailing backslash is cut.
    if (move && !IsPermanentDrive(folder)) {
        UndoLinkPaths(linkPaths.GetPtr());
        ShowMessage(LoadResString(IDS_DESTINATION_MUST_BE_PERMANENT), IDS_PRODUCT_NAME, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Stored only after the folder has been accepted, so a cancelled or refused choice leaves the
    // remembered folder alone. The stored text is the path before trimming.
    user->SetMoveCopyDir(folder);
    folder.Trim();
    folder = RemoveTrailingBackslash(folder);
    if (move) {
        // A move changes the items' paths for good: no temporary links go with it.
        UndoLinkPaths(linkPaths.GetPtr());
        QueueAction(new MoveFileCmdExecuteAction(ActionState(actionId), AlbumItemsOf(items), folder, FALSE), actionId);
        return;
    }
    QueueAction(new CopyFileCmdExecuteAction(ActionState(actionId), AlbumItemsOf(items), folder, FALSE), actionId,
                linkPaths.GetPtr());
}

// folder is both input and output: it goes to the browser as the starting point and takes the
// browser's path when Browse succeeds. FALSE tells the caller to drop the command.
BOOL AlbumPhotowellModeCT::ChooseTransferFolder(UINT titleId, CString& folder)
{
    MoveCopyBrowseForFolder browser(titleId);
    if (!browser.Browse(MainFrame::GetMainFrame(), folder))
        return FALSE;
    folder = browser.GetPath();
    return TRUE;
}

// Gathers without asking for link paths, so there are none to undo or to pass on. The lead item
// may be null when the list holds no owned photo or video.
void AlbumPhotowellModeCT::OnCopy()
{
    CPtrArray items;
    if (GatherItems(ActionCopy, AskWholeAlbum, items))
        QueueAction(new CopyItemCmdExecuteAction(ActionState(ActionCopy), AlbumItemsOf(items), LeadItem(items)), ActionCopy);
}

void AlbumPhotowellModeCT::OnPhotoDisc()
{
    CPtrArray items;
    if (GatherItems(ActionPhotoDisc, AskWholeAlbum, items))
        QueueAction(new QuickDiscAction(AlbumItemsOf(items)), ActionPhotoDisc);
}

// Passes AskNothing, where the other commands in these functions pass AskWholeAlbum.
void AlbumPhotowellModeCT::OnBackup()
{
    CPtrArray items;
    if (GatherItems(ActionBackup, AskNothing, items))
        QueueAction(new ArchiveAction(AlbumItemsOf(items)), ActionBackup);
}
