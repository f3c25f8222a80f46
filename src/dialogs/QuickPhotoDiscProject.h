#pragma once
// QuickPhotoDiscProject: "Photo Disc" in one step: the items' files laid out in one dated folder
// (each name once in it, or, when names repeat, numbered sub-folders by occurrence) and written
// by the write-to-disc wizard.
#include "outside/burn/DataStore.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"

class CWnd;

namespace OrvelBurnAS {
class CPropSheetWriteToDisc;
}

class QuickPhotoDiscProject {
public:
    virtual ~QuickPhotoDiscProject() = default;

    // TRUE when the wizard wrote the disc. The items are AlbumItem pointers; the frame is not
    // used (the wizard has no owner).
    virtual BOOL Write(CWnd* parentFrame, const CPtrArray& items);

    // The disc's folder: the product name, a blank and today's long date, as one path
    // component, ending in "/".
    static CString FolderName();
    // The items' files (their link when they have one) mapped under the folder.
    static void Layout(const CPtrArray& items, const CString& folder, OrvelBurnAS::CDataStore& store);

protected:
    // Shows the wizard, which writes the disc.
    virtual void RunWizard(OrvelBurnAS::CPropSheetWriteToDisc& wizard);
};
