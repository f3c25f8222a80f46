#include "src/views/ContextModeHost.h"

namespace {
ContextModeHost* g_contextModeHost = nullptr;
} // namespace

ContextModeHost* GetContextModeHost()
{
    return g_contextModeHost;
}

void SetContextModeHost(ContextModeHost* host)
{
    g_contextModeHost = host;
}
