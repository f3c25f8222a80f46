/*
 * Keeps a dialog's window placement under the user's registry root as the raw bytes of a
 * WINDOWPLACEMENT, in a value named by a string resource, so saving and restoring must be given
 * the same nameId.
 */
#include "src/dialogs/DialogPlacement.h"

#include <cstring>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/WindowPlacement.h"

namespace {

OCRegistry* UserRegistry()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
}

} // namespace

void RestoreDialogPlacement(CWnd& dialog, UINT nameId)
{
    OCRegistry* registry = UserRegistry();
    std::vector<BYTE> value;
    // A shorter value would make the copy below read past its end; on a missing value or any other
    // length the dialog keeps the placement it already has.
    if (!registry || !registry->Get(nullptr, LoadResString(nameId), value) || value.size() != sizeof(WINDOWPLACEMENT))
        return;
    WINDOWPLACEMENT placement;
    std::memcpy(&placement, value.data(), sizeof(placement));
    placement.length = sizeof(placement);
    ::SetWindowPlacement(dialog.GetSafeHwnd(), &placement);
}

void SaveDialogPlacement(CWnd& dialog, UINT nameId)
{
    WINDOWPLACEMENT placement;
    OCRegistry* registry = UserRegistry();
    if (!registry || !::GetWindowPlacement(dialog.GetSafeHwnd(), &placement))
        return;
    if (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE)
        placement.showCmd = SW_SHOWMAXIMIZED;
    registry->Set(nullptr, LoadResString(nameId), reinterpret_cast<const BYTE*>(&placement), sizeof(placement));
}
