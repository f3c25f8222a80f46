#pragma once
// The tags a project item takes over from its members, as the undo step that creates or updates
// the project carries them.
#include "platform/core/Collections.h"

class CmdSession;
class Collection;
class TakenOverTags;

// A new project: its members' distinct tags, recorded as taken over and attached to it; nothing
// when the members carry none.
void AddMemberTagsToNewProject(CmdSession& session, Collection* project, TakenOverTags& taken,
                               const CPtrArray& members);
// An updated project: while its tags are still the ones it took over, they follow the new members
// (the old ones detached, the new ones attached); tags the user changed by hand stay.
void AddMemberTagsToUpdatedProject(CmdSession& session, Collection* project, TakenOverTags& taken,
                                   const CPtrArray& members);
