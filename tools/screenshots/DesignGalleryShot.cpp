/*
 * Draws two swatch galleries over one design canvas frame: first the design's own pages, then the
 * themes of the first category in the template tree. Both go through Save, which waits for the
 * previews to settle before it takes the picture. The frame outlives both galleries, which are its
 * children.
 */
#include "tools/screenshots/DesignGalleryShot.h"

#include "outside/burn/RegistryKeyTree.h"
#include "outside/uigdi/PhotowellMode.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/editing/XmlDesignSwatchCell.h"
#include "src/imaging/BitmapRect.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DesignCanvasFrame.h"

#include <chrono>
#include <cstdio>
#include <thread>

void WaitForPreviews(XmlDesignSwatch& gallery)
{
    // After 20 seconds the wait ends without telling the caller, so Save still takes a picture of
    // whatever is drawn by then.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The gallery must stay ready for 800 ms on end; a single busy poll starts the count again, as
    // when a cell is rendered anew after its photos load.
    auto quietSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < giveUp) {
        TestSupport::PumpMessages();
        bool ready = gallery.GetPreviewRenderer() && gallery.GetPreviewRenderer()->GetPendingCount() == 0 &&
                     gallery.GetPreviewRenderer()->GetFinishedCount() == 0;
        for (int i = 0; ready && i < gallery.GetCellCount(); ++i)
            ready = static_cast<bool>(gallery.GetCell(i)->GetPreview());
        if (!ready)
            quietSince = std::chrono::steady_clock::now();
        else if (std::chrono::steady_clock::now() - quietSince > std::chrono::milliseconds(800))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

namespace {

int Save(XmlDesignSwatch& gallery, const std::filesystem::path& path)
{
    WaitForPreviews(gallery);
    gallery.UpdateWindow();
    const bool saved = SaveWindowImage(gallery.m_hWnd, path.string().c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.string().c_str());
    return saved ? 0 : 1;
}

} // namespace

int SaveDesignGallery(const std::filesystem::path& folder)
{
    TestSupport::DesignCanvasFrame frame;
    // Neither picture can be made without the frame, so both count as failed.
    if (!frame.prepared)
        return 2;
    const char16_t* layouts[] = {u"Album One Photo", u"Album Two Photos", u"Album Three Photos", u"Album Four Photos"};
    // Layouts repeat after four pages and photo indexes after three: page i = 4 gets "Album One
    // Photo" with the indexes 1, 2, 0, 1.
    for (int i = 0; i < 7; ++i)
        frame.AddPage(layouts[i % 4], {i % 3, (i + 1) % 3, (i + 2) % 3, i % 3}, u"Summer");
    int failures = 0;
    {
        // The scope ends this gallery before the themes gallery is made on the same parent at the
        // same corner.
        XmlDesignSwatch pages;
        pages.Create(&frame.parent, CRect(0, 0, 290, 430), WS_CHILD | WS_VISIBLE, 341);
        pages.SetBackgroundColour(::GetSysColor(COLOR_BTNFACE));
        pages.SyncWithPages();
        pages.SelectCell(0);
        const CPoint second = pages.GetCellPreviewRect(1).CenterPoint();
        pages.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(second.x, second.y));
        failures += Save(pages, folder / "design-gallery-pages.png");
    }
    RegistryKeyTree* themes = frame.wizard->GetTemplateKeyTree(1024);
    // A missing tree and an empty one both end in a null category.
    RegistryKeyTree* category = themes && themes->GetNumChildren() > 0 ? themes->GetChild(0) : nullptr;
    if (!category)
        return failures + 1;
    XmlDesignSwatch gallery;
    gallery.Create(&frame.parent, CRect(0, 0, 321, 430), WS_CHILD | WS_VISIBLE, 365);
    const COLORREF face = AdjustColourLuminance(::GetSysColor(COLOR_BTNFACE), 10);
    gallery.SetClearColour(face);
    gallery.SetBackgroundColour(face);
    gallery.FillFromDirectory(category);
    gallery.SelectCell(0);
    failures += Save(gallery, folder / "design-gallery-themes.png");
    return failures;
}
