/*
 * Gathers the active view's items for choosing a tag icon and hands them over together with a
 * command for their changed paths. The scope filters the items by the action, the user may be
 * warned about the refused ones, and only then are the results filled in.
 */
#include "src/commandtargets/TagIconAlbumItems.h"

#include "src/actions/ActionState.h"
#include "src/actions/ActionStateItems.h"
#include "src/commandtargets/AlbumPhotowellModeCT.h"
#include "src/commandtargets/CommandScope.h"
#include "src/commandtargets/PhotowellScopeSource.h"
#include "src/document/Cmd.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"

BOOL TagIconAlbumItems::Collect(CPtrArray& items, Cmd*& linkPaths)
{
    // Both results are emptied first, so a FALSE return leaves no items and a null command.
    items.RemoveAll();
    linkPaths = nullptr;
    PhotowellMode* mode = GetActivePhotowellMode();
    if (mode == nullptr)
        return FALSE;
    // The view's own target when it has one: its scope and its questions are the view's.
    AlbumPhotowellModeCT* target = nullptr;
    for (INT_PTR i = 0; target == nullptr && i < mode->GetCommandTargets().GetSize(); ++i)
        target = dynamic_cast<AlbumPhotowellModeCT*>(mode->GetCommandTargets()[i]);
    PhotowellScopeSource source(mode);
    CommandScope ownScope(source, AlbumScopeContext());
    // A reference, not a copy: the view's own scope is used in place, and ownScope only stands in
    // when no target was found.
    CommandScope& scope = target != nullptr ? target->GetScope() : ownScope;
    ActionStateItems gathered;
    scope.CollectActionItems(ActionState(ActionTagIconFromItem), gathered);
    const BOOL confirmed = target != nullptr ? target->WarnUnavailableItems(gathered.GetCount(), gathered.GetRefused())
                                             : scope.WarnUnavailableItems(gathered.GetCount(), gathered.GetRefused());
    if (!confirmed || gathered.GetCount() == 0)
        return FALSE;
    // Committed only after the warning was accepted and at least one item remains.
    linkPaths = gathered.CommitPathChanges();
    items.Copy(gathered.GetItems());
    return TRUE;
}

void InstallTagIconAlbumItems()
{
    static TagIconAlbumItems collector;
    SetTagIconAlbumCollector(&collector);
}
