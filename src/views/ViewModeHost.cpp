/*
 * Casts the running application to the host interface on each call.
 */
#include "src/views/ViewModeHost.h"

#include "platform/ui/WinApp.h"

ViewModeHost* GetViewModeHost()
{
    return dynamic_cast<ViewModeHost*>(AfxGetApp());
}
