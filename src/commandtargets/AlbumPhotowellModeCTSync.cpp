// The photowell's Sync Photos: the chosen photos that differ from their files are listed, and
// the marked ones get their pending orientation and metadata written by the sync action; the
// user is told of those whose files cannot be written. And
// Find in Tags, which opens the Tags pane on the tags of the chosen photos.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionQualification.h"
#include "src/actions/ActionState.h"
#include "src/actions/SyncPhotoAction.h"
#include "src/archive/MetaDataSyncNotify.h"
#include "src/base/AppHelpers.h"
#include "src/dialogs/SyncPhotoDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/dock/LVDockFarm.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/views/photowell/PhotowellMode.h"

void AlbumPhotowellModeCT::OnSyncPhotos()
{
    if (SyncPhotos(TRUE) == 0)
        SyncPhotos(FALSE);
}

int AlbumPhotowellModeCT::SyncPhotos(BOOL ask)
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (ask ? !GatherItems(ActionSyncPhotos, AskWholeAlbum, items, &linkPaths)
            : !GatherAlbumItems(ActionSyncPhotos, items, &linkPaths))
        return 1;
    return RunSyncDialog(items, ask, linkPaths.GetPtr());
}

int AlbumPhotowellModeCT::RunSyncDialog(const CPtrArray& items, BOOL ask, Cmd* linkPaths)
{
    SyncPhotoDlg dialog(items, MainFrame::GetMainFrame());
    if (dialog.DoModal() != IDOK) {
        UndoLinkPaths(linkPaths);
        CPtrArray listed;
        if (dialog.GetItems(listed, FALSE) > 0)
            return 1;
        const int selected = m_photowellMode->GetSelection().GetCount();
        if (!ask || selected == 0 || selected >= m_photowellMode->GetItemCount()) {
            ShowMessage(LoadResString(IDS_ALREADY_SYNCHRONIZED), IDS_PRODUCT_NAME, MB_OK | MB_ICONINFORMATION);
            return 1;
        }
        return ShowMessage(LoadResString(IDS_SYNC_ENTIRE_ALBUM), IDS_PRODUCT_NAME, MB_YESNO | MB_ICONQUESTION) == IDYES
            ? 0 : 1;
    }
    CPtrArray marked;
    dialog.GetItems(marked, TRUE);
    if (marked.IsEmpty()) {
        UndoLinkPaths(linkPaths);
        return 1;
    }
    // A read-only file is listed, so the user sees it is out of step, but cannot be written.
    CTypedPtrArray<CPtrArray, AlbumItem*> chosen;
    CStringArray unwritable;
    for (INT_PTR i = 0; i < marked.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(marked[i]);
        const CString path = item->GetStatus() != nullptr ? item->GetStatus()->GetFileName(FALSE) : CString();
        if (PassesFileCheck(ActionFileRequirement::MustExist | ActionFileRequirement::MustBeWritable, path))
            chosen.Add(item);
        else
            unwritable.Add(path);
    }
    MetaDataSyncNotify::ReportUnwritten(unwritable);
    if (chosen.IsEmpty()) {
        UndoLinkPaths(linkPaths);
        return 1;
    }
    QueueAction(new SyncPhotoAction(chosen), ActionSyncPhotos, linkPaths);
    return 1;
}

void AlbumPhotowellModeCT::OnFindInTags()
{
    MainFrame* frame = MainFrame::GetMainFrame();
    if (AlbumItemTagCtrl* tags = frame != nullptr ? frame->GetDockFarm()->GetTagCtrl() : nullptr)
        tags->RevealTagsOfSelection();
}

void AlbumPhotowellModeCT::OnUpdateFindInTags(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_photowellMode != nullptr && m_photowellMode->GetSelection().GetCount() > 0);
}
