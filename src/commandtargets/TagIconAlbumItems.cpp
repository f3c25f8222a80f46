#include "src/commandtargets/TagIconAlbumItems.h"

#include "src/actions/ActionState.h"
#include "src/actions/ActionStateItems.h"
#include "src/commandtargets/AlbumPhotowellModeCT.h"
#include "src/commandtargets/CommandScope.h"
#include "src/commandtargets/PhotowellScopeSource.h"
#include "src/document/Cmd.h"
#include "src/views/AlbumViews.h"

BOOL TagIconAlbumItems::Collect(CPtrArray& items, Cmd*& linkPaths)
{
    items.RemoveAll();
    linkPaths = nullptr;
    PhotowellMode* mode = GetActivePhotowellMode();
    if (mode == nullptr)
        return FALSE;
    PhotowellScopeSource source(mode);
    CommandScope scope(source, AlbumScopeContext());
    ActionStateItems gathered;
    scope.CollectActionItems(ActionState(ActionTagIconFromItem), gathered);
    if (!scope.WarnUnavailableItems(gathered.GetCount(), gathered.GetRefused()) || gathered.GetCount() == 0)
        return FALSE;
    linkPaths = gathered.CommitPathChanges();
    items.Copy(gathered.GetItems());
    return TRUE;
}

void InstallTagIconAlbumItems()
{
    static TagIconAlbumItems collector;
    SetTagIconAlbumCollector(&collector);
}
