#pragma once
// The design wizard's command group (string 807) among the main frame's command groups: the
// wizard, its panels, its galleries and the flyout join it, so that their buttons' commands reach
// the wizard's command target. The program installs the finder at start-up, since the frame
// lives above the design; every design window finds the groups through it.
#include "outside/ui/CmdGrpMgr.h"

using DesignCommandGroupsFinder = OUICmdGrpMgr* (*)();
void SetDesignCommandGroupsFinder(DesignCommandGroupsFinder finder);
// The main frame's command groups; null without a finder or a main frame.
OUICmdGrpMgr* FindDesignCommandGroups();

// FALSE when there are no command groups (no main frame). A broadcast leaves its groups itself
// when it is destroyed.
BOOL JoinDesignWizardGroup(OUIBroadcast* broadcast);
