#pragma once
// SyncPhotoAction: writes the chosen photos' pending orientation and metadata into their own
// files through the preparation's commit; its output tells the user which files it could not write.
#include "src/actions/CommittedFilesAction.h"

class SyncPhotoAction : public CommittedFilesAction {
public:
    explicit SyncPhotoAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items);

    BOOL Output() override;
    // The files of the items that had changes to write and still lack them.
    CStringArray GetUnwrittenFiles() const;
};
