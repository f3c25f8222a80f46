/*
 * Carries out the menu commands of the folder tree on its selected row. The handlers take the
 * row's entry from GetEntry, and the update handlers mostly enable a command by the same
 * capability or watch test that the command itself repeats before it acts. Changes to disk or
 * settings run as command objects: a rename goes through ExecuteCommand with both undo stacks,
 * while a delete runs first and is pushed only if it succeeded. A new folder is finished in two
 * stages: NewFolder runs the create command, and the hint about the created folder later leads
 * OnHint to select its row and open the name for editing.
 */
#include "src/commandtargets/FolderTreeCtrlCT.h"

#include "outside/common/FileName.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/Drives.h"
#include "platform/ui/WinApp.h"
#include "platform/core/FileSystem.h"
#include "platform/core/ShellFolders.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Shell.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"
#include "resources/ResourceIds.h"
#include "src/archive/PathHelpers.h"
#include "src/archive/WatchedFolders.h"
#include "src/commands/CmdSubFolder.h"
#include "src/controls/AskAgainDlg.h"
#include "src/dialogs/HDImportDlg.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/frame/trees/FolderTreeCtrlExpandState.h"
#include "src/commands/ItemCommandHints.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemFolderTree.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/TempFolder.h"
#include "src/tags/CmdSetWatchedFolders.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdTreeCtrl.h"
#include "src/views/folder/FolderMode.h"

#include <vector>

IMPLEMENT_DYNAMIC(FolderTreeCtrlCT, BaseCT)

BEGIN_MESSAGE_MAP(FolderTreeCtrlCT, BaseCT)
ON_COMMAND(ID_FOLDER_EXPAND, OnExpand)
ON_UPDATE_COMMAND_UI(ID_FOLDER_EXPAND, OnUpdateExpand)
ON_COMMAND(ID_FOLDER_COLLAPSE, OnCollapse)
ON_UPDATE_COMMAND_UI(ID_FOLDER_COLLAPSE, OnUpdateCollapse)
ON_COMMAND(ID_FOLDER_COLLAPSE_ALL, OnCollapseAll)
ON_UPDATE_COMMAND_UI(ID_FOLDER_COLLAPSE_ALL, OnUpdateCollapseAll)
ON_COMMAND(ID_FOLDER_RENAME, OnRenameFolder)
ON_UPDATE_COMMAND_UI(ID_FOLDER_RENAME, OnUpdateRenameFolder)
ON_COMMAND(FolderTreeCtrlCT::RenameEndedCommand, OnRenameEnded)
ON_COMMAND(ID_FOLDER_OPEN_IN_FILE_MANAGER, OnOpenFolder)
ON_UPDATE_COMMAND_UI(ID_FOLDER_OPEN_IN_FILE_MANAGER, OnUpdateOpenFolder)
ON_COMMAND(ID_FOLDER_WATCH, OnAddWatch)
ON_UPDATE_COMMAND_UI(ID_FOLDER_WATCH, OnUpdateAddWatch)
ON_COMMAND(ID_FOLDER_UNWATCH, OnRemoveWatch)
ON_UPDATE_COMMAND_UI(ID_FOLDER_UNWATCH, OnUpdateRemoveWatch)
ON_COMMAND(ID_FOLDER_NEW, OnNewFolder)
ON_UPDATE_COMMAND_UI(ID_FOLDER_NEW, OnUpdateNewFolder)
ON_COMMAND(ID_FOLDER_DELETE, OnDeleteFolder)
ON_UPDATE_COMMAND_UI(ID_FOLDER_DELETE, OnUpdateDeleteFolder)
ON_COMMAND(ID_FOLDER_REFRESH, OnRefreshFolder)
ON_UPDATE_COMMAND_UI(ID_FOLDER_REFRESH, OnUpdateRefreshFolder)
ON_COMMAND(ID_FOLDER_IMPORT_PHOTOS, OnImportPhotos)
ON_UPDATE_COMMAND_UI(ID_FOLDER_IMPORT_PHOTOS, OnUpdateImportPhotos)
ON_COMMAND(ID_FOLDER_COPY_TO, OnCopyToFolder)
ON_UPDATE_COMMAND_UI(ID_FOLDER_COPY_TO, OnUpdateCopyOrMove)
ON_COMMAND(ID_FOLDER_MOVE_TO, OnMoveToFolder)
ON_UPDATE_COMMAND_UI(ID_FOLDER_MOVE_TO, OnUpdateCopyOrMove)
END_MESSAGE_MAP()

