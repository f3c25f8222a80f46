/*
 * Reports, after the action's own step, the photos whose pending changes did not reach their
 * files.
 */
#include "src/actions/SyncPhotoAction.h"

#include "src/actions/PreparedTempItem.h"
#include "src/archive/MetaDataSyncNotify.h"
#include "src/items/AlbumItem.h"

SyncPhotoAction::SyncPhotoAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : CommittedFilesAction(ActionState(ActionSyncPhotos), items)
{
}

BOOL SyncPhotoAction::Output()
{
    // The preparation leaves a photo it cannot decode or turn, a damaged one among them, without a word.
    if (m_step == StepDo)
        MetaDataSyncNotify::ReportUnwritten(GetUnwrittenFiles());
    return TRUE;
}

CStringArray SyncPhotoAction::GetUnwrittenFiles() const
{
    CStringArray files;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        AlbumItem* item = m_items[i];
        DWORD requested = 0, applicable = 0, required = 0;
        // Items without required changes had nothing to write and are no failure.
        if (!GetItemFlags(item, requested, applicable, required) || required == 0)
            continue;
        PreparedTempItem* tempItem = GetPreparedTempItem(item);
        // A photo counts as written only when its temporary item exists, was prepared and has
        // replaced the original; failing one of these puts it on the list.
        if (tempItem == nullptr || !tempItem->IsPrepared() || !tempItem->HasReplacedOriginal())
            files.Add(item->GetStatus()->GetFileName(FALSE));
    }
    return files;
}
