/*
 * Adds two things to the photowell's command handling: a command that shows the selected items'
 * dates in the date navigator, and the reverse path, where a period picked in the navigator
 * scrolls the view. The reverse path arrives as a hint, passes through the base handler first, and
 * then runs two scroll commands directly.
 */
#include "src/commandtargets/AlbumTimelineModeCT.h"

#include "outside/kernel/RefCount.h"
#include "platform/ui/Wnd.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/TimelineDateCtrl.h"
#include "src/views/AlbumViews.h"
#include "src/views/ViewHints.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/commands/CmdSectionBannerVisible.h"
#include "src/views/timeline/TimelineMode.h"

IMPLEMENT_DYNAMIC(AlbumTimelineModeCT, AlbumPhotowellModeCT)

BEGIN_MESSAGE_MAP(AlbumTimelineModeCT, AlbumPhotowellModeCT)
ON_COMMAND(AlbumTimelineModeCT::FindInTimelineCommand, OnFindInTimeline)
ON_UPDATE_COMMAND_UI(AlbumTimelineModeCT::FindInTimelineCommand, OnUpdateFindInTimeline)
END_MESSAGE_MAP()

AlbumTimelineModeCT::AlbumTimelineModeCT(TimelineMode* mode) : AlbumPhotowellModeCT(mode), m_timelineMode(mode) {}

void AlbumTimelineModeCT::OnFindInTimeline()
{
    // The date navigator shows the selected items' dates; without its pane there is nothing to do.
    MainFrame* frame = MainFrame::GetMainFrame();
    if (TimelineDateCtrl* navigator = frame != nullptr ? frame->GetDockFarm()->GetTimelineDateCtrl() : nullptr)
        navigator->ShowSelectedItems();
}

void AlbumTimelineModeCT::OnUpdateFindInTimeline(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_timelineMode != nullptr && m_timelineMode->GetSelection().GetCount() > 0);
}

// A 0 from the base ends the handling; after that the result is 1 whether or not the view moved.
int AlbumTimelineModeCT::OnHint(Hint* hint)
{
    if (!AlbumPhotowellModeCT::OnHint(hint))
        return 0;
    auto* entryHint = dynamic_cast<TimelineDateCtrlItemHint*>(hint);
    // The hint's class is not enough: its id must be the selection's, and this mode must be the
    // active one, so an inactive timeline does not scroll.
    if (entryHint == nullptr || hint->GetHintId() != HintTimelineDateCtrlSelection || m_timelineMode == nullptr ||
        GetActivePhotowellMode() != m_timelineMode)
        return 1;
    // The picked period's banner comes to the top, then its first photo into view.
    const TimelineDateCtrlItem* entry = entryHint->Get();
    Kernel::CPtr<CmdTimelineModeEnsureBannerVisible> banner =
        new CmdTimelineModeEnsureBannerVisible(m_timelineMode, 107, FALSE, entry);
    banner->Do();
    Kernel::CPtr<CmdPhotowellModeItemEnsureVisible> item =
        new CmdPhotowellModeItemEnsureVisible(m_timelineMode, 107, FALSE, entry);
    item->Do();
    return 1;
}