namespace {

// The Folder view's commands that copy or move its selection into the pane's folder.
constexpr UINT CopySelectionToFolder = 1922;
constexpr UINT MoveSelectionToFolder = 1923;
constexpr UINT RenameRefreshFlags = 53;

// A folder's path as the commands and the settings keep it: no trailing separator, except the root's.
CString FolderPathOf(AlbumItemFolderTreeItem* entry)
{
    return NormaliseParentFolder(entry->GetPath());
}

BOOL IsDirectory(const CString& path)
{
    // An empty path is turned away before the disk is asked.
    return !path.IsEmpty() && OCFileName::ExistsAsDir(path) ? TRUE : FALSE;
}

CString Formatted(UINT id, long count)
{
    CString text;
    text.Format(LoadResString(id), count);
    return text;
}

// Null without an album. The callers then go on without a user's choices: rename and delete ask no
// question, and an import includes sub-folders.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

// The album's watched-folder settings; FALSE without an album.
BOOL ReadWatched(int& mode, BOOL& second, std::vector<WatchedFolderEntry>& entries)
{
    WatchedFolders* folders = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetWatchedFolders() : nullptr;
    if (folders == nullptr)
        return FALSE;
    // The three outputs are filled together, and they stay as the caller set them when the result
    // is FALSE.
    folders->GetSettings(mode, second, entries);
    return TRUE;
}

// Two Linux folders that differ only in case are two folders.
BOOL IsListed(const std::vector<WatchedFolderEntry>& entries, const CString& path)
{
    // Only the list's entries are normalised here, so path must already have the form FolderPathOf
    // gives; with a trailing separator it would match nothing but the root.
    for (const WatchedFolderEntry& entry : entries)
        if (NormaliseParentFolder(entry.path) == path)
            return TRUE;
    return FALSE;
}

// Whether Expand opens the row onto something: a folder's sub-folders on the disk, read now, or
// the rows of a group.
BOOL CanExpand(FolderTreeCtrlItem* row)
{
    if (row == nullptr || row->IsExpanded())
        return FALSE;
    AlbumItemFolderTreeItem* folder = row->GetFolder();
    // A DiskFolder without a path is counted by its rows, like a group, because there is no
    // directory to read.
    if (folder != nullptr && folder->GetKind() == AlbumItemFolderTreeItem::DiskFolder && !folder->GetPath().IsEmpty())
        return folder->GetChildCount(TRUE) > 0 ? TRUE : FALSE;
    return row->GetChildCount() > 0 ? TRUE : FALSE;
}

// Whether Collapse closes something that shows: the row's open sub-rows, or else its parent's.
FolderTreeCtrlItem* RowToCollapse(FolderTreeCtrlItem* row)
{
    if (row == nullptr)
        return nullptr;
    // An expanded row without sub-rows shows nothing to close, so it falls through to its parent
    // like a closed row does.
    if (row->IsExpanded() && row->GetChildCount() > 0)
        return row;
    FolderTreeCtrlItem* parent = row->GetParent();
    return parent != nullptr && parent->IsExpanded() ? parent : nullptr;
}

void SetWatched(int mode, BOOL second, const std::vector<WatchedFolderEntry>& entries)
{
    // The command gets the complete list of paths, not a change to it, so a caller must hand over
    // the entries to keep together with its change. Display names are not passed on.
    CStringArray paths;
    for (const WatchedFolderEntry& entry : entries)
        paths.Add(entry.path);
    Kernel::CPtr<CmdSetWatchedFolders> command =
        new CmdSetWatchedFolders(IDS_SET_WATCHED_FOLDERS, TRUE, mode, second, paths);
    command->Do();
}

} // namespace

FolderTreeCtrlCT::FolderTreeCtrlCT(FolderTreeCtrl* tree) : BaseCT(tree), m_tree(tree)
{
    if (tree == nullptr)
        return;
    // The keeper is installed for the CmdRenameSubFolder class, not for one command, and its
    // function holds the plain tree pointer. The tree must therefore live for as long as the
    // keeper may be asked for it.
    m_keeper = std::make_unique<FolderTreeCtrlRenameKeeper>([tree] { return tree; });
    CmdRenameSubFolder::SetRenameKeeper(m_keeper.get());
}

OUICmdTarget* FolderTreeCtrlCT::Make(FolderTreeCtrl* tree)
{
    auto* target = new FolderTreeCtrlCT(tree);
    // Without a main frame the target is still made and returned, only not registered with the
    // command group.
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), target, 1);
    return target;
}

