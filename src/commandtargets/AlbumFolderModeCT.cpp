#include "src/commandtargets/AlbumFolderModeCT.h"

#include "outside/kernel/RefCount.h"
#include "platform/core/Drives.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/archive/PathHelpers.h"
#include "src/actions/CopyFileCmdExecuteAction.h"
#include "src/actions/MoveFileCmdExecuteAction.h"
#include "src/frame/MainFrame.h"
#include "src/frame/dock/LVDockFarm.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/views/AlbumViews.h"
#include "src/views/ViewHints.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/commands/CmdSectionBannerVisible.h"
#include "src/views/folder/FolderMode.h"

IMPLEMENT_DYNAMIC(AlbumFolderModeCT, AlbumPhotowellModeCT)

BEGIN_MESSAGE_MAP(AlbumFolderModeCT, AlbumPhotowellModeCT)
ON_COMMAND(AlbumFolderModeCT::CopyToFolderCommand, OnCopyToFolder)
ON_COMMAND(AlbumFolderModeCT::MoveToFolderCommand, OnMoveToFolder)
ON_COMMAND(AlbumFolderModeCT::DropOnFolderCommand, OnDropOnFolder)
ON_COMMAND(ID_PHOTO_FIND_IN_FOLDERS, OnFindInFolders)
ON_UPDATE_COMMAND_UI(ID_PHOTO_FIND_IN_FOLDERS, OnUpdateFindInFolders)
END_MESSAGE_MAP()

AlbumFolderModeCT::AlbumFolderModeCT(FolderMode* mode) : AlbumPhotowellModeCT(mode), m_folderMode(mode) {}

FolderTreeCtrl* AlbumFolderModeCT::GetFolderTree() const
{
    MainFrame* frame = MainFrame::GetMainFrame();
    return frame != nullptr ? frame->GetDockFarm()->GetFolderTreeCtrl() : nullptr;
}

AlbumItemFolderTreeItem* AlbumFolderModeCT::GetPaneFolder() const
{
    FolderTreeCtrl* tree = GetFolderTree();
    FolderTreeCtrlItem* row = tree != nullptr ? tree->GetSelectedItem() : nullptr;
    return row != nullptr ? row->GetFolder() : nullptr;
}

namespace {

// The folder as the file commands take it: no white space, no trailing separator.
CString TargetPathOf(AlbumItemFolderTreeItem* folder)
{
    CString path = folder->GetPath();
    path.Trim();
    return RemoveTrailingBackslash(path);
}

} // namespace

void AlbumFolderModeCT::CopyItemsToFolder(const CPtrArray& items, AlbumItemFolderTreeItem* folder)
{
    if (items.IsEmpty() || folder == nullptr)
        return;
    // The action writes the items' pending changes into their files before it copies them.
    QueueAction(new CopyFileCmdExecuteAction(ActionState(ActionCopyToFolder), AlbumItemsOf(items), TargetPathOf(folder), FALSE),
                ActionCopyToFolder);
}

void AlbumFolderModeCT::MoveItemsToFolder(const CPtrArray& items, AlbumItemFolderTreeItem* folder)
{
    if (items.IsEmpty() || folder == nullptr)
        return;
    if (!IsPermanentDrive(folder->GetPath())) {
        ShowMessage(LoadResString(IDS_DESTINATION_MUST_BE_PERMANENT), IDS_PRODUCT_NAME, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QueueAction(new MoveFileCmdExecuteAction(ActionState(ActionMoveToFolder), AlbumItemsOf(items), TargetPathOf(folder), FALSE),
                ActionMoveToFolder);
}

void AlbumFolderModeCT::OnCopyToFolder()
{
    AlbumItemFolderTreeItem* folder = GetPaneFolder();
    CPtrArray items;
    if (folder != nullptr && GatherItems(ActionCopyToFolder, AskWholeAlbum, items))
        CopyItemsToFolder(items, folder);
}

void AlbumFolderModeCT::OnMoveToFolder()
{
    AlbumItemFolderTreeItem* folder = GetPaneFolder();
    CPtrArray items;
    if (folder != nullptr && GatherItems(ActionMoveToFolder, AskWholeAlbum, items))
        MoveItemsToFolder(items, folder);
}

void AlbumFolderModeCT::OnDropOnFolder()
{
    FolderTreeCtrl* tree = GetFolderTree();
    const FolderTreeOleDropInfo* drop = tree != nullptr ? tree->GetDropInfo() : nullptr;
    if (drop == nullptr)
        return;
    // A drop that would both copy and move does neither.
    const auto listOf = [](const std::vector<AlbumItem*>& items) {
        CPtrArray list;
        for (AlbumItem* item : items)
            list.Add(item);
        return list;
    };
    if (drop->GetMoveItems().empty())
        CopyItemsToFolder(listOf(drop->GetCopyItems()), drop->GetFolder());
    else if (drop->GetCopyItems().empty())
        MoveItemsToFolder(listOf(drop->GetMoveItems()), drop->GetFolder());
}

void AlbumFolderModeCT::OnFindInFolders()
{
    if (FolderTreeCtrl* tree = GetFolderTree())
        tree->RevealFoldersOfSelection();
}

void AlbumFolderModeCT::OnUpdateFindInFolders(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_folderMode != nullptr && m_folderMode->GetSelection().GetCount() > 0);
}

int AlbumFolderModeCT::OnHint(Hint* hint)
{
    if (!AlbumPhotowellModeCT::OnHint(hint))
        return 0;
    auto* rowHint = dynamic_cast<FolderTreeCtrlItemHint*>(hint);
    if (rowHint == nullptr || hint->GetHintId() != HintFolderTreeCtrlSelection || m_folderMode == nullptr ||
        GetActivePhotowellMode() != m_folderMode)
        return 1;
    FolderModeSection* section = nullptr;
    FolderTreeCtrlItem* row = rowHint->Get();
    AlbumItemFolderTreeItem* folder = row != nullptr ? row->GetFolder() : nullptr;
    if (folder == nullptr || !m_folderMode->FindSectionOfFolder(folder, section) || section->GetCount() == 0)
        return 1;
    // The section's first item in the view's order.
    PhotowellModeItem* first = m_folderMode->GetItem(section->GetFirstIndex());
    AlbumItem* albumItem = first != nullptr ? first->GetAlbumItem() : nullptr;
    if (albumItem == nullptr)
        return 1;
    Kernel::CPtr<CmdFolderModeEnsureBannerVisible> banner =
        new CmdFolderModeEnsureBannerVisible(m_folderMode, 107, FALSE, albumItem);
    banner->Do();
    Kernel::CPtr<CmdPhotowellModeItemEnsureVisible> item =
        new CmdPhotowellModeItemEnsureVisible(m_folderMode, 107, FALSE, albumItem);
    item->Do();
    return 1;
}
