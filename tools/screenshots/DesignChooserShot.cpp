/*
 * Saves five pictures of the windows where a design, its pages and its photos are chosen, all fed
 * from one test frame whose wizard is first filled with a themed album. Each window lives in a
 * block of its own and is gone before the next one opens. Previews arrive while messages run, so
 * every block waits before its picture, either for a gallery's previews or for a fixed time. The
 * flyout blocks in its own loop, so its picture is taken by a posted step that also closes it.
 * Failures are added up and returned.
 */
#include "tools/screenshots/DesignChooserShot.h"

#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/design/editing/XmlDesignCategories.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/editing/XmlDesignSwatchFlyout.h"
#include "src/design/model/XmlDesignPagePreserve.h"
#include "src/design/wizard/XmlDesignStartupWizard.h"
#include "src/design/wizard/XmlDesignWizardItemSwatch.h"
#include "src/design/wizard/XmlDesignWizardItemsDlg.h"
#include "src/design/wizard/XmlDesignWizardSwatch.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DesignCanvasFrame.h"
#include "tools/screenshots/DesignGalleryShot.h"
#include "tools/screenshots/DialogShot.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

int Save(CWnd& window, const std::filesystem::path& path)
{
    // Paints whatever is still marked invalid, so the picture does not show an outdated area.
    window.UpdateWindow();
    const bool saved = SaveWindowImage(window.m_hWnd, path.string().c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.string().c_str());
    return saved ? 0 : 1;
}

void Pump(std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    // Runs for the whole time given, with no early end; the short sleep keeps the wait from taking
    // up a full processor core.
    while (std::chrono::steady_clock::now() < until) {
        TestSupport::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Runs the step inside the flyout's own loop, once it shows.
class FlyoutStep : public CWnd {
public:
    // The window is never shown; it exists only to receive the message. Because that is posted
    // before the flyout opens, it waits in the queue until the flyout's loop fetches it, so
    // nothing may pump messages between building this object and opening the flyout.
    explicit FlyoutStep(std::function<void()> step) : m_step(std::move(step))
    {
        CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
        PostMessage(WM_APP + 9);
    }
    ~FlyoutStep() override { DestroyWindow(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP + 9)
            return CWnd::WindowProc(message, wParam, lParam);
        m_step();
        return 0;
    }

private:
    std::function<void()> m_step;
};

} // namespace

int SaveDesignChoosers(const std::filesystem::path& folder)
{
    TestSupport::DesignCanvasFrame frame;
    // The function takes five pictures, so giving up here counts all of them as failed.
    if (!frame.prepared)
        return 5;
    XmlDesignPagePreserve preserve;
    frame.wizard->FlowTemplate(u"Family Album", preserve);
    if (frame.wizard->GetPageCount() == 0)
        return 5;
    frame.wizard->SetActivePage(frame.wizard->GetPageAt(0));
    // Spreads three photos over the placeholders, shifting by one per page: page 0 takes photos 0,
    // 1, 2 and page 1 takes 1, 2, 0. The frame must therefore hold at least three.
    for (int i = 0; i < frame.wizard->GetPageCount(); ++i)
        for (int p = 0; p < frame.wizard->GetPageAt(i)->GetNumPhotoItemIDs(); ++p)
            frame.wizard->GetPageAt(i)->SetPhotoItemID(p, frame.photos[static_cast<size_t>((i + p) % 3)]->GetID());
    int failures = 0;
    {
        XmlDesignSwatchFlyout flyout;
        // Everything is captured by reference, which holds because the step runs inside
        // TrackFlyout, while the flyout and the counter are still in scope.
        FlyoutStep step([&] {
            if (flyout.GetGallery() != nullptr)
                WaitForPreviews(*flyout.GetGallery());
            failures += Save(flyout, folder / "design-flyout-themes.png");
            // Lets TrackFlyout return; without it the function would stay in the flyout's loop.
            flyout.EndFlyout();
        });
        flyout.TrackFlyout(DesignSwatchTemplates, 40, 40, &frame.parent);
    }
    {
        XmlDesignStartupWizard chooser(CPoint(400, 300));
        if (chooser.Create(XmlDesignStartupWizard::IDD, nullptr)) {
            chooser.ShowWindow(SW_SHOWNOACTIVATE);
            if (chooser.GetThemeSwatch() != nullptr)
                WaitForPreviews(*chooser.GetThemeSwatch());
            chooser.UpdateWindow();
            failures += SaveDialogShot(chooser, folder, "design-choose-theme.png") ? 0 : 1;
        } else {
            ++failures;
        }
    }
    {
        XmlDesignWizardItemSwatch strip;
        strip.Create(&frame.parent, CRect(0, 0, 700, 120), 347);
        SelectItemDlg::ItemArray photos;
        for (const auto& photo : frame.photos)
            photos.Add(photo.GetPtr());
        strip.SetItems(photos);
        // The strip is given a fixed time for its thumbnails, where the galleries are waited for
        // through WaitForPreviews.
        Pump(std::chrono::milliseconds(1500));
        failures += Save(strip, folder / "design-photo-strip.png");
    }
    {
        XmlDesignWizardSwatch pages;
        pages.Create(&frame.parent, CRect(0, 0, 290, 430), 343);
        // Without a gallery the window is still pictured, only with no page selected. The cells
        // are matched to the wizard's pages first, so that cell 0 exists when it is selected.
        if (XmlDesignSwatch* gallery = pages.GetGallery()) {
            gallery->SyncWithPages();
            gallery->SelectCell(0);
            WaitForPreviews(*gallery);
        }
        failures += Save(pages, folder / "design-page-list.png");
    }
    {
        XmlDesignWizardItemsDlg picker;
        // The first photo is in both lists, so the dialog shows one photo already held among the
        // album's others. The arrays take plain pointers; the frame keeps the photos alive.
        SelectItemDlg::ItemArray held, album;
        held.Add(frame.photos[0].GetPtr());
        for (const auto& photo : frame.photos)
            album.Add(photo.GetPtr());
        picker.SetItemLists(held, album, album);
        if (picker.Create(IDD_SELECT_ITEM, nullptr)) {
            picker.ShowWindow(SW_SHOWNOACTIVATE);
            Pump(std::chrono::milliseconds(1500));
            failures += SaveDialogShot(picker, folder, "design-add-photos.png") ? 0 : 1;
        } else {
            ++failures;
        }
    }
    return failures;
}