FolderTreeCtrlCT::~FolderTreeCtrlCT()
{
    // Only this target's own keeper is taken out. If another target has installed its keeper
    // since, that one stays; without the reset the command class would be left with a pointer to a
    // destroyed object.
    if (m_keeper && CmdRenameSubFolder::GetRenameKeeper() == m_keeper.get())
        CmdRenameSubFolder::SetRenameKeeper(nullptr);
}

// Tells entries that merely group rows from those with a folder path: another kind than
// DiskFolder, or an empty path. Null gives FALSE, so a caller that goes on to use the entry must
// test for null itself.
BOOL FolderTreeCtrlCT::IsGroupEntry(AlbumItemFolderTreeItem* entry)
{
    return entry != nullptr && (entry->GetKind() != AlbumItemFolderTreeItem::DiskFolder || entry->GetPath().IsEmpty())
        ? TRUE
        : FALSE;
}

// The one place that decides what may be done with an entry, shared by the commands and their
// update handlers. Null and group entries get the default capabilities. The steps depend on their
// order: the entry's type gives a first canHoldFolders, the drive can only take it away, and
// rename and delete are considered only if it is left.
FolderCapabilities FolderTreeCtrlCT::GetFolderCapabilities(AlbumItemFolderTreeItem* entry)
{
    FolderCapabilities caps;
    if (entry == nullptr || IsGroupEntry(entry))
        return caps;
    int special = -1;
    // Special folders are not looked up on the disk. Of these only My Computer gets exists, and it
    // can't hold folders, so Import, Copy and Move, which want exists without isMyComputer, stay
    // off for special folders. The onFixedDrive set here lasts only for My Computer; the drive
    // test below replaces it for the others.
    if (entry->GetSpecialFolder(special)) {
        caps.isMyComputer = special == CSIDL_DRIVES ? TRUE : FALSE;
        caps.canHoldFolders = !caps.isMyComputer;
        caps.onFixedDrive = TRUE;
        caps.exists = caps.isMyComputer;
    } else {
        caps.exists = IsDirectory(entry->GetPath());
        caps.canHoldFolders = caps.exists;
    }
    if (caps.canHoldFolders) {
        // A folder on a CD-ROM drive exists, but canHoldFolders and onFixedDrive become FALSE: New
        // Folder, Rename, Delete, Copy and Move are off, while Import, which asks for neither, is
        // not affected.
        const UINT kind = GetDriveType(entry->GetPath());
        caps.canHoldFolders = kind != DRIVE_CDROM ? TRUE : FALSE;
        caps.onFixedDrive = kind == DRIVE_FIXED ? TRUE : FALSE;
    }
    // What the tree lets the user rename in place is what the commands rename and delete.
    if (caps.canHoldFolders)
        caps.canRename = caps.canDelete = !FolderTreeCtrl::KeepsItsName(entry);
    return caps;
}

// Both results are reset first, so an early return leaves them FALSE. watched can be TRUE only
// together with canWatch: a listed folder that is gone from the disk, or is not on a fixed drive,
// reports FALSE for both unless it is a special folder.
void FolderTreeCtrlCT::GetWatchState(AlbumItemFolderTreeItem* entry, BOOL& canWatch, BOOL& watched)
{
    canWatch = watched = FALSE;
    if (entry == nullptr || IsGroupEntry(entry))
        return;
    int special = -1;
    if (entry->GetSpecialFolder(special))
        canWatch = special != CSIDL_DRIVES ? TRUE : FALSE;
    else
        canWatch = GetDriveType(entry->GetPath()) == DRIVE_FIXED && IsDirectory(entry->GetPath()) ? TRUE : FALSE;
    int mode = 0;
    BOOL second = FALSE;
    std::vector<WatchedFolderEntry> entries;
    if (canWatch && ReadWatched(mode, second, entries))
        watched = IsListed(entries, FolderPathOf(entry));
}

void FolderTreeCtrlCT::AddWatch(AlbumItemFolderTreeItem* entry)
{
    BOOL canWatch = FALSE, watched = FALSE;
    GetWatchState(entry, canWatch, watched);
    int mode = 0;
    BOOL second = FALSE;
    std::vector<WatchedFolderEntry> entries;
    // mode and second are read only to be handed back unchanged with the longer list, since the
    // command sets them along with the paths.
    if (!canWatch || watched || !ReadWatched(mode, second, entries))
        return;
    const CString path = FolderPathOf(entry);
    // GetWatchState lets special folders through without looking at the drive or the disk, so for
    // them these tests are made here, on the path that will be stored.
    if (GetDriveType(path) != DRIVE_FIXED || !IsDirectory(path) || IsListed(entries, path))
        return;
    entries.push_back({path, FolderDisplayName(path)});
    SetWatched(mode, second, entries);
}

