/*
 * Changes folders on disk and lets the album follow only when the disk step has succeeded.
 * Deleting and renaming build on item commands: each runs its own disk step first and then the
 * matching base method for the items. A flag records which side of the change the disk is on, so a
 * step that does not fit the present state does nothing. When a command has no items, it announces
 * the folder change itself.
 */
#include "src/commands/CmdSubFolder.h"

#include "platform/core/FileSystem.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/archive/RecycleBin.h"
#include "src/commands/FileCommandSupport.h"
#include "src/commands/ItemCommandHints.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"

namespace {

void BroadcastFolderHint(int hintId, int step, int receivers, const CString& first, const CString& second)
{
    SubFolderHint hint(hintId, step, receivers, HintModesAny);
    hint.SetPaths(first, second);
    BroadcastToAlbum(hint);
}

} // namespace

BOOL IsValidFolderName(const CString& name)
{
    if (name.IsEmpty() || name == CString(u".") || name == CString(u".."))
        return FALSE;
    // A separator would lead into another folder, and an embedded null would cut the path short
    // where it is read as a C string.
    return name.Find(u'/') < 0 && name.Find(u'\0') < 0 ? TRUE : FALSE;
}

CString NormaliseParentFolder(const CString& path)
{
    CString normal = path;
    normal.Trim();
    // The length test protects the root: "/" stays as it is, while " /a/b/ " becomes "/a/b". Only
    // one separator goes, so "/a//" becomes "/a/".
    if (normal.GetLength() > 1 && normal[normal.GetLength() - 1] == u'/')
        normal = normal.Left(normal.GetLength() - 1);
    return normal;
}

IMPLEMENT_DYNAMIC(CmdCreateSubFolder, CmdAlbumDocument)

CmdCreateSubFolder::CmdCreateSubFolder(UINT undoTextId, BOOL modifiesDocument, const CString& parentFolder,
                                       const CString& name)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_parentFolder(NormaliseParentFolder(parentFolder)), m_name(name)
{
}

void CmdCreateSubFolder::Do()
{
    CmdAlbumDocument::Do();
    // Cleared before the checks, so that a refused or failed run does not report an earlier
    // success.
    m_created = FALSE;
    if (!IsValidFolderName(m_name) || m_parentFolder.IsEmpty())
        return;
    const CString path = m_parentFolder + u"/" + m_name;
    // An existing folder (or anything else there) is left alone and nothing is reported.
    if (!CreateDirectory(path, nullptr))
        return;
    m_created = TRUE;
    BroadcastFolderHint(HintSubFolderCreate, HintStepDo, 0, m_parentFolder, m_name);
}

IMPLEMENT_DYNAMIC(CmdDeleteSubFolder, CmdItemDelete)

CmdDeleteSubFolder::CmdDeleteSubFolder(UINT undoTextId, BOOL modifiesDocument,
                                       const CTypedPtrArray<CPtrArray, AlbumItem*>& items, const CString& parentFolder,
                                       const CString& name)
    : CmdItemDelete(undoTextId, modifiesDocument, items), m_parentFolder(NormaliseParentFolder(parentFolder)),
      m_name(name)
{
}

// The entry is stored only after the move succeeds, so a failure leaves m_entry and m_trashed as
// they were.
BOOL CmdDeleteSubFolder::SendToTrash()
{
    if (!IsValidFolderName(m_name) || m_parentFolder.IsEmpty())
        return FALSE;
    // Only the trash: a folder is never deleted for good, and the album keeps its items
    // while the folder is still there.
    Trash::Entry entry;
    if (!Trash::MoveToTrash(m_parentFolder + u"/" + m_name, &entry))
        return FALSE;
    m_entry = entry;
    m_trashed = TRUE;
    return TRUE;
}

void CmdDeleteSubFolder::Do()
{
    if (!SendToTrash())
        return;
    CmdItemDelete::Do();
    // Without items there is nothing for the item command to remove, so the folder's disappearance
    // is announced here.
    if (!HoldsItems())
        BroadcastFolderHint(HintSubFolderDelete, HintStepDo, HintReceiverAll, m_parentFolder, m_name);
}

