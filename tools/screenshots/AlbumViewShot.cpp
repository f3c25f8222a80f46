/*
 * Drives the running program to take pictures of its album views: photos are imported, the album
 * is saved and reopened, and then pointer messages and menu commands bring up the states to
 * capture. The steps lean on PumpUntil, which keeps the message loop going until a condition holds
 * or time runs out. The order of the shots matters: SaveAlbumWindow leaves open the album that the
 * later ones use, and SaveSectionedViews gives its photos the days in March 2009 that
 * SaveMonthView turns to. A picture that could not be taken makes the result false, but mostly
 * does not stop the pictures after it.
 */
#include "tools/screenshots/AlbumViewShot.h"
#include "tools/screenshots/DockingShot.h"

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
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
#include "resources/ResourceIds.h"
#include "src/items/AlbumItem.h"
#include "tests/support/TestFolder.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/folder/FolderModeLayout.h"
#include "src/settings/CurrentUser.h"
#include "src/views/AlbumModeNotifyWnd.h"
#include "src/views/month/MonthMode.h"
#include "src/views/tools/Tool.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/tools/PhotowellModeHitTestTracker.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

// Each round empties the message queue, lets Qt handle its events and only then asks done, so a
// condition met by a message just handled ends the wait at once. The limit is looked at between
// rounds, so a slow handler can overrun it. done is asked once more after the limit, which lets a
// late success count; with a limit of zero that is the only thing that happens. done must not be
// empty.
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

std::filesystem::path FixturePhotoFolder()
{
    // LUMIVAULT_PHOTOS names another folder of photos than the repository's fixtures.
    const char* chosen = std::getenv("LUMIVAULT_PHOTOS");
    // A variable that is set but empty counts as not set.
    return chosen != nullptr && *chosen != 0 ? std::filesystem::path(chosen) : TestSupport::FixturePhotos();
}

namespace {

// The photos of the fixtures, copied: the import never writes into the repository.
bool CopyPhotos(const std::filesystem::path& to)
{
    const std::filesystem::path from = FixturePhotoFolder();
    std::error_code error;
    std::filesystem::create_directories(to, error);
    int copied = 0;
    // With an error code, a folder that cannot be opened gives an end iterator instead of an
    // exception; copied then stays 0 and the caller reports that there are no photos.
    for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
        // The comparison is exact, so files ending in .JPG or .jpeg are left out.
        if (entry.path().extension() != ".jpg")
            continue;
        if (std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing, error))
            ++copied;
    }
    return copied > 0;
}

// Queues a pointer message at a client point of the view, as the display would.
void Pointer(CWnd* view, UINT message, CPoint client, WPARAM flags = 0)
{
    MSG msg{};
    msg.hwnd = view->GetSafeHwnd();
    msg.message = message;
    msg.wParam = flags;
    // The client point goes into lParam, x in the low word and y in the high word, while pt takes
    // the same point in screen coordinates.
    msg.lParam = MAKELPARAM(client.x, client.y);
    msg.time = GetTickCount();
    POINT screen = client;
    ::ClientToScreen(view->GetSafeHwnd(), &screen);
    msg.pt = screen;
    PostInputMessage(msg);
}

void Settle(std::chrono::milliseconds time)
{
    // The condition is never true, so messages run for the full time and the result carries no
    // meaning.
    PumpUntil([] { return false; }, time);
}

