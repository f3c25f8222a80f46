/*
 * Pictures two pages of the slideshow wizard and of the Flash slideshow wizard, both filled with
 * the fixture photos. Each entry point builds its own FixtureItems, hands the same list to its
 * wizard three times and passes the wizard to the SaveWizardPages template, which serves either
 * type. That opens the sheet, saves the slides page, moves on with the Next command and saves the
 * settings page. What comes back is the number of pictures that failed.
 */
#include "tools/screenshots/SlideShowWizardShot.h"

#include "platform/uihost/dialogs/PropertySheet.h"
#include "platform/uihost/host/QtHost.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/base/NewGuid.h"
#include "src/slideshow/FlashSlideShowWizard.h"
#include "src/slideshow/SlideShowWizard.h"
#include "tools/screenshots/AlbumViewShot.h"
#include "tools/screenshots/DialogShot.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The condition is never true, so messages are pumped for the full 400 ms and pending paints and
// timers get their turn.
void Settle() { PumpUntil([] { return false; }, std::chrono::milliseconds(400)); }

bool SaveSheet(CWnd& sheet, const std::filesystem::path& folder, const char* name)
{
    if (!sheet.IsWindowVisible())
        sheet.ShowWindow(SW_SHOWNOACTIVATE);
    Settle();
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(sheet.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// The fixture photos as album items of the open album (one of its own when the program has none),
// so that the swatch draws each photo's own thumbnail.
struct FixtureItems {
    std::unique_ptr<LumivaultDoc> album;
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    // The items array holds bare pointers; these smart pointers keep the photos alive as long as
    // the fixture.
    std::vector<Kernel::CPtr<AlbumItem>> held;

    FixtureItems()
    {
        if (g_pAlbumDoc == nullptr)
            album = std::make_unique<LumivaultDoc>();
        CPtrArray added;
        std::error_code error;
        // With the error argument an unreadable folder gives an empty loop instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(FixturePhotoFolder(), error)) {
            if (entry.path().extension() != ".jpg")
                continue;
            Kernel::CPtr<AlbumItem> item(new AlbumItem);
            if (item->SetFile(CString::FromUtf8(entry.path().string())) != AlbumItem::SetFileDone)
                continue;
            item->SetID(NewGuid());
            items.Add(item.GetPtr());
            added.Add(item.GetPtr());
            held.push_back(item);
        }
        g_pAlbumDoc->AppendItems(added);
    }
};

// Both pages of a wizard made and opened over the photos; the last shot ends the sheet.
template <class Wizard>
int SaveWizardPages(Wizard& wizard, const std::filesystem::path& folder, const char* slides, const char* setup)
{
    wizard.AddWizardPages();
    // Without a sheet neither page can be pictured, so both count as failed.
    if (!wizard.Create(nullptr))
        return 2;
    // The thumbnails are decoded off the interface thread.
    PumpUntil([] { return false; }, std::chrono::milliseconds(2500));
    int failures = SaveSheet(wizard, folder, slides) ? 0 : 1;
    wizard.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), 0);
    Settle();
    failures += SaveDialogShot(wizard, folder, setup) ? 0 : 1;
    return failures;
}

} // namespace

int SaveSlideShowWizard(const std::filesystem::path& folder)
{
    // Declared before the wizard and so destroyed after it, since the wizard is built on pointers
    // to these items.
    FixtureItems photos;
    SlideShowWizard wizard(u"Slideshow", photos.items, photos.items, photos.items);
    return SaveWizardPages(wizard, folder, "slideshow-wizard-slides.png", "slideshow-wizard-setup.png");
}

int SaveFlashSlideShowWizard(const std::filesystem::path& folder)
{
    FixtureItems photos;
    FlashSlideShowWizard wizard(u"Flash Slideshow", photos.items, photos.items, photos.items);
    return SaveWizardPages(wizard, folder, "flash-wizard-slides.png", "flash-wizard-setup.png");
}
