#pragma once
// ArchiveAction: "Backup": once the pending changes are in the items' own files, the Archive
// dialog backs them up.
#include "src/actions/CommittedFilesAction.h"

class ArchiveAction : public CommittedFilesAction {
    DECLARE_DYNAMIC(ArchiveAction)

public:
    explicit ArchiveAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items);

    // TRUE when the dialog ended with OK.
    BOOL Output() override;

protected:
    virtual INT_PTR RunArchiveDialog(const CPtrArray& items);
};