void FolderTreeCtrlCT::RemoveWatch(AlbumItemFolderTreeItem* entry)
{
    BOOL canWatch = FALSE, watched = FALSE;
    GetWatchState(entry, canWatch, watched);
    int mode = 0;
    BOOL second = FALSE;
    std::vector<WatchedFolderEntry> entries, kept;
    if (!canWatch || !watched || !ReadWatched(mode, second, entries))
        return;
    const CString path = FolderPathOf(entry);
    // Entries are compared in normalised form, and each match is dropped: if the list held both
    // "/p/a" and "/p/a/", removing "/p/a" would take out the two of them.
    for (const WatchedFolderEntry& watchedEntry : entries)
        if (NormaliseParentFolder(watchedEntry.path) != path)
            kept.push_back(watchedEntry);
    SetWatched(mode, second, kept);
}

// Makes a sub-folder with a free name and returns its path, or an empty string if the entry can't
// hold folders or the command did not create it. The tree is not touched here; OnSubFolderCreated
// does that when the hint arrives.
CString FolderTreeCtrlCT::NewFolder(AlbumItemFolderTreeItem* entry)
{
    if (!GetFolderCapabilities(entry).canHoldFolders)
        return CString();
    const CString parent = FolderPathOf(entry);
    const CString wanted = AddTrailingBackslash(parent) + LoadResString(IDS_NEW_FOLDER);
    const CString chosen = TempFolder::Instance().GetFreeFileName(wanted, FALSE);
    // The free name may differ from the wanted one, so the command's name is cut from the chosen
    // path: in "/p/New" the last separator is at 2, and Mid(3) gives "New".
    const CString name = chosen.Mid(chosen.ReverseFind(u'/') + 1);
    Kernel::CPtr<CmdCreateSubFolder> command = new CmdCreateSubFolder(IDS_CREATE_SUB_FOLDER, FALSE, parent, name);
    command->Do();
    return command->Created() ? chosen : CString();
}

// Looks through the whole album, not the rows on show, so photos in sub-folders that were never
// opened in the tree are found too. Items without a status and collections are passed over. The
// array holds the document's own item pointers.
void FolderTreeCtrlCT::CollectItemsAtOrBelow(const CString& folder, CPtrArray& out)
{
    out.RemoveAll();
    if (g_pAlbumDoc == nullptr || folder.IsEmpty())
        return;
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i) {
        AlbumItem* item = g_pAlbumDoc->GetItemAt(i);
        const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
        if (status == nullptr || (status->GetKind() & AlbumItemKind::Collection) != 0)
            continue;
        if (PathContains(folder, status->GetFileName()))
            out.Add(item);
    }
}

CString FolderTreeCtrlCT::ReplaceFolderPrefix(const CString& path, const CString& oldFolder, const CString& newFolder)
{
    const CString from = NormaliseParentFolder(oldFolder);
    // Only a whole leading folder is replaced: "/a/trip" never touches "/a/trip2/x" or "/b/a/trip/x".
    if (from.IsEmpty() || from == CString(u"/") || !PathContains(from, path) || path.GetLength() <= from.GetLength())
        return path;
    // The rest of the path keeps its leading separator. With "/a/trip" (7 characters) renamed to
    // "/a/tour", "/a/trip/x.jpg" gives Mid(7) = "/x.jpg" and so "/a/tour/x.jpg".
    return NormaliseParentFolder(newFolder) + path.Mid(from.GetLength());
}

// All or nothing: a single locked photo refuses the whole operation, and the message tells how
// many are locked. With 2 of 5 locked the result is FALSE although unlocked holds the other 3, so
// callers must not use the array after FALSE.
BOOL FolderTreeCtrlCT::TakeUnlocked(const CPtrArray& items, UINT messageId, UINT captionId, CPtrArray& unlocked)
{
    unlocked.RemoveAll();
    long locked = 0;
    for (void* entry : items) {
        auto* item = static_cast<AlbumItem*>(entry);
        if (item->GetLockFlags() != 0)
            ++locked;
        else
            unlocked.Add(item);
    }
    if (locked == 0)
        return TRUE;
    Refuse(captionId, Formatted(messageId, locked));
    return FALSE;
}

