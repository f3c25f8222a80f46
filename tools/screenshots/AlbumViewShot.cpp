#include "tools/screenshots/AlbumViewShot.h"

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/QtHost.h"
#include "src/app/LumivaultApp.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/CmdStack.h"
#include "src/document/DocManager.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/FolderImport.h"
#include "src/import/ImportDialogRunners.h"
#include "src/views/LumivaultView.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        QApplication::processEvents();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

namespace {

// The photos of the fixtures, copied: the import never writes into the shared folder.
bool CopyPhotos(const std::filesystem::path& to)
{
    // LUMIVAULT_PHOTOS names another folder of photos than the shared fixtures beside the repository.
    const char* chosen = std::getenv("LUMIVAULT_PHOTOS");
    const std::filesystem::path from = chosen != nullptr && *chosen != 0 ? chosen : LUMIVAULT_FIXTURE_PHOTOS;
    std::error_code error;
    std::filesystem::create_directories(to, error);
    int copied = 0;
    for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
        if (entry.path().extension() != ".jpg")
            continue;
        if (std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing, error))
            ++copied;
    }
    return copied > 0;
}

} // namespace

bool SaveAlbumWindow(LumivaultApp& app, const std::filesystem::path& home, const std::filesystem::path& folder)
{
    LumivaultDoc* document = app.GetDocument();
    const std::filesystem::path photos = home / "Pictures" / "Holiday";
    if (document == nullptr || app.GetDocManager() == nullptr || !CopyPhotos(photos)) {
        std::printf("FAILED no photos to import (set LUMIVAULT_PHOTOS)\n");
        return false;
    }
    // The import report has its own shot; here it would wait for a click.
    SetImportReportRunner([](const ImportSessionInfo&, const CPtrArray&, const CPtrArray&,
                             const DuplicateItemAddArray&) {});
    ImportFromFolder(CString::FromUtf8(photos.string()), 1, FALSE);
    const bool added = PumpUntil([document] { return !document->GetUndoStack()->IsAnyRunning(); },
                                 std::chrono::seconds(60));
    InstallImportDialogs();
    // The view shows the imported photos as soon as the add ends.
    PhotowellMode* shown = GetActivePhotowellMode();
    if (shown == nullptr || shown->GetItemCount() != document->GetItemCount()) {
        std::printf("FAILED the view shows %d of %d imported photos\n", shown != nullptr ? shown->GetItemCount() : -1,
                    document->GetItemCount());
        return false;
    }
    const std::filesystem::path album = home / "Documents" / "Holiday.lmv";
    if (!added || document->GetItemCount() == 0 || !document->DoSave(CString::FromUtf8(album.string()), TRUE))
        return false;
    if (app.GetDocManager()->OpenDocumentFile(CString::FromUtf8(album.string())) == nullptr)
        return false;
    // The thumbnails come from the album's cache on its loader thread; the view repaints as each
    // arrives, and the shot waits until every cell has its picture.
    auto drawn = [] {
        PhotowellMode* mode = GetActivePhotowellMode();
        if (mode == nullptr || mode->GetItemCount() == 0)
            return false;
        for (int i = 0; i < mode->GetItemCount(); ++i) {
            BOOL pending = FALSE;
            int kind = 0;
            mode->GetItem(i)->GetThumbnail(pending, kind);
            if (pending)
                return false;
        }
        return true;
    };
    PumpUntil(drawn, std::chrono::seconds(60));
    if (CWnd* view = GetAlbumView())
        view->UpdateWindow();
    const std::string path = (folder / "mainwindow-album.png").string();
    const bool saved = SaveWindowImage(app.m_pMainWnd->m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}
