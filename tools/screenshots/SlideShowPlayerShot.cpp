/*
 * Opens a slide show frame on three sample photos, moves its player into a transition and saves
 * two pictures: the floating control bar alone, and the frame with that bar laid over it. The
 * frame is first written to an intermediate file, which is read back for the overlay and then
 * deleted. The return value counts the pictures that failed, from 0 to 2.
 */
#include "tools/screenshots/SlideShowPlayerShot.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>

#include "platform/uihost/host/QtHost.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowBar.h"
#include "src/slideshow/SlideShowFrame.h"
#include "src/slideshow/SlideShowPlayer.h"
#include "src/slideshow/SlideShowProgress.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

int SaveSlideShowPlayerShots(const std::filesystem::path& folder)
{
    const std::string framePath = (folder / "slideshow-player.png").string();
    const std::string barPath = (folder / "slideshow-bar.png").string();
    CStringArray files;
    files.Add(CString::FromUtf8((TestSupport::FixturePhotos() / "Bush-dog.jpg").string()));
    files.Add(CString::FromUtf8((TestSupport::FixturePhotos() / "DSCN0614_small.jpg").string()));
    files.Add(CString::FromUtf8((TestSupport::FixturePhotos() / "dsc_09827.jpg").string()));
    Kernel::CPtr<SlideShow> show(new SlideShow);
    show->Set(u"Holiday", files, FALSE, 5, 1, 1, FALSE, FALSE, u"", TRUE, FALSE, OrvelAV::CTPos(), 0);
    SlideShowFrame frame;
    // The vector has one entry for each of the three files. The frame sits at the screen's origin,
    // which the overlay below depends on.
    if (!frame.Create(nullptr, show.GetPtr(), std::vector<O2DLtGeneral>(3), CRect(0, 0, 1024, 640), TRUE)) {
        std::printf("FAILED %s\n", framePath.c_str());
        // Without a frame neither picture can be made, so both count as failed.
        return 2;
    }
    // Halfway through the first cross fade, paused there.
    SlideShowPlayer* player = frame.GetPlayer();
    player->Seek(5500);
    // The count is taken after the seek, so waiting for it to rise means that a further frame has
    // been shown from the new position.
    const long shown = player->GetFramesShown();
    TestSupport::PumpMessagesUntil([&] { return player->GetFramesShown() > shown; }, 10);
    player->OnSlideShowNotify(SlideShowPlayer::ProgressKey);
    player->OnSlideShowNotify(SlideShowPlayer::CommandStateKey);
    // Lets any repainting caused by the two notifications finish before the windows are captured.
    TestSupport::PumpMessages();
    int failures = 0;
    CFrameWnd* floating = frame.GetBar()->GetFloatingFrame();
    const std::string frameOnly = (folder / "slideshow-frame-only.png").string();
    const bool frameSaved = SaveWindowImage(frame.m_hWnd, frameOnly.c_str()) != FALSE;
    // The bar has a floating frame to capture just when it is not docked; a null one counts as a
    // failure.
    const bool barSaved = floating != nullptr && SaveWindowImage(floating->m_hWnd, barPath.c_str()) != FALSE;
    std::printf("%s %s\n", barSaved ? "wrote" : "FAILED", barPath.c_str());
    failures += barSaved ? 0 : 1;
    QImage picture(QString::fromStdString(frameOnly));
    if (frameSaved && barSaved && !picture.isNull()) {
        CRect place;
        floating->GetWindowRect(&place);
        QPainter painter(&picture);
        // The bar's screen position serves directly as its position in the picture, because the
        // frame was created at (0, 0).
        painter.drawImage(place.left, place.top, QImage(QString::fromStdString(barPath)));
        painter.end();
    }
    // The combined picture needs both captures, so a missing bar fails both files and gives 2.
    const bool saved = frameSaved && barSaved && picture.save(QString::fromStdString(framePath));
    std::filesystem::remove(frameOnly);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", framePath.c_str());
    failures += saved ? 0 : 1;
    frame.DestroyWindow();
    return failures;
}