// The Album view in the states the select tool draws: a rubber band over the first cells, the
// hover frame with the star preview, the resize feedback and an open date editor.
bool SaveSelectToolShots(const std::filesystem::path& folder)
{
    // The photowell's own view: in the Album view it sits below the information area.
    PhotowellMode* mode = GetActivePhotowellMode();
    CWnd* view = mode != nullptr ? mode->GetView() : nullptr;
    auto* tool = mode != nullptr ? dynamic_cast<PhotowellModeSelectTool*>(mode->GetActiveTool()) : nullptr;
    if (view == nullptr || tool == nullptr || mode->GetItemCount() < 2) {
        std::printf("FAILED no select tool over the album\n");
        return false;
    }
    // Longer than the double-click time, so that a press after this wait is not paired with the
    // one before it.
    const std::chrono::milliseconds wait(GetDoubleClickTime() + 100);
    // Gives a cell in the client coordinates that pointer messages use. It is worked out anew on
    // each call, so it follows the current layout and scroll position.
    auto cell = [&](int index) {
        CRect rect;
        mode->GetLayout()->GetItemRect(index, rect);
        mode->ModeToClientRect(rect);
        return rect;
    };
    // The rects in an item's layout count from the corner of its cell: one at (10, 20) in a cell
    // that starts at (300, 50) lands at (310, 70).
    auto part = [&](int index, const CRect& inCell) {
        CRect rect = inCell;
        rect.OffsetRect(cell(index).TopLeft());
        return rect;
    };
    auto save = [&](const char* name) {
        view->UpdateWindow();
        const std::string path = (folder / name).string();
        const bool saved = SaveWindowImage(view->GetSafeHwnd(), path.c_str()) != FALSE;
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
        return saved;
    };
    bool saved = true;

    // This is separate from the MK_LBUTTON flag in the messages; it serves code that asks for the
    // key state instead.
    SetKeyDown(VK_LBUTTON, true);
    // A third of the height below the centre is still inside the second cell: in a cell 150 high,
    // that is 75 + 50 = 125.
    const CPoint bandEnd = cell(1).CenterPoint() + CPoint(0, cell(1).Height() / 3);
    Pointer(view, WM_LBUTTONDOWN, CPoint(4, 4), MK_LBUTTON);
    Pointer(view, WM_MOUSEMOVE, CPoint(40, 40), MK_LBUTTON);
    Pointer(view, WM_MOUSEMOVE, bandEnd, MK_LBUTTON);
    Settle(std::chrono::milliseconds(100));
    // The capture comes before Reset and the release, while the band is still being tracked. save
    // stands ahead of && so that an earlier failure does not skip it.
    saved = save("album-rubber-band.png") && saved;
    tool->Reset();
    SetKeyDown(VK_LBUTTON, false);
    Pointer(view, WM_LBUTTONUP, bandEnd);
    Settle(wait);

    PhotowellModeItemLayout* layout = mode->GetItem(0)->GetLayout();
    // Index 2 is the third star. An item with fewer star rects skips this shot without counting as
    // a failure.
    if (layout != nullptr && layout->m_starRects.GetSize() >= 3) {
        Pointer(view, WM_MOUSEMOVE, part(0, layout->m_starRects[2]).CenterPoint());
        Settle(std::chrono::milliseconds(100));
        saved = save("album-hover-rating.png") && saved;
    }

    const CRect corner = part(0, layout != nullptr ? layout->m_cornerRect : CRect());
    // The right and bottom edges of a rect lie just outside it, so the grip is taken two pixels
    // in.
    const CPoint grip(corner.right - 2, corner.bottom - 2);
    // The pointer settles on the grip before the button goes down, so the tool has handled the
    // hover by the time of the press.
    Pointer(view, WM_MOUSEMOVE, grip);
    Settle(std::chrono::milliseconds(100));
    SetKeyDown(VK_LBUTTON, true);
    Pointer(view, WM_LBUTTONDOWN, grip, MK_LBUTTON);
    Settle(wait);
    Pointer(view, WM_MOUSEMOVE, grip + CPoint(40, 40), MK_LBUTTON);
    Settle(std::chrono::milliseconds(100));
    // The track kind is checked first, since a picture of any other state would pass for a good
    // one. It has to be read before Reset.
    saved = (tool->GetTrackKind() == PhotowellModeSelectTool::TrackResize) && save("album-resize.png") && saved;
    tool->Reset();
    SetKeyDown(VK_LBUTTON, false);
    Pointer(view, WM_LBUTTONUP, grip + CPoint(40, 40));
    Settle(wait);

    if (layout != nullptr) {
        const CPoint date = part(1, mode->GetItem(1)->GetLayout()->m_dateCaptionRect).CenterPoint();
        Pointer(view, WM_MOUSEMOVE, date);
        // A plain click: press and release are queued together at one point, and the key state is
        // left alone.
        Pointer(view, WM_LBUTTONDOWN, date, MK_LBUTTON);
        Pointer(view, WM_LBUTTONUP, date);
        Settle(wait);
        // The picture is taken only if the editor is open. The edit is ended afterwards so that it
        // does not reach into the next shots.
        saved = tool->IsEditing() && save("album-date-editor.png") && saved;
        mode->EndToolEdits();
    }
    if (!saved)
        std::printf("FAILED a select tool state was not reached\n");
    return saved;
}

