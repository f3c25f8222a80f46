#include "src/actions/SyncPhotoAction.h"

SyncPhotoAction::SyncPhotoAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : CommittedFilesAction(ActionState(ActionSyncPhotos), items)
{
}