// The tests that need no answer from the user come first, then the question, then the lock test;
// nothing on disk or in the album has changed if one of them ends the rename.
void FolderTreeCtrlCT::RenameFolder(AlbumItemFolderTreeItem* entry, const CString& newName)
{
    const FolderCapabilities caps = GetFolderCapabilities(entry);
    if (!caps.canHoldFolders || !caps.canRename)
        return;
    // The edit's text becomes one folder name inside the same parent, nothing more.
    if (!IsValidFolderName(newName))
        return;
    entry->GetChildCount(TRUE);
    const CString oldPath = FolderPathOf(entry);
    // Everything up to and including the last separator stays: "/a/trip" with the new name "tour"
    // gives "/a/" + "tour".
    const CString newPath = oldPath.Left(oldPath.ReverseFind(u'/') + 1) + newName;
    // This must come before the test for an existing folder: with an unchanged name that test
    // would find the folder itself and report it as a clash.
    if (newPath == oldPath)
        return;
    if (IsDirectory(newPath)) {
        CString text;
        text.Format(LoadResString(IDS_FOLDER_ALREADY_EXISTS), static_cast<LPCTSTR>(newPath));
        Refuse(IDS_FOLDER_RENAME_ERROR, text);
        return;
    }
    if (GetFolderMode() == nullptr)
        return;
    // Every photo at or below the folder follows it, so none is left at a path that is gone.
    CPtrArray photos;
    CollectItemsAtOrBelow(oldPath, photos);
    CurrentUser* user = User();
    if (!photos.IsEmpty() && user != nullptr && user->GetRenameFolderWarning()) {
        BOOL show = TRUE;
        const BOOL go = Ask(IDS_FOLDER_RENAME_CAPTION, Formatted(IDS_FOLDER_RENAME_QUESTION, static_cast<long>(photos.GetSize())), show);
        // Kept whatever the answer was, so a choice not to be asked again counts even when the
        // rename is declined.
        user->SetRenameFolderWarning(show);
        if (!go)
            return;
    }
    CPtrArray collected;
    if (!TakeUnlocked(photos, IDS_FOLDER_RENAME_IN_USE, IDS_FOLDER_RENAME_ERROR, collected))
        return;
    // The two arrays run in parallel: the path at an index is the new path of the photo at the
    // same index in collected.
    CStringArray newPaths;
    for (void* entryItem : collected)
        newPaths.Add(ReplaceFolderPrefix(static_cast<AlbumItem*>(entryItem)->GetStatus()->GetFileName(), oldPath, newPath));
    Kernel::CPtr<CmdRenameSubFolder> command = new CmdRenameSubFolder(IDS_RENAME_FOLDER, TRUE, collected, newPaths,
                                                                      RenameRefreshFlags, FALSE, oldPath, newPath);
    // ExecuteCommand is what runs the rename here, so without an album nothing is renamed.
    if (g_pAlbumDoc != nullptr)
        ExecuteCommand(command.GetPtr(), *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
}

// TRUE means go on with the delete. That is also the answer without a question when there is no
// user, when the user has turned the warning off, or when the folder is empty and has no photos in
// the album.
BOOL FolderTreeCtrlCT::ConfirmDelete(const CString& folder, int photoCount)
{
    CurrentUser* user = User();
    if (user == nullptr || !user->GetDeleteFolderWarning())
        return TRUE;
    // Counting stops as soon as it shows the folder holds more than its photos.
    const int limit = photoCount > 0 ? photoCount + 1 : 1;
    // With 3 photos the limit is 4: a fourth entry directly in the folder is enough to choose the
    // text about other files. With no photos the limit is 1, as one entry already means the folder
    // is not empty.
    int count = 0;
    CFileFind find;
    BOOL more = find.FindFile(AddTrailingBackslash(folder) + u"*");
    while (more && count < limit) {
        // FindNextFile loads the entry that IsDots then looks at, and it returns FALSE while the
        // last entry is still to be counted. That is why the count follows the call and the loop
        // tests the result only on the next round.
        more = find.FindNextFile();
        if (!find.IsDots())
            ++count;
    }
    find.Close();
    if (count == 0 && photoCount == 0)
        return TRUE;
    CString text;
    if (photoCount > 0)
        text = Formatted(count > photoCount ? IDS_FOLDER_DELETE_OTHER_FILES : IDS_FOLDER_DELETE_PHOTOS, photoCount);
    else
        text = LoadResString(IDS_FOLDER_DELETE_QUESTION);
    BOOL show = TRUE;
    const BOOL go = Ask(IDS_FOLDER_DELETE_CAPTION, text, show);
    user->SetDeleteFolderWarning(show);
    return go;
}

void FolderTreeCtrlCT::DeleteFolder(AlbumItemFolderTreeItem* entry)
{
    const FolderCapabilities caps = GetFolderCapabilities(entry);
    // The parent entry is required because the command is given the parent's path and the folder's
    // name separately.
    if (!caps.canHoldFolders || !caps.canDelete || GetFolderMode() == nullptr || entry->GetParent() == nullptr)
        return;
    entry->GetChildCount(TRUE);
    const CString path = FolderPathOf(entry);
    // The photos below the folder go to the Trash with it, so they leave the album too.
    CPtrArray photos;
    CollectItemsAtOrBelow(path, photos);
    if (!ConfirmDelete(path, static_cast<int>(photos.GetSize())))
        return;
    CPtrArray collected;
    if (!TakeUnlocked(photos, IDS_FOLDER_PHOTOS_IN_USE, IDS_FOLDER_DELETE_ERROR, collected))
        return;
    // The command takes a typed array, so the untyped pointers are copied over; they still point
    // to the album's items.
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    for (void* item : collected)
        items.Add(static_cast<AlbumItem*>(item));
    Kernel::CPtr<CmdDeleteSubFolder> command = new CmdDeleteSubFolder(
        IDS_DELETE_FOLDER, TRUE, items, FolderPathOf(entry->GetParent()), path.Mid(path.ReverseFind(u'/') + 1));
    command->Do();
    // Only a delete that happened can be undone: it goes on the stack after it ran.
    if (command->Trashed() && g_pAlbumDoc != nullptr) {
        // The commands waiting for redo were made for the state before this delete, so they are
        // dropped before it becomes the newest one to undo.
        g_pAlbumDoc->GetUndoStack(TRUE)->RemoveAll();
        g_pAlbumDoc->GetUndoStack(FALSE)->Push(command.GetPtr());
    }
}

// Null is an ordinary result here: no tree, no selected row, or a row without a folder. The
// capability and watch tests accept it and report that nothing can be done.
AlbumItemFolderTreeItem* FolderTreeCtrlCT::GetEntry() const
{
    FolderTreeCtrlItem* row = m_tree != nullptr ? m_tree->GetSelectedItem() : nullptr;
    return row != nullptr ? row->GetFolder() : nullptr;
}

// Null unless the Folder view is the current mode. Rename and delete use this only as a condition,
// while Refresh works through the mode it returns.
FolderMode* FolderTreeCtrlCT::GetFolderMode() const
{
    LumivaultView* view = GetAlbumView();
    AlbumViewMode* mode = view != nullptr ? view->GetMode() : nullptr;
    return mode != nullptr && mode->GetModeId() == ViewModeId::Folder ? dynamic_cast<FolderMode*>(mode) : nullptr;
}

BOOL FolderTreeCtrlCT::Ask(UINT captionId, const CString& text, BOOL& show)
{
    AskAgainDlg dialog(nullptr, LoadResString(captionId), text, TRUE);
    return dialog.DoModalWhileShown(show) == IDOK ? TRUE : FALSE;
}

void FolderTreeCtrlCT::Refuse(UINT captionId, const CString& text)
{
    MessageBox(nullptr, text, LoadResString(captionId), MB_OK | MB_ICONWARNING);
}

int FolderTreeCtrlCT::OnHint(Hint* hint)
{
    BaseCT::OnHint(hint);
    if (m_tree == nullptr || hint == nullptr)
        return 1;
    // A created folder needs both the id and the SubFolderHint class, because the parent and the
    // name are read from that class.
    if (hint->GetHintId() == HintSysColorChange)
        m_tree->RefreshColours();
    else if (hint->GetHintId() == HintWatchedFolders && m_tree->GetSafeHwnd() != nullptr)
        m_tree->Invalidate(); // every row that shows a folder whose watch changed takes its mark or loses it
    else if (auto* created = dynamic_cast<SubFolderHint*>(hint); created != nullptr && hint->GetHintId() == HintSubFolderCreate)
        OnSubFolderCreated(created->GetFirstPath(), created->GetSecondPath());
    return 1;
}

// Shows a folder just created, selects its row and starts the in-place rename. It acts only on a
// child of the selected entry; a folder made elsewhere leaves the tree as it is.
void FolderTreeCtrlCT::OnSubFolderCreated(const CString& parent, const CString& name)
{
    AlbumItemFolderTreeItem* entry = GetEntry();
    if (entry == nullptr)
        return;
    // Entries are matched by paths that end in a separator, so both parts get one: parent "/p" and
    // name "New" give "/p/New/".
    const CString path = AddTrailingBackslash(AddTrailingBackslash(NormaliseParentFolder(parent)) + name);
    AlbumItemFolderTreeItem* folder = nullptr;
    for (int i = 0; i < entry->GetChildCount(TRUE) && folder == nullptr; ++i)
        if (AlbumItemFolderTreeItem* child = entry->GetChild(i, FALSE); child != nullptr && child->GetPath() == path)
            folder = child;
    // A listing read before the folder was made lacks it; the folder is on disk now.
    if (folder == nullptr && entry->GetPath() == AddTrailingBackslash(NormaliseParentFolder(parent)) && IsDirectory(path)) {
        BOOL created = FALSE;
        folder = entry->FindOrAddChild(path, name, AlbumItemFolderTreeItem::DiskFolder, created);
    }
    // The new folder gets its row when the parent row opens onto its sub-folders.
    if (folder != nullptr && folder->GetParent() != nullptr)
        m_tree->Expand(m_tree->FindItem(folder->GetParent()));
    // Looked up only after Expand, since a folder under a closed parent may have had no row until
    // then. If there is still none, neither selection nor rename follows.
    FolderTreeCtrlItem* row = folder != nullptr ? m_tree->FindItem(folder) : nullptr;
    if (row == nullptr)
        return;
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_SET_FOLDER_TREE_SELECTION);
    session->Add(new CmdFolderTreeCtrlSelection(IDS_SET_FOLDER_TREE_SELECTION, FALSE, m_tree, row), TRUE);
    session->Add(new CmdFolderTreeCtrlEnsureVisible(IDS_ENSURE_TREE_ITEM_VISIBLE, FALSE, m_tree, row), TRUE);
    // The session has to run before the rename starts, because BeginRenameSelected works on
    // whichever row is selected.
    session->Do();
    m_tree->BeginRenameSelected(1);
}

