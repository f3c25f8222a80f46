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

BOOL JoinDesignWizardGroup(OUIBroadcast* broadcast)
{
    OUICmdGrpMgr* groups = g_finder != nullptr ? g_finder() : nullptr;
    if (groups == nullptr || broadcast == nullptr)
        return FALSE;
    return groups->AddBroadcast(LoadResString(IDS_XML_DESIGN_WIZARD_COMMAND_GROUP), broadcast, 1);
}
