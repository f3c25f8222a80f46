#include "src/controls/WindowPlacementValue.h"

#include "outside/common/AppRegistry.h"
#include "platform/uihost/host/WindowPlacement.h"

#include <cstring>
#include <vector>

namespace {

OCRegistry* UserRegistry()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
}

} // namespace

BOOL RestoreWindowPlacementValue(HWND window, const CString& valueName)
{
    OCRegistry* registry = UserRegistry();
    std::vector<BYTE> value;
    if (!registry || !registry->Get(nullptr, valueName, value) || value.size() != sizeof(WINDOWPLACEMENT))
        return FALSE;
    WINDOWPLACEMENT placement;
    std::memcpy(&placement, value.data(), sizeof(placement));
    placement.length = sizeof(placement);
    return ::SetWindowPlacement(window, &placement);
}

BOOL SaveWindowPlacementValue(HWND window, const CString& valueName)
{
    WINDOWPLACEMENT placement;
    OCRegistry* registry = UserRegistry();
    if (!registry || !::GetWindowPlacement(window, &placement))
        return FALSE;
    if (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE)
        placement.showCmd = SW_SHOWMAXIMIZED;
    return registry->Set(nullptr, valueName, reinterpret_cast<const BYTE*>(&placement), sizeof(placement)) ? TRUE
                                                                                                          : FALSE;
}
