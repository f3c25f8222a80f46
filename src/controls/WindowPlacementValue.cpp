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

bool ReadPlacement(const CString& valueName, WINDOWPLACEMENT& placement)
{
    OCRegistry* registry = UserRegistry();
    std::vector<BYTE> value;
    if (!registry || !registry->Get(nullptr, valueName, value) || value.size() != sizeof(WINDOWPLACEMENT))
        return false;
    std::memcpy(&placement, value.data(), sizeof(placement));
    placement.length = sizeof(placement);
    return true;
}

} // namespace

BOOL RestoreWindowPlacementValue(HWND window, const CString& valueName)
{
    WINDOWPLACEMENT placement;
    return ReadPlacement(valueName, placement) ? ::SetWindowPlacement(window, &placement) : FALSE;
}

BOOL RestoreWindowPlacementHidden(HWND window, const CString& valueName, BOOL& maximised)
{
    WINDOWPLACEMENT placement;
    maximised = FALSE;
    if (!ReadPlacement(valueName, placement))
        return FALSE;
    maximised = placement.showCmd == SW_SHOWMAXIMIZED ? TRUE : FALSE;
    placement.showCmd = SW_HIDE;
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
