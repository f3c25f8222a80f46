#pragma once
// VistapanExecuteAction: hands the chosen photos, their pending changes written into their own
// files, with their display transforms to the outside panorama program, whose finished panorama
// comes back through the application's QPXRequestServer.
#include "src/actions/CommittedFilesAction.h"

class VistapanExecuteAction : public CommittedFilesAction {
public:
    explicit VistapanExecuteAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items);

    BOOL Output() override;

protected:
    // The warning that the installed panorama program cannot take requests.
    virtual void ShowUnsupportedWarning();
};
