#include "src/actions/SyncPhotoAction.h"

#include "resources/ResourceIds.h"

SyncPhotoAction::SyncPhotoAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : Action(IDS_PREPARE_PHOTOS, TRUE, ActionState(ActionSyncPhotos), items)
{
}

DWORD SyncPhotoAction::GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted)
{
    DWORD needed = 0;
    flags = 0;
    GetBaseFlags(tempItem, needed, flags);
    // The copies are what a commit writes into the photos' own files.
    asCommitted = TRUE;
    return flags;
}