void FolderTreeCtrlCT::OnExpand()
{
    FolderTreeCtrlItem* row = m_tree != nullptr ? m_tree->GetSelectedItem() : nullptr;
    // The same test as in OnUpdateExpand, made again because the row may have changed since the
    // menu item was last updated.
    if (CanExpand(row))
        m_tree->Expand(row);
}

void FolderTreeCtrlCT::OnUpdateExpand(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanExpand(m_tree != nullptr ? m_tree->GetSelectedItem() : nullptr));
}

void FolderTreeCtrlCT::OnCollapse()
{
    if (FolderTreeCtrlItem* row = RowToCollapse(m_tree != nullptr ? m_tree->GetSelectedItem() : nullptr))
        m_tree->Collapse(row);
}

void FolderTreeCtrlCT::OnUpdateCollapse(CCmdUI* cmdUI)
{
    cmdUI->Enable(RowToCollapse(m_tree != nullptr ? m_tree->GetSelectedItem() : nullptr) != nullptr);
}

void FolderTreeCtrlCT::OnCollapseAll()
{
    if (m_tree != nullptr)
        m_tree->CollapseAll();
}

void FolderTreeCtrlCT::OnUpdateCollapseAll(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_tree != nullptr && m_tree->GetExpandedCount() > 0);
}

