#include "src/actions/VistapanExecuteAction.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/QPXRequestServer.h"
#include "src/base/AppHelpers.h"
#include "src/items/AlbumItem.h"

VistapanExecuteAction::VistapanExecuteAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : CommittedFilesAction(ActionState(ActionPanorama), items)
{
}

BOOL VistapanExecuteAction::Output()
{
    if (IsCancelled())
        return FALSE;
    CPtrArray prepared;
    CollectPreparedItems(prepared);
    CStringArray paths;
    std::vector<O2DLtGeneral> transforms;
    for (INT_PTR i = 0; i < prepared.GetSize(); ++i) {
        const AlbumItem* item = static_cast<const AlbumItem*>(prepared[i]);
        paths.Add(item->GetStatus()->GetFileName(TRUE));
        transforms.push_back(item->GetDisplayTransform());
    }
    QPXRequestServer* server = QPXRequestServer::GetInstance();
    if ((!server || !server->SendRequest(paths, transforms)) && server && server->IsPanoramaInstalled())
        ShowUnsupportedWarning();
    return TRUE;
}

void VistapanExecuteAction::ShowUnsupportedWarning()
{
    AfxMessageBox(LoadResString(IDS_PANORAMA_UNSUPPORTED), MB_OK | MB_ICONWARNING);
}
