#pragma once
// MoveFileCmdExecuteAction: "Move to Folder": the items' files, holding their pending changes,
// moved into a folder as one undo step ("Copy Files").
#include "src/actions/CopyFileCmdExecuteAction.h"

class MoveFileCmdExecuteAction : public CopyFileCmdExecuteAction {
    DECLARE_DYNAMIC(MoveFileCmdExecuteAction)

public:
    using CopyFileCmdExecuteAction::CopyFileCmdExecuteAction;

    BOOL ExecuteCommand() override;
};
