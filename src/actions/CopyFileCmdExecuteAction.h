#pragma once
// CopyFileCmdExecuteAction: "Copy to Folder": the items' files, holding their pending changes,
// copied into a folder; the copy is not an undo step.
#include "src/actions/CmdExecuteAction.h"

class CopyFileCmdExecuteAction : public CmdExecuteAction {
    DECLARE_DYNAMIC(CopyFileCmdExecuteAction)

public:
    CopyFileCmdExecuteAction(const ActionState& state, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                             const CString& folder, int option);

    BOOL ExecuteCommand() override;
    const CString& GetFolder() const { return m_folder; }

protected:
    CString m_folder;
    int m_option;
};
