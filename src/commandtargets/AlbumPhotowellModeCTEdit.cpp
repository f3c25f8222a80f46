// The photowell's Edit commands: selecting everything or nothing, the reset of the tag search,
// Cut, Paste, and deletion from the album or with the files, which go to the Trash.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "platform/archive/File.h"
#include "platform/core/Drives.h"
#include "platform/core/Trash.h"
#include "platform/ole/ClipboardFormats.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/actions/CopyItemCmdExecuteAction.h"
#include "src/base/FileHelpers.h"
#include "src/commands/CmdItemCopy.h"
#include "src/commands/CmdItemDelete.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

namespace {

// The files Delete takes with it: those that exist and lie on a fixed medium. Files on a disc or
// a removable drive stay where they are.
std::vector<CString> FilesToTrash(const CPtrArray& items)
{
    std::vector<CString> files;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(items[i]);
        if (item == nullptr || item->GetStatus() == nullptr)
            continue;
        const CString path = item->GetStatus()->GetFileName(FALSE);
        CFileStatus status;
        // Items without a path and files that are already gone are left out, so they are not
        // reported later as refused by the Trash.
        if (path.IsEmpty() || !CFile::GetStatus(path, status))
            continue;
        const UINT drive = GetPathDriveType(path);
        // The test names the two excluded drive types, so files on a network drive are taken as
        // well as those on a fixed disk.
        if (drive != DRIVE_CDROM && drive != DRIVE_REMOVABLE)
            files.push_back(path);
    }
    return files;
}

} // namespace

void AlbumPhotowellModeCT::OnSelectAll()
{
    SelectAll();
}

void AlbumPhotowellModeCT::OnDeselect()
{
    Deselect();
}

// Selects every item of the mode through a command. The selection is remembered if there was one
// before or is one now; an empty photowell with nothing selected gives 0 and 0, and nothing is
// recorded.
void AlbumPhotowellModeCT::SelectAll()
{
    const BOOL before = m_photowellMode->GetSelection().GetCount() > 0;
    PhotowellModeItemList items;
    for (int i = 0; i < m_photowellMode->GetItemCount(); ++i)
        items.Add(m_photowellMode->GetItem(i));
    RunDirectly(new CmdPhotowellModeSelectionSet(m_photowellMode, IDS_SELECTION, items, TRUE, FALSE));
    if (before || m_photowellMode->GetSelection().GetCount() > 0)
        RememberSelection();
}

void AlbumPhotowellModeCT::Deselect()
{
    // Read before the command empties the selection. The count afterwards would not tell whether
    // anything had changed.
    const BOOL before = m_photowellMode->GetSelection().GetCount() > 0;
    RunDirectly(new CmdPhotowellModeSelectionSet(m_photowellMode, IDS_SELECTION, PhotowellModeItemList(), TRUE, FALSE));
    if (before)
        RememberSelection();
}

void AlbumPhotowellModeCT::OnClearTagSearch()
{
    ClearTagSearch();
}

// Switches every tag of the document off in one command. Without a document there are no tags to
// list, so nothing happens.
void AlbumPhotowellModeCT::ClearTagSearch()
{
    if (g_pAlbumDoc == nullptr)
        return;
    CPtrArray tags;
    g_pAlbumDoc->GetAllTags(tags);
    CArray<int> off;
    // SetSize fills the new elements with zero, so three tags give three zeros, one for each tag.
    // The same array serves for both state arguments.
    off.SetSize(tags.GetSize());
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_PHOTOWELL_MODE_ENABLE_TAG);
    session->Add(new CmdPhotowellModeEnableTag(m_photowellMode, IDS_PHOTOWELL_MODE_ENABLE_TAG, FALSE, tags, off, off,
                                               TRUE),
                 TRUE);
    // Run directly and not through ExecuteUndoable, unlike the commands that change the album's
    // items.
    session->Do();
}

// A null item clears the selection. DeleteItems relies on this when no item is left to select
// after a removal.
void AlbumPhotowellModeCT::SelectOne(PhotowellModeItem* item)
{
    PhotowellModeItemList items;
    if (item == nullptr) {
        RunDirectly(new CmdPhotowellModeSelectionSet(m_photowellMode, IDS_SELECTION, items, TRUE, FALSE));
        return;
    }
    items.Add(item);
    RunSelectionSession(m_photowellMode, items, item, item, TRUE);
}

// Copies the items and deletes them in one session, so a single undo covers the cut. The lead item
// is worked out once and used both for this copy and for the queued one.
void AlbumPhotowellModeCT::OnCut()
{
    CPtrArray items;
    if (!GatherItems(ActionCut, AskWholeAlbum, items))
        return;
    AlbumItem* lead = LeadItem(items);
    // Must be asked while the items are still in the photowell, since their places decide which
    // item comes next.
    PhotowellModeItem* after = m_photowellMode->GetItemAfterRemoval(items);
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_CUT);
    // The copy is added ahead of the deletion, so it works on items that are still in the album.
    session->Add(new CmdItemCopy(IDS_COPY, FALSE, lead, items), TRUE);
    session->Add(new CmdItemDelete(IDS_ALBUM_ITEMS, TRUE, AlbumItemsOf(items)), TRUE);
    ExecuteUndoable(session.GetPtr());
    RememberSelection();
    // With no item left to follow, the selection is not touched here, whereas DeleteItems clears
    // it in that case.
    if (after != nullptr)
        SelectOne(after);
    // The action puts the files on the clipboard again once their pending changes are in them.
    QueueAction(new CopyItemCmdExecuteAction(ActionState(ActionCut), AlbumItemsOf(items), lead), ActionCut);
}

