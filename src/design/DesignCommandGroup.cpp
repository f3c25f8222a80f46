#include "src/design/DesignCommandGroup.h"

#include "outside/common/ResString.h"
#include "resources/ResourceIds.h"

namespace {

DesignCommandGroupsFinder g_finder = nullptr;

} // namespace

void SetDesignCommandGroupsFinder(DesignCommandGroupsFinder finder)
{
    g_finder = finder;
}

OUICmdGrpMgr* FindDesignCommandGroups()
{
    return g_finder != nullptr ? g_finder() : nullptr;
}

BOOL JoinDesignWizardGroup(OUIBroadcast* broadcast)
{
    OUICmdGrpMgr* groups = FindDesignCommandGroups();
    if (groups == nullptr || broadcast == nullptr)
        return FALSE;
    return groups->AddBroadcast(LoadResString(IDS_XML_DESIGN_WIZARD_COMMAND_GROUP), broadcast, 1);
}
