/*
 * Switches the main window to the date view through its menu command, opens the first year and its
 * first month in the timeline tree, and selects a day. It then saves the pane and the whole window
 * as two pictures. Messages are pumped after the command, because the tree is read straight
 * afterwards and must be filled by then.
 */
#include "tools/screenshots/TimelinePaneShot.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/app/LumivaultApp.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/TimelineDateCtrl.h"
#include "tests/platform/uihost/QtApplication.h"

bool SaveTimelinePaneShot(LumivaultApp& app, const std::filesystem::path& folder)
{
    const std::string path = (folder / "timeline-pane.png").string();
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_VIEW_DATE, 0);
    TestSupport::PumpMessages();
    MainFrame* frame = MainFrame::GetMainFrame();
    TimelineDateCtrl* navigator = frame != nullptr ? frame->GetDockFarm()->GetTimelineDateCtrl() : nullptr;
    TimelineDateCtrlItem* year = navigator != nullptr ? navigator->GetYear(0) : nullptr;
    TimelineDateCtrlItem* month = year != nullptr ? year->GetChild(0) : nullptr;
    if (month == nullptr) {
        std::printf("FAILED %s: the Timeline pane lists no month\n", path.c_str());
        return false;
    }
    navigator->Expand(year);
    navigator->Expand(month);
    // The second day is taken when the month has more than one, otherwise the first.
    navigator->SetSelectedItem(month->GetChild(month->GetChildCount() > 1 ? 1 : 0));
    TestSupport::PumpMessages();
    navigator->UpdateWindow();
    bool saved = SaveWindowImage(navigator->m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    const std::string whole = (folder / "mainwindow-date-timeline.png").string();
    // The capture comes before saved is tested, so the main window is pictured even when the pane
    // was not.
    saved = SaveWindowImage(app.m_pMainWnd->m_hWnd, whole.c_str()) != FALSE && saved;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", whole.c_str());
    return saved;
}
