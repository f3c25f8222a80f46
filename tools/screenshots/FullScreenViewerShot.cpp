/*
 * Opens the full-screen frame over three fixture photos, saves the frame and its floating bar as
 * separate pictures, then paints the bar into the frame's picture. The bar's own picture is kept
 * as a result, while the one of the bare frame is an intermediate that is removed. The viewer
 * picture depends on both captures, so a bar that cannot be saved counts as two failures.
 */
#include "tools/screenshots/FullScreenViewerShot.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/FileSystem.h"
#include "platform/uihost/host/QtHost.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/output/FullScreenBar.h"
#include "src/output/FullScreenDlg.h"
#include "src/output/FullScreenFrame.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

namespace {

bool Report(bool saved, const std::string& path)
{
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

} // namespace

int SaveFullScreenViewerShots(const std::filesystem::path& folder)
{
    const std::string viewerPath = (folder / "full-screen-viewer.png").string();
    const std::string barPath = (folder / "full-screen-bar.png").string();
    LumivaultDoc document;
    document.OnNewDocument();
    CPtrArray added;
    // Both lists hold the same item pointers: one is handed to the document, the other gives the
    // frame its typed list to show.
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    for (const char* name : {"Bush-dog.jpg", "DSCN0614_small.jpg", "dsc_09827.jpg"}) {
        auto* item = new AlbumItem;
        AlbumItemStatus* status = item->CreateStatus();
        status->SetPath(FileSystem::FromNative((TestSupport::FixturePhotos() / name).string()));
        status->SetKind(AlbumItemKind::Photo);
        added.Add(item);
        items.Add(item);
    }
    document.AppendItems(added);
    int failures = 0;
    {
        FullScreenFrame frame;
        if (!frame.Create(nullptr, items[0], &items, CRect(0, 0, 1280, 800))) {
            Report(false, viewerPath);
            // Neither picture can be made without the frame, so both are counted.
            return 2;
        }
        frame.GetDialog()->SendMessage(WM_FULLSCREEN_SETLAYOUT, FullScreenDlg::LayoutSideBySide, 0);
        frame.GetDialog()->SetRating(4);
        TestSupport::PumpMessages();
        const std::string frameOnly = (folder / "full-screen-frame-only.png").string();
        const bool frameSaved = SaveWindowImage(frame.m_hWnd, frameOnly.c_str()) != FALSE;
        FullScreenBar* bar = frame.GetBar();
        const bool barSaved = bar != nullptr && SaveWindowImage(bar->m_hWnd, barPath.c_str()) != FALSE;
        failures += Report(barSaved, barPath) ? 0 : 1;
        QImage picture(QString::fromStdString(frameOnly));
        if (frameSaved && barSaved && !picture.isNull()) {
            CRect place;
            // The bar's window rectangle is used unchanged as a position in the picture. That fits
            // because the frame was created at 0, 0; a frame placed elsewhere would need its own
            // origin subtracted.
            bar->GetWindowRect(&place);
            QPainter painter(&picture);
            painter.drawImage(place.left, place.top, QImage(QString::fromStdString(barPath)));
            // Painting has to end before the picture is saved.
            painter.end();
        }
        const bool saved = frameSaved && barSaved && picture.save(QString::fromStdString(viewerPath));
        std::filesystem::remove(frameOnly);
        failures += Report(saved, viewerPath) ? 0 : 1;
        frame.DestroyWindow();
    }
    return failures;
}
