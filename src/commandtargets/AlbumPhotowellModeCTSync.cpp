// The photowell's Sync Photos: the chosen photos that differ from their files are listed, and
// the marked ones get their pending orientation and metadata written by the sync action.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/actions/SyncPhotoAction.h"
#include "src/base/AppHelpers.h"
#include "src/dialogs/SyncPhotoDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/ASyncExecute.h"
#include "src/views/photowell/PhotowellMode.h"

void AlbumPhotowellModeCT::OnSyncPhotos()
{
    if (SyncPhotos(TRUE) == 0)
        SyncPhotos(FALSE);
}

int AlbumPhotowellModeCT::SyncPhotos(BOOL ask)
{
    CPtrArray items;
    if (ask) {
        if (!GatherItems(ActionSyncPhotos, AskWholeAlbum, items))
            return 1;
    } else if (g_pAlbumDoc != nullptr) {
        AlbumItem** all = g_pAlbumDoc->GetItemData();
        for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
            items.Add(all[i]);
    }
    if (items.IsEmpty())
        return 1;
    SyncPhotoDlg dialog(items, MainFrame::GetMainFrame());
    if (dialog.DoModal() != IDOK) {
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
    ASyncExecute* queue = MainFrame::GetAppSeam().GetAsyncQueue();
    if (marked.IsEmpty() || queue == nullptr)
        return 1;
    CTypedPtrArray<CPtrArray, AlbumItem*> chosen;
    for (INT_PTR i = 0; i < marked.GetSize(); ++i)
        chosen.Add(static_cast<AlbumItem*>(marked[i]));
    auto* action = new SyncPhotoAction(chosen);
    // The queue owns the request and holds its own reference on the action.
    new ExecuteRequest(queue, action, ActionSyncPhotos);
    return 1;
}
