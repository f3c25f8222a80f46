#pragma once
// SyncPhotoAction: writes the chosen photos' pending orientation and metadata into their own
// files through the preparation's commit; it has no output of its own.
#include "src/actions/CommittedFilesAction.h"

class SyncPhotoAction : public CommittedFilesAction {
public:
    explicit SyncPhotoAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items);

    BOOL Output() override { return TRUE; }
};
