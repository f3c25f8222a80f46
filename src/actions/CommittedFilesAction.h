#pragma once
// CommittedFilesAction: an action whose output works on the items' own files: each copy gets
// exactly the changes a commit writes back, so that after the commit the files hold every
// pending change; its hooks change nothing and it never runs a second time.
#include "src/actions/Action.h"

class CommittedFilesAction : public PlainAction {
    DECLARE_DYNAMIC(CommittedFilesAction)

public:
    CommittedFilesAction(const ActionState& state, const CTypedPtrArray<CPtrArray, AlbumItem*>& items);

    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override;

protected:
    // The prepared items' own files, in the action's order.
    void GetPreparedFiles(CPtrArray& items, CStringArray& paths) const;
};
