#include "src/commands/ProjectItemTags.h"

#include "outside/kernel/RefCount.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/items/Collection.h"
#include "src/items/ItemTags.h"
#include "src/tags/CmdItemTag.h"

void AddMemberTagsToNewProject(CmdSession& session, Collection* project, TakenOverTags& taken,
                               const CPtrArray& members)
{
    CPtrArray tags;
    GetDistinctTagsOfItems(members, tags);
    if (tags.GetSize() == 0)
        return;
    taken.SetFromTags(tags);
    CPtrArray list;
    list.Add(project);
    Kernel::CPtr<Cmd> attach(new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, list, tags, FALSE, FALSE));
    session.Add(attach, TRUE);
}

void AddMemberTagsToUpdatedProject(CmdSession& session, Collection* project, TakenOverTags& taken,
                                   const CPtrArray& members)
{
    CPtrArray current;
    project->GetTags(current);
    if (!TagsMatchGuids(current, taken.Get()))
        return;
    CPtrArray tags;
    GetDistinctTagsOfItems(members, tags);
    taken.SetFromTags(tags);
    CPtrArray list;
    list.Add(project);
    Kernel::CPtr<Cmd> detach(new CmdItemTagDetach(IDS_ITEM_TAG_ATTACH, TRUE, list, current, FALSE));
    Kernel::CPtr<Cmd> attach(new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, list, tags, FALSE, FALSE));
    session.Add(detach, TRUE);
    session.Add(attach, TRUE);
}