// Every cell of the shown mode has its picture.
bool AllDrawn()
{
    PhotowellMode* mode = GetActivePhotowellMode();
    // A mode with no items counts as not ready, so a view that is still filling is waited for and
    // not captured blank.
    if (mode == nullptr || mode->GetItemCount() == 0)
        return false;
    for (int i = 0; i < mode->GetItemCount(); ++i) {
        BOOL pending = FALSE;
        int kind = 0;
        // Only the pending flag matters here; the picture and its kind are dropped.
        mode->GetItem(i)->GetThumbnail(pending, kind);
        if (pending)
            return false;
    }
    return true;
}

bool SaveMainWindow(LumivaultApp& app, const std::filesystem::path& folder, const char* name)
{
    if (CWnd* view = GetAlbumView())
        view->UpdateWindow();
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(app.m_pMainWnd->m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// Switches the main view the way its menu and keys do, and waits for the thumbnails.
void ShowView(LumivaultApp& app, UINT command)
{
    // SendMessage returns after the command has been handled, so the wait below looks at the new
    // mode. If that wait runs out, the caller goes on and captures what has been drawn so far.
    app.m_pMainWnd->SendMessage(WM_COMMAND, command, 0);
    PumpUntil(AllDrawn, std::chrono::seconds(60));
    // From the first banner on.
    if (CWnd* view = GetAlbumView())
        view->SendMessage(WM_VSCROLL, SB_TOP, 0);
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
    // The add runs as a command on the undo stack and needs messages to finish. A timeout is only
    // remembered here and stops the function at the save below.
    const bool added = PumpUntil([document] { return !document->GetUndoStack()->IsAnyRunning(); },
                                 std::chrono::seconds(60));
    // Done before the checks that can return early, so the silent report runner is not left in
    // place after a failure.
    InstallImportDialogs();
    // The view shows the imported photos as soon as the add ends.
    PhotowellMode* shown = GetActivePhotowellMode();
    // A count of -1 in the message means that no photowell was active at all.
    if (shown == nullptr || shown->GetItemCount() != document->GetItemCount()) {
        std::printf("FAILED the view shows %d of %d imported photos\n", shown != nullptr ? shown->GetItemCount() : -1,
                    document->GetItemCount());
        return false;
    }
    const std::filesystem::path album = home / "Documents" / "Holiday.lmv";
    // The tests run from left to right, so an unfinished or empty import is never saved.
    if (!added || document->GetItemCount() == 0 || !document->DoSave(CString::FromUtf8(album.string()), TRUE))
        return false;
    // From here on, document is not used again, as it was fetched before the album was reopened;
    // the later shots ask the app for the current one.
    if (app.GetDocManager()->OpenDocumentFile(CString::FromUtf8(album.string())) == nullptr)
        return false;
    // The thumbnails come from the album's cache on its loader thread; the view repaints as each
    // arrives, and the shot waits until every cell has its picture.
    PumpUntil(AllDrawn, std::chrono::seconds(60));
    if (CWnd* view = GetAlbumView())
        view->UpdateWindow();
    const std::string path = (folder / "mainwindow-album.png").string();
    const bool saved = SaveWindowImage(app.m_pMainWnd->m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    // The select tool shots come first in the expression, so they are taken even if the main
    // window's picture failed.
    return SaveSelectToolShots(folder) && saved;
}

// Rearranges the album so that both views have several sections, then captures them. The days go
// round 5, 6 and 7 March while the hour climbs by one per photo: photo 4 gets 6 March, 13:15. The
// moved files and the new dates stay as they are for the Month view.
bool SaveSectionedViews(LumivaultApp& app, const std::filesystem::path& home, const std::filesystem::path& folder)
{
    // Two of the album's photos move to folders of their own, one deep enough for its banner to
    // be cut.
    LumivaultDoc* document = app.GetDocument();
    const std::filesystem::path pictures = home / "Pictures";
    const std::filesystem::path moves[] = {
        pictures / "Travels" / "Spring journey along the northern coastline with friends" / "Third day, harbour and lighthouse",
        pictures / "Garden"};
    if (document == nullptr || document->GetItemCount() < 3) {
        std::printf("FAILED the Date and Folder views need the album's photos\n");
        return false;
    }
    // Photos 1 and 2 move and photo 0 stays behind, which gives the Folder view three folders and
    // explains the minimum of three photos.
    for (int i = 0; i < 2; ++i) {
        AlbumItemStatus* status = document->GetItemAt(i + 1)->GetStatus();
        const std::filesystem::path from = status->GetFileName().ToUtf8();
        std::error_code error;
        std::filesystem::create_directories(moves[i], error);
        std::filesystem::rename(from, moves[i] / from.filename(), error);
        // rename sets error afresh, so this tests the move alone. The album gets the new path only
        // if the file is really there.
        if (!error)
            status->SetPath(CString::FromUtf8((moves[i] / from.filename()).string()));
    }
    // A window the pointer can reach on any screen, so the button under it lights up.
    app.m_pMainWnd->MoveWindow(0, 0, 800, 600);
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    // Three days, a few photos each.
    for (int i = 0; i < document->GetItemCount(); ++i)
        document->GetItemAt(i)->GetStatus()->SetLocalDate(document->GetItemDateKind(),
                                                          COleDateTime(2009, 3, 5 + i % 3, 9 + i, 15, 0));
    ShowView(app, ID_VIEW_DATE);
    // The panes are checked after the switch, because they belong to the view now shown. A missing
    // pane makes the result false, but the picture is still taken.
    bool saved = HasDockPanes("Date", {362, 272});
    saved = SaveMainWindow(app, folder, "mainwindow-date.png") && saved;
    ShowView(app, ID_VIEW_FOLDER);
    saved = HasDockPanes("Folder", {417, 272}) && saved;
    auto* mode = dynamic_cast<FolderMode*>(GetActivePhotowellMode());
    if (mode == nullptr || mode->GetSectionCount() == 0 || mode->GetActiveTool() == nullptr) {
        std::printf("FAILED the Folder view shows no sections\n");
        return false;
    }
    CRect area, icon, text;
    FolderModeLayout* layout = mode->GetFolderLayout();
    // ShowView has scrolled to the top, so the first section's banner is in sight, and the check
    // above ensures that this section exists. The hover is handed straight to the tool, so no
    // message has to be pumped for it.
    layout->GetAutoTagRects(layout->GetClientBannerRect(mode->GetAllSections()[0]), area, icon, text);
    mode->GetActiveTool()->OnHover(text.CenterPoint());
    saved = SaveMainWindow(app, folder, "mainwindow-folder.png") && saved;
    return saved;
}

bool SaveMonthView(LumivaultApp& app, const std::filesystem::path& folder)
{
    LumivaultDoc* document = app.GetDocument();
    if (document == nullptr) {
        std::printf("FAILED the Month view needs the album\n");
        return false;
    }
    // The month of the album's three days; the view shown before hands on the day it showed first.
    document->GetUser()->SetMonthModeDate(COleDateTime(2009, 3, 6, 0, 0, 0));
    // ShowView is not used here because its wait looks for an active photowell, while this mode is
    // reached through the view and has its own signs of being ready.
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_MONTH, 0);
    // Taken once the delayed status check and picture pass have run and no day waits for a picture.
    auto settled = [] {
        LumivaultView* view = GetAlbumView();
        auto* mode = dynamic_cast<MonthMode*>(view != nullptr ? view->GetMode() : nullptr);
        // While either timer is set, work is still to come, so days that wait for nothing yet
        // prove nothing.
        if (mode == nullptr || mode->GetNotifyWindow()->HasTimer(MonthMode::StatusRecheckTimer) ||
            mode->GetNotifyWindow()->HasTimer(MonthMode::ThumbnailTimer))
            return false;
        for (int i = 0; i < MonthModeItem::DayCellCount; ++i) {
            MonthModeItemDay* day = mode->GetMonth(0) != nullptr ? mode->GetMonth(0)->GetDay(i) : nullptr;
            BOOL pending = FALSE;
            // A cell without a day has nothing to wait for. The comma lets GetThumbnail fill
            // pending before it is tested, and it is called only if no picture key is outstanding.
            if (day != nullptr && (day->GetPendingPictureKey() != GUID_NULL || (day->GetThumbnail(pending), pending)))
                return false;
        }
        return true;
    };
    PumpUntil(settled, std::chrono::seconds(20));
    // Kept in a variable so that the picture is taken whether or not the panes are there.
    const bool panes = HasDockPanes("Month", {363, 272, 360, 361});
    return SaveMainWindow(app, folder, "mainwindow-month.png") && panes;
}
