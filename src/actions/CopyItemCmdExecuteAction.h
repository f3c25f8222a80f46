#pragma once
// CopyItemCmdExecuteAction: Cut and Copy: the items' files, holding their pending changes, go on
// the Clipboard, with the picture of the companion item beside them.
#include "outside/kernel/RefCount.h"
#include "src/actions/CmdExecuteAction.h"

class CopyItemCmdExecuteAction : public CmdExecuteAction {
    DECLARE_DYNAMIC(CopyItemCmdExecuteAction)

public:
    // The companion may be null.
    CopyItemCmdExecuteAction(const ActionState& state, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                             AlbumItem* companion);

    BOOL ExecuteCommand() override;

private:
    Kernel::CPtr<AlbumItem> m_companion;
};
