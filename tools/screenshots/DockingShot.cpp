/*
 * Collects the ids of the dock panes that have both a window and a shed, and compares them with
 * the expected list.
 */
#include "tools/screenshots/DockingShot.h"

#include <cstdio>
#include <vector>

#include "src/frame/MainFrame.h"

bool HasDockPanes(const char* view, std::initializer_list<UINT> paneIds)
{
    MainFrame* frame = MainFrame::GetMainFrame();
    std::vector<UINT> shown;
    for (int i = 0; frame != nullptr && i < frame->GetDockFarm()->GetPaneCount(); ++i) {
        LVDockPane* pane = frame->GetDockFarm()->GetPane(i);
        if (pane->GetSafeHwnd() != nullptr && pane->GetShed() != nullptr)
            shown.push_back(pane->GetId());
    }
    // Order counts too: {1, 2} does not match {2, 1}, though the printed counts agree.
    if (shown == std::vector<UINT>(paneIds))
        return true;
    std::printf("FAILED the %s view's docking column holds %zu of its %zu panes\n", view, shown.size(), paneIds.size());
    return false;
}
