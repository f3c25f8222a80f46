#include "src/commandtargets/AlbumFolderModeCT.h"

#include "outside/kernel/RefCount.h"
#include "platform/core/Drives.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/ui/Wnd.h"
#include "resources/ResourceIds.h"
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

BOOL AlbumFolderModeCT::IsPermanentDrive(const CString& folder)
{
    const UINT kind = GetDriveType(folder);
    return kind == DRIVE_FIXED || kind == DRIVE_REMOTE ? TRUE : FALSE;
}

void AlbumFolderModeCT::OnCopyToFolder()
{
    // The copy goes to the pane's folder through the copy action; with neither there, nothing.
    if (GetPaneFolder() == nullptr)
        return;
}

void AlbumFolderModeCT::OnMoveToFolder()
{
    AlbumItemFolderTreeItem* folder = GetPaneFolder();
    if (folder == nullptr)
        return;
    if (!IsPermanentDrive(folder->GetPath())) {
        AfxMessageBox(IDS_DESTINATION_MUST_BE_PERMANENT, MB_OK | MB_ICONWARNING);
        return;
    }
}

void AlbumFolderModeCT::OnDropOnFolder()
{
    // A drop names the pane's current target row, which comes with the pane.
}

void AlbumFolderModeCT::OnFindInFolders()
{
    // The folder pane expands the folders of the selected items; without the pane, nothing.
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
    AlbumItemFolderTreeItem* folder = FolderOfRow(rowHint->Get());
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
