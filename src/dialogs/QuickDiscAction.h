#pragma once
// QuickDiscAction: "Photo Disc": once the pending changes are in the items' own files, the
// files are written to a disc by the one-step photo disc project.
#include "src/actions/CommittedFilesAction.h"

class QuickPhotoDiscProject;

class QuickDiscAction : public CommittedFilesAction {
    DECLARE_DYNAMIC(QuickDiscAction)

public:
    explicit QuickDiscAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items);

    // The project's answer: TRUE when the disc was written.
    BOOL Output() override;

protected:
    // The project that writes the disc.
    virtual BOOL WriteDisc(const CPtrArray& items);
};
