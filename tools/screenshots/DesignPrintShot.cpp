/*
 * Makes a photo album design from the fixture JPEGs, places photos on its active page and opens
 * the print sheet over it, then saves the sheet once its first preview has been rendered. The
 * wizard stays open behind the sheet until the picture is taken.
 */
#include "tools/screenshots/DesignPrintShot.h"

#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/base/NewGuid.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/print/DesignViewPrinting.h"
#include "src/design/print/XmlDesignPrintDlg.h"
#include "src/design/print/XmlDesignPrintInfo.h"
#include "src/design/print/XmlDesignPrintItem.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/output/PrintDlgPages.h"
#include "tools/screenshots/AlbumViewShot.h"
#include "tools/screenshots/DialogShot.h"

#include <chrono>
#include <memory>
#include <vector>

namespace {

// The theme a new design starts with, as "Choose Theme"'s OK on its first theme gives.
INT_PTR DefaultTheme(CString& themeName)
{
    themeName.Empty();
    return IDOK;
}

} // namespace

int SaveDesignPrint(const std::filesystem::path& folder)
{
    std::unique_ptr<LumivaultDoc> album;
    // Made only when there is no album document yet; it is then deleted on return. A document that
    // already exists is not owned here.
    if (g_pAlbumDoc == nullptr)
        album = std::make_unique<LumivaultDoc>();
    DesignViewPrinting::Install();
    std::vector<Kernel::CPtr<AlbumItem>> photos;
    CPtrArray chosen;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives no photos instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(FixturePhotoFolder(), error)) {
        if (entry.path().extension() != ".jpg")
            continue;
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        if (item->SetFile(CString::FromUtf8(entry.path().string())) != AlbumItem::SetFileDone)
            continue;
        // The ID is what the photo command below places on the page, so each item needs its own.
        item->SetID(NewGuid());
        photos.push_back(item);
        chosen.Add(item.GetPtr());
    }
    XmlDesignWizard::SetThemeChooser(&DefaultTheme);
    XmlDesignWizard wizard(u"Photo Album", DesignKindPhotoAlbum, chosen, chosen, chosen);
    const bool created = wizard.Prepare() && wizard.Create(XmlDesignWizard::IDD, nullptr);
    // The chooser is a static setting that outlasts this wizard, so it is cleared before the early
    // return as well.
    XmlDesignWizard::SetThemeChooser(nullptr);
    if (!created)
        return 1;
    XmlDesignWizardPage* page = wizard.GetActivePage();
    const XmlDesignLayout* layout = page != nullptr ? page->GetLayoutObject() : nullptr;
    // Ends with whichever runs out first: two placeholders and eight photos give two commands.
    // Without a layout nothing is placed.
    for (int i = 0; layout != nullptr && i < layout->CountPlaceholders() && i < static_cast<int>(photos.size()); ++i)
        RunWizardCommand(new CmdXmlDesignWizardSetPhotoPath(IDS_SET_PHOTO, TRUE, page, i, photos[i]->GetID()));
    Kernel::CPtr<XmlDesignPrintInfo> job(new XmlDesignPrintInfo);
    job->ResetToDefaults();
    PrintDlgGeneral general(job, IDD_PRINT_DESIGN_GENERAL, IDS_GENERAL, FALSE);
    XmlDesignPrintDlg sheet(DesignKindPhotoAlbum, job, 0);
    job->SetPrintSheet(&sheet);
    sheet.AddPage(&general);
    int failures = 1;
    if (sheet.Create(nullptr)) {
        // The preview of page 1 comes from the job's renderer thread.
        PumpUntil(
            [&] {
                XmlDesignPrintItem* first = job->GetDesignItemAt(0);
                return first != nullptr && first->GetPreviewBitmap();
            },
            std::chrono::milliseconds(10000));
        // The condition is never true, so this just pumps messages for half a second, time for the
        // finished preview to be painted.
        PumpUntil([] { return false; }, std::chrono::milliseconds(500));
        failures = SaveDialogShot(sheet, folder, "design-print.png") ? 0 : 1;
    }
    // The sheet is destroyed before the job, as it was declared later, so the job must let go of
    // its address first.
    job->SetPrintSheet(nullptr);
    wizard.DestroyWindow();
    return failures;
}