void FolderTreeCtrlCT::OnRenameFolder()
{
    const FolderCapabilities caps = GetFolderCapabilities(GetEntry());
    // m_tree needs no null test of its own: these capabilities come only from an entry, and
    // GetEntry returns one only when there is a tree.
    if (caps.canHoldFolders && caps.canRename)
        m_tree->BeginRenameSelected(0);
}

void FolderTreeCtrlCT::OnUpdateRenameFolder(CCmdUI* cmdUI)
{
    const FolderCapabilities caps = GetFolderCapabilities(GetEntry());
    cmdUI->Enable(caps.canHoldFolders && caps.canRename);
}

// Second half of the in-place rename: the tree keeps the edited entry and the typed text, and
// RenameFolder tests both again before anything changes. Without rename data the command does
// nothing.
void FolderTreeCtrlCT::OnRenameEnded()
{
    const FolderTreeInplaceInfo* info = m_tree != nullptr ? m_tree->GetRenameInfo() : nullptr;
    if (info != nullptr)
        RenameFolder(info->GetFolder(), info->GetName());
}

void FolderTreeCtrlCT::OnOpenFolder()
{
    AlbumItemFolderTreeItem* entry = GetEntry();
    if (entry == nullptr || IsGroupEntry(entry) || !IsDirectory(entry->GetPath()))
        return;
    // Handed to the desktop as a local file, never to a shell; My Computer is the root.
    ShellExecute(nullptr, u"open", entry->GetPath(), u"", u"", SW_SHOWNA);
}

