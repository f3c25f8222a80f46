/*
 * Drives the program's own main frame with commands and key messages: it opens the Month view on a
 * fixed date, starts Edit Diary, types two lines, and saves the frame and then the pane alone.
 * Each step needs the one before it, so messages are pumped in between, and a missing document,
 * frame or edit control ends the run early.
 */
#include "tools/screenshots/DiaryPaneShot.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/app/LumivaultApp.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/dock/LVDockDiaryDlg.h"
#include "src/frame/dock/LVDockFarm.h"
#include "src/settings/CurrentUser.h"
#include "tools/screenshots/AlbumViewShot.h"

namespace {

bool SaveWindow(HWND window, const std::filesystem::path& folder, const char* name)
{
    const std::string path = (folder / name).string();
    // A null window counts as a failure and never reaches SaveWindowImage.
    const bool saved = window != nullptr && SaveWindowImage(window, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

} // namespace

bool SaveDiaryPaneShots(LumivaultApp& app, const std::filesystem::path& folder)
{
    LumivaultDoc* document = app.GetDocument();
    MainFrame* frame = MainFrame::GetMainFrame();
    if (document == nullptr || frame == nullptr) {
        std::printf("FAILED the Diary pane needs the album and the main frame\n");
        return false;
    }
    // Has to be set before the Month command, so that the view opens on March 2009.
    document->GetUser()->SetMonthModeDate(COleDateTime(2009, 3, 6, 0, 0, 0));
    frame->SendMessage(WM_COMMAND, ID_VIEW_MONTH, 0);
    PumpUntil([] { return false; }, std::chrono::milliseconds(500));
    // Edit Diary expands the pane and puts the caret in its text, where the user types.
    frame->SendMessage(WM_COMMAND, ID_DIARY_EDIT, 0);
    auto* pane = frame->GetDockFarm()->GetPaneDialogAs<LVDockDiaryDlg>(DockPaneId::Diary);
    RichEditCtrl* edit = pane != nullptr ? pane->GetDiaryDlg()->GetEditCtrl() : nullptr;
    if (edit == nullptr || edit->GetSafeHwnd() == nullptr) {
        std::printf("FAILED the Month view has no Diary pane\n");
        return false;
    }
    // The \r is what the Enter key sends as WM_CHAR, and it starts the second line. Each character
    // here is one UTF-16 unit, so one message carries it whole.
    const std::u16string typed = u"Zo\u00EB's birthday at the lake.\rCake, a swim, and a long walk home.";
    for (char16_t c : typed)
        edit->SendMessage(WM_CHAR, c, 0);
    // The pause settles the burst into the album, and the day's cell shows the text.
    PumpUntil([pane] { return !pane->GetDiaryDlg()->IsSettleTimerRunning(); }, std::chrono::milliseconds(3000));
    PumpUntil([] { return false; }, std::chrono::milliseconds(1500));
    // The tool bar's Undo follows the new step at the next idle time.
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
    bool saved = SaveWindow(frame->m_hWnd, folder, "mainwindow-month-diary.png");
    // The call stands before the && so that the pane is saved even when the first picture failed.
    saved = SaveWindow(pane->m_hWnd, folder, "diary-pane.png") && saved;
    return saved;
}
