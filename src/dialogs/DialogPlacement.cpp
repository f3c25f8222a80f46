#include "src/dialogs/DialogPlacement.h"

#include <cstring>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "platform/uihost/host/WindowPlacement.h"

namespace {

OCRegistry* UserRegistry()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
}

} // namespace

void RestoreDialogPlacement(CWnd* dialog, const CString& valueName)
{
    OCRegistry* registry = UserRegistry();
    std::vector<BYTE> value;
    if (dialog == nullptr || dialog->m_hWnd == nullptr || !registry || !registry->Get(nullptr, valueName, value) ||
        value.size() != sizeof(WINDOWPLACEMENT))
        return;
    WINDOWPLACEMENT placement;
    std::memcpy(&placement, value.data(), sizeof(placement));
    placement.length = sizeof(placement);
    ::SetWindowPlacement(dialog->m_hWnd, &placement);
}

void SaveDialogPlacement(CWnd* dialog, const CString& valueName)
{
    WINDOWPLACEMENT placement;
    OCRegistry* registry = UserRegistry();
    if (dialog == nullptr || dialog->m_hWnd == nullptr || !registry || !::GetWindowPlacement(dialog->m_hWnd, &placement))
        return;
    if (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE)
        placement.showCmd = SW_SHOWMAXIMIZED;
    registry->Set(nullptr, valueName, reinterpret_cast<const BYTE*>(&placement), sizeof(placement));
}
