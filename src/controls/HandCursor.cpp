/*
 * Loads a shared cursor from either source, so the caller must not destroy the handle.
 */
#include "src/controls/HandCursor.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"

namespace {
}

HCURSOR LoadHandCursor()
{
    if (HCURSOR hand = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_HAND)))
        return hand;
    return ::LoadCursor(nullptr, IDC_HAND);
}