void FolderTreeCtrlCT::OnUpdateOpenFolder(CCmdUI* cmdUI)
{
    AlbumItemFolderTreeItem* entry = GetEntry();
    cmdUI->Enable(entry != nullptr && !IsGroupEntry(entry) && IsDirectory(entry->GetPath()));
}

void FolderTreeCtrlCT::OnAddWatch()
{
    AddWatch(GetEntry());
}

void FolderTreeCtrlCT::OnUpdateAddWatch(CCmdUI* cmdUI)
{
    BOOL canWatch = FALSE, watched = FALSE;
    GetWatchState(GetEntry(), canWatch, watched);
    // Together with OnUpdateRemoveWatch this offers one of the two commands for a folder that can
    // be watched and neither for one that can't.
    cmdUI->Enable(canWatch && !watched);
}

void FolderTreeCtrlCT::OnRemoveWatch()
{
    RemoveWatch(GetEntry());
}

void FolderTreeCtrlCT::OnUpdateRemoveWatch(CCmdUI* cmdUI)
{
    BOOL canWatch = FALSE, watched = FALSE;
    GetWatchState(GetEntry(), canWatch, watched);
    cmdUI->Enable(canWatch && watched);
}

void FolderTreeCtrlCT::OnNewFolder()
{
    // The returned path is not needed, as the create hint brings the new folder's parent and name
    // to OnSubFolderCreated.
    NewFolder(GetEntry());
}

void FolderTreeCtrlCT::OnUpdateNewFolder(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetFolderCapabilities(GetEntry()).canHoldFolders);
}

void FolderTreeCtrlCT::OnDeleteFolder()
{
    DeleteFolder(GetEntry());
}

void FolderTreeCtrlCT::OnUpdateDeleteFolder(CCmdUI* cmdUI)
{
    const FolderCapabilities caps = GetFolderCapabilities(GetEntry());
    cmdUI->Enable(caps.canHoldFolders && caps.canDelete);
}

void FolderTreeCtrlCT::OnRefreshFolder()
{
    AlbumItemFolderTreeItem* entry = GetEntry();
    FolderMode* mode = GetFolderMode();
    if (entry == nullptr || mode == nullptr)
        return;
    mode->RefreshFolders({entry}, 9, 9, 9, nullptr);
    // UpdateWindow paints what is already invalid at once, without waiting for the message queue
    // to get to it.
    if (LumivaultView* view = GetAlbumView())
        view->UpdateWindow();
}

void FolderTreeCtrlCT::OnUpdateRefreshFolder(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetEntry() != nullptr);
}

void FolderTreeCtrlCT::OnImportPhotos()
{
    AlbumItemFolderTreeItem* entry = GetEntry();
    const FolderCapabilities caps = GetFolderCapabilities(entry);
    // exists is set only for a real entry, so the path can be read below without another null
    // test.
    if (!caps.exists || caps.isMyComputer)
        return;
    CurrentUser* user = User();
    RunImport(entry->GetPath(), user != nullptr ? user->GetImportSubDirs() : TRUE);
}

void FolderTreeCtrlCT::RunImport(const CString& folder, BOOL includeSubFolders)
{
    HDImportDlg dialog(folder, includeSubFolders);
    dialog.DoModal();
}

void FolderTreeCtrlCT::OnUpdateImportPhotos(CCmdUI* cmdUI)
{
    const FolderCapabilities caps = GetFolderCapabilities(GetEntry());
    cmdUI->Enable(caps.exists && !caps.isMyComputer);
}

void FolderTreeCtrlCT::OnCopyToFolder()
{
    // The copying is left to the Folder view's own command, reached through the main window.
    // SendMessage returns only after that command has been handled.
    if (CWnd* frame = AfxGetMainWnd())
        frame->SendMessage(WM_COMMAND, CopySelectionToFolder, 0);
}

void FolderTreeCtrlCT::OnMoveToFolder()
{
    if (CWnd* frame = AfxGetMainWnd())
        frame->SendMessage(WM_COMMAND, MoveSelectionToFolder, 0);
}

// Serves both Copy and Move. What passes is an ordinary directory on a fixed drive; My Computer is
// ruled out by name and other special folders by exists.
void FolderTreeCtrlCT::OnUpdateCopyOrMove(CCmdUI* cmdUI)
{
    const FolderCapabilities caps = GetFolderCapabilities(GetEntry());
    cmdUI->Enable(caps.exists && !caps.isMyComputer && caps.onFixedDrive);
}
