#pragma once
// ShellExecuteAction: "Open": after the pending changes were written into the items' own files,
// each file is handed to the desktop's opener for its type, in the items' order.
#include "src/actions/CommittedFilesAction.h"

class ShellExecuteAction : public CommittedFilesAction {
    DECLARE_DYNAMIC(ShellExecuteAction)

public:
    ShellExecuteAction(const ActionState& state, const CTypedPtrArray<CPtrArray, AlbumItem*>& items);

    BOOL Output() override;
    // One file to its program; the answer is not examined.
    virtual void OpenFile(const CString& path);
    // Every file at once, after each was given to OpenFile.
    virtual void OpenFiles(const CStringArray& paths) { (void)paths; }
};
