#include "src/controls/HandCursor.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {
constexpr UINT HandCursorId = 154;
}

HCURSOR LoadHandCursor()
{
    if (HCURSOR hand = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(HandCursorId)))
        return hand;
    return ::LoadCursor(nullptr, IDC_HAND);
}