void AlbumPhotowellModeCT::OnUpdatePaste(CCmdUI* pCmdUI)
{
    COleDataObject data;
    // The clipboard must open and must hold a list of files. Whether the current mode accepts
    // dropped files is tested later, in PasteData.
    pCmdUI->Enable(data.AttachClipboard() && data.IsDataAvailable(CF_HDROP) ? TRUE : FALSE);
}

void AlbumPhotowellModeCT::OnPaste()
{
    COleDataObject data;
    if (data.AttachClipboard())
        PasteData(data);
}

void AlbumPhotowellModeCT::PasteData(COleDataObject& data)
{
    // Pasted files are added as dropped files are.
    if (m_photowellMode == nullptr || !data.IsDataAvailable(CF_HDROP) || !m_photowellMode->AcceptsFileDrops())
        return;
    HGLOBAL block = data.GetGlobalData(CF_HDROP);
    // The names are copied out into strings first, because the block belongs to this function and
    // is freed right after.
    const CStringArray names = ReadDropFilesBlock(block);
    if (block != nullptr)
        GlobalFree(block);
    if (!names.IsEmpty())
        m_photowellMode->AddDroppedFiles(names);
}

// Any id other than ID_EDIT_DELETE removes the items from the album and leaves their files alone.
void AlbumPhotowellModeCT::OnDelete(UINT nID)
{
    DeleteItems(nID == ID_EDIT_DELETE ? TRUE : FALSE);
}

// Asks all its questions before it gathers or changes anything, which is why GatherItems is then
// told to ask nothing. The items leave the album first and the files are moved last, so a refused
// file does not bring its item back.
void AlbumPhotowellModeCT::DeleteItems(BOOL fromDisk)
{
    const int actionId = fromDisk ? ActionDeleteWithFiles : ActionDeleteFromAlbum;
    if (!ConfirmAction(actionId, CommandScope::QuestionStyleYesNo, TRUE))
        return;
    // No is the default: Enter alone must never take files off the disk.
    if (fromDisk
        && ShowMessage(LoadResString(IDS_DELETE_FROM_DISK_QUESTION), IDS_DELETE_PHOTOS,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
               != IDYES)
        return;
    CPtrArray items;
    if (!GatherItems(actionId, AskNothing, items))
        return;
    // As with Cut, the neighbour has to be found before the items are removed.
    PhotowellModeItem* after = m_photowellMode->GetItemAfterRemoval(items);
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_ALBUM_ITEMS);
    session->Add(new CmdItemDelete(IDS_ALBUM_ITEMS, TRUE, AlbumItemsOf(items)), TRUE);
    std::vector<CString> files;
    if (fromDisk) {
        // The paths are read from the items' statuses before the deletion runs; the moving itself
        // waits until the photowell has been updated.
        files = FilesToTrash(items);
        // The files go with the items, so the removal cannot be undone, nor anything before it
        // be redone over it.
        if (g_pAlbumDoc != nullptr)
            g_pAlbumDoc->GetUndoStack(TRUE)->RemoveAll();
        // Do runs the deletion without ExecuteUndoable, so this function puts no new step on the
        // stack it has just emptied.
        session->Do();
    } else {
        ExecuteUndoable(session.GetPtr());
    }
    RememberSelection();
    SelectOne(after);
    if (files.empty())
        return;
    std::vector<CString> refused;
    // Success ends without a message. Otherwise the refused files are listed one to a line, so
    // a.jpg and b.jpg become two lines in the warning.
    if (MoveFilesToTrash(files, refused))
        return;
    CString names;
    for (const CString& name : refused)
        names += name + u"\n";
    CString text;
    text.Format(LoadResString(IDS_FILES_NOT_TRASHED), static_cast<LPCTSTR>(names));
    ShowMessage(text, IDS_DELETE_PHOTOS, MB_OK | MB_ICONWARNING);
}

// Returns what the Trash reports and leaves the refused paths to the caller, which shows them. The
// main window is disabled meanwhile, so it takes no mouse or keyboard input during the move.
BOOL AlbumPhotowellModeCT::MoveFilesToTrash(const std::vector<CString>& paths, std::vector<CString>& refused)
{
    // Never unlinked: a file the Trash does not take stays where it is.
    MainFrame* frame = MainFrame::GetMainFrame();
    // FALSE also stands for a missing frame or one without a window, which keeps both EnableWindow
    // calls off a null pointer. A frame that was already disabled, as under a modal dialog, is not
    // enabled by mistake afterwards.
    const BOOL wasEnabled = frame != nullptr && frame->GetSafeHwnd() != nullptr ? frame->IsWindowEnabled() : FALSE;
    if (wasEnabled)
        frame->EnableWindow(FALSE);
    const BOOL moved = Trash::MoveFilesToTrash(paths, refused);
    if (wasEnabled)
        frame->EnableWindow(TRUE);
    return moved;
}