void CmdDeleteSubFolder::Undo()
{
    // Covers a delete that never happened as well as one already undone.
    if (!m_trashed)
        return;
    RecycleBin bin;
    bin.Load();
    // The bin is read afresh and searched by name, folder, deletion time and trash name, since
    // folders of the same name and origin may have been trashed more than once.
    Kernel::CPtr<RecycleBinItem> entry =
        bin.Find(m_entry.name, m_entry.originalFolder, COleDateTime(m_entry.deleted), m_entry.trashName);
    // The items come back only with their files: else they would name files still in the trash.
    if (!entry || !bin.Restore(entry.GetPtr())) {
        CString text;
        text.Format(LoadResString(IDS_FOLDER_NOT_IN_TRASH), static_cast<LPCTSTR>(m_parentFolder + u"/" + m_name));
        MessageBox(nullptr, text, LoadResString(IDS_DELETE_FOLDER), MB_OK | MB_ICONWARNING);
        return;
    }
    // Cleared only after the restore; a failed one leaves it TRUE, so Undo can be tried again and
    // Redo does nothing meanwhile.
    m_trashed = FALSE;
    CmdItemDelete::Undo();
    if (!HoldsItems())
        BroadcastFolderHint(HintSubFolderCreate, HintStepUndo, 0, m_parentFolder, m_name);
}

// A new trip to the trash makes a new entry, and that is the one the next Undo looks for.
void CmdDeleteSubFolder::Redo()
{
    if (m_trashed || !SendToTrash())
        return;
    CmdItemDelete::Redo();
    if (!HoldsItems())
        BroadcastFolderHint(HintSubFolderDelete, HintStepRedo, HintReceiverAll, m_parentFolder, m_name);
}

IMPLEMENT_DYNAMIC(CmdRenameSubFolder, CmdItemRefreshPath)

CmdRenameSubFolder::CmdRenameSubFolder(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                       const CStringArray& newPaths, UINT refreshFlags, BOOL includeLocked,
                                       const CString& oldFolder, const CString& newFolder)
    : CmdItemRefreshPath(undoTextId, modifiesDocument, items, newPaths, refreshFlags, includeLocked),
      m_oldFolder(NormaliseParentFolder(oldFolder)), m_newFolder(NormaliseParentFolder(newFolder))
{
}

BOOL CmdRenameSubFolder::Rename(BOOL forward)
{
    // Undo only undoes a rename that happened.
    if (forward == m_renamed)
        return FALSE;
    // "/a/new" gives "new". Without a separator ReverseFind returns -1 and the whole text is
    // taken; the root gives an empty name, which is refused below.
    const CString newName = m_newFolder.Mid(m_newFolder.ReverseFind(u'/') + 1);
    if (!IsValidFolderName(newName) || m_oldFolder.IsEmpty())
        return FALSE;
    if (!RenameNoReplace(forward ? m_oldFolder : m_newFolder, forward ? m_newFolder : m_oldFolder))
        return FALSE;
    m_renamed = forward;
    return TRUE;
}

void CmdRenameSubFolder::SendFolderHint(int step, BOOL forward)
{
    if (!GetItems().IsEmpty())
        return;
    RenameFolderHint hint(HintSubFolderRename, step, HintReceiverAll, HintModesAny);
    hint.SetPaths(forward ? m_oldFolder : m_newFolder, forward ? m_newFolder : m_oldFolder);
    BroadcastToAlbum(hint);
}

namespace {
// Shared by all rename commands, so an old command being undone tells the keeper set now, not the
// one set when it was made.
FolderRenameKeeper* g_renameKeeper = nullptr;
} // namespace

void CmdRenameSubFolder::SetRenameKeeper(FolderRenameKeeper* keeper)
{
    g_renameKeeper = keeper;
}

FolderRenameKeeper* CmdRenameSubFolder::GetRenameKeeper()
{
    return g_renameKeeper;
}

void CmdRenameSubFolder::Step(BOOL forward, int hintStep)
{
    const CString& from = forward ? m_oldFolder : m_newFolder;
    const CString& to = forward ? m_newFolder : m_oldFolder;
    FolderRenameKeeper* keeper = g_renameKeeper;
    // Told before the outcome is known: after a failed rename no AfterRename follows, and a keeper
    // must cope with that.
    if (keeper != nullptr)
        keeper->BeforeRename(from);
    if (!Rename(forward))
        return;
    if (hintStep == HintStepDo)
        CmdItemRefreshPath::Do();
    else if (hintStep == HintStepUndo)
        CmdItemRefreshPath::Undo();
    else
        CmdItemRefreshPath::Redo();
    SendFolderHint(hintStep, forward);
    // The item steps and hints may lead to the keeper being changed or removed, so the pointer is
    // compared with the current one before it is used again.
    if (keeper != nullptr && keeper == g_renameKeeper)
        keeper->AfterRename(from, to);
}

void CmdRenameSubFolder::Do()
{
    Step(TRUE, HintStepDo);
}

void CmdRenameSubFolder::Undo()
{
    Step(FALSE, HintStepUndo);
}

void CmdRenameSubFolder::Redo()
{
    Step(TRUE, HintStepRedo);
}
