/*
 * Keeps the installed host as a bare pointer it does not own; setting null uninstalls it.
 */
#include "src/views/PropertiesBarHost.h"

namespace {
PropertiesBarHost* g_propertiesBarHost = nullptr;
} // namespace

PropertiesBarHost* GetPropertiesBarHost()
{
    return g_propertiesBarHost;
}

void SetPropertiesBarHost(PropertiesBarHost* host)
{
    g_propertiesBarHost = host;
}
