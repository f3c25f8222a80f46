/*
 * Drives the running main window to its Year and Month views by menu command and saves the Year
 * view, then opens a second view of the same document in a popup window of its own and saves that
 * in the Date mode. The month date in the user's settings is set before each command. Each picture
 * is taken even when the check before it failed, and the checks and saves are joined into one
 * result. The second view is taken off the document before its window is destroyed.
 */
#include "tools/screenshots/CalendarShot.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/app/LumivaultApp.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeId.h"
#include "src/views/month/MonthMode.h"
#include "src/views/timeline/TimelineDateMode.h"
#include "tools/screenshots/AlbumViewShot.h"

namespace {

bool SaveWindow(HWND window, const std::filesystem::path& folder, const char* name)
{
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(window, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// The calendar's banner slides and its bars grow on timers; the shot waits for both.
void Settle()
{
    // Nothing signals the end of the animations here, so this runs messages for a fixed 1.5
    // seconds.
    PumpUntil([] { return false; }, std::chrono::milliseconds(1500));
}

} // namespace

bool SaveCalendarShots(LumivaultApp& app, const std::filesystem::path& folder)
{
    LumivaultDoc* document = app.GetDocument();
    if (document == nullptr) {
        std::printf("FAILED the calendars need the album\n");
        return false;
    }
    document->GetUser()->SetMonthModeDate(COleDateTime(2009, 3, 6, 0, 0, 0));
    app.m_pMainWnd->MoveWindow(0, 0, 1000, 760);
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_YEAR, 0);
    Settle();
    LumivaultView* view = GetAlbumView();
    bool saved = view != nullptr && view->GetMode() != nullptr && view->GetMode()->GetModeId() == ViewModeId::Year;
    if (!saved)
        std::printf("FAILED F3 shows no Year view\n");
    if (view != nullptr)
        view->UpdateWindow();
    // SaveWindow stands first in the condition, so the picture is written even when the mode check
    // has already failed; the file then shows what was on screen instead.
    saved = SaveWindow(app.m_pMainWnd->m_hWnd, folder, "mainwindow-year.png") && saved;

    // The Month view on the album's first day, and beside it a second album view in the
    // narrowed Date view.
    document->GetUser()->SetMonthModeDate(COleDateTime(2009, 3, 5, 0, 0, 0));
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_MONTH, 0);
    Settle();
    CWnd pane;
    if (!pane.CreateEx(0, AfxRegisterWndClass(0), u"Photos", WS_POPUP | WS_VISIBLE, 1000, 0, 360, 600, nullptr,
                       nullptr)) {
        std::printf("FAILED no window for the Photos pane\n");
        return false;
    }
    // A view deletes itself when its window goes.
    auto* photos = new LumivaultView;
    document->AddView(photos);
    bool shown = photos->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, RECT{0, 0, 360, 600}, &pane,
                                0xE901) != FALSE;
    if (shown) {
        photos->SetMode(ViewModeId::TimelineDate);
        Settle();
        auto* mode = dynamic_cast<TimelineDateMode*>(photos->GetMode());
        // Passing needs three things: the Date mode is active, it is tied to a calendar mode, and
        // it lists at least one item. An empty list counts as a failure.
        shown = mode != nullptr && mode->GetCalendarMode() != nullptr && mode->GetItemCount() > 0;
        photos->UpdateWindow();
    }
    if (!shown)
        std::printf("FAILED the Date view beside the Month view shows nothing\n");
    saved = SaveWindow(pane.m_hWnd, folder, "photos-pane-month.png") && shown && saved;
    // Done while the view still exists, so the document is not left with a pointer to a deleted
    // one.
    document->RemoveView(photos);
    // The view must be freed exactly once. With a window, DestroyWindow does it; only a view whose
    // window was not created is deleted by hand. The handle is tested as well because shown is
    // also false when the window exists but its list is empty.
    if (shown || photos->GetSafeHwnd() != nullptr)
        photos->DestroyWindow();
    else
        delete photos;
    pane.DestroyWindow();
    return saved;
}
