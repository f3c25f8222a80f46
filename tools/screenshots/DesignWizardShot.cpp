/*
 * Runs the design wizard twice over the same fixture photos, as a calendar and as a photo album,
 * and saves each window. The answers a user would give in dialogs come from two functions set on
 * the wizard class for the duration of the runs. SaveOne does the work for both kinds: it creates
 * the wizard, places the photos, asks for a render, fills the page list, waits and saves. The
 * caller's photo vector keeps the items alive throughout.
 */
#include "tools/screenshots/DesignWizardShot.h"

#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/base/NewGuid.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/design/wizard/XmlDesignWizardWnd.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "tools/screenshots/AlbumViewShot.h"
#include "tools/screenshots/DialogShot.h"

#include <chrono>
#include <memory>
#include <vector>

namespace {

// The theme the new design starts with, as "Choose Theme"'s OK on its first theme gives.
INT_PTR DefaultTheme(CString& themeName)
{
    themeName.Empty();
    return IDOK;
}

INT_PTR Months2010(COleDateTime& start, COleDateTime& end)
{
    // Both ends are given as the first day of a month, here January and December.
    start = COleDateTime(2010, 1, 1, 0, 0, 0);
    end = COleDateTime(2010, 12, 1, 0, 0, 0);
    return IDOK;
}

int SaveOne(int kind, const CString& title, const std::vector<Kernel::CPtr<AlbumItem>>& photos,
            const std::filesystem::path& folder, const char* name)
{
    // Only bare pointers go in here; the references stay with the caller's vector.
    CPtrArray chosen;
    for (const auto& photo : photos)
        chosen.Add(photo.GetPtr());
    XmlDesignWizard wizard(title, kind, chosen, chosen, chosen);
    if (!wizard.Prepare() || !wizard.Create(XmlDesignWizard::IDD, nullptr))
        return 1;
    wizard.SetWindowPos(nullptr, 0, 0, 1100, 780, SWP_NOZORDER | SWP_NOACTIVATE);
    XmlDesignWizardPage* page = wizard.GetActivePage();
    const XmlDesignLayout* layout = page != nullptr ? page->GetLayoutObject() : nullptr;
    // Stops at the last placeholder or the last photo, whichever comes first, and does nothing
    // when the page has no layout.
    for (int i = 0; layout != nullptr && i < layout->CountPlaceholders() && i < static_cast<int>(photos.size()); ++i)
        RunWizardCommand(new CmdXmlDesignWizardSetPhotoPath(IDS_SET_PHOTO, TRUE, page, i, photos[i]->GetID()));
    // Without the program's frame no design hint reaches the canvas: it renders here, the
    // photos read at once.
    XmlDesignWizardWnd* canvas = wizard.GetWizardCanvas();
    // Has to come before the request, so that this render already reads its photos directly.
    canvas->SetAsyncPhotoLoading(0);
    canvas->RequestRender(0);
    // The page list fills on the wizard's ready hint in the program; here by hand.
    if (XmlDesignSwatch* pages = wizard.GetPageGallery()) {
        pages->SyncWithPages();
        pages->SelectCell(0);
    }
    // Goes on as soon as a page has been rendered, or after five seconds without one; the picture
    // is taken in both cases.
    PumpUntil([canvas] { return canvas->GetRenderedPage() != nullptr; }, std::chrono::milliseconds(5000));
    // A condition that is never true makes this a plain wait of 1.5 seconds with messages pumped,
    // so that pending painting gets done.
    PumpUntil([] { return false; }, std::chrono::milliseconds(1500));
    return SaveDialogShot(wizard, folder, name) ? 0 : 1;
}

} // namespace

int SaveDesignWizard(const std::filesystem::path& folder)
{
    std::unique_ptr<LumivaultDoc> album;
    if (g_pAlbumDoc == nullptr)
        album = std::make_unique<LumivaultDoc>();
    std::vector<Kernel::CPtr<AlbumItem>> photos;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FixturePhotoFolder(), error)) {
        if (entry.path().extension() != ".jpg")
            continue;
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        // A file the item does not accept is left out and not counted as a failure.
        if (item->SetFile(CString::FromUtf8(entry.path().string())) != AlbumItem::SetFileDone)
            continue;
        item->SetID(NewGuid());
        photos.push_back(item);
    }
    XmlDesignWizard::SetThemeChooser(&DefaultTheme);
    XmlDesignWizard::SetCalendarMonthsAsker(&Months2010);
    int failures = SaveOne(DesignKindCalendar, u"Calendar", photos, folder, "design-wizard-calendar.png");
    // Cleared between the runs because only the calendar needs its months; the theme chooser stays
    // set for both.
    XmlDesignWizard::SetCalendarMonthsAsker(nullptr);
    failures += SaveOne(DesignKindPhotoAlbum, u"Photo Album", photos, folder, "design-wizard-photo-album.png");
    XmlDesignWizard::SetThemeChooser(nullptr);
    return failures;
}
