#include "src/commandtargets/AlbumTimelineModeCT.h"

#include "platform/ui/Wnd.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/TimelineDateCtrl.h"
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

int AlbumTimelineModeCT::OnHint(Hint* hint)
{
    if (!AlbumPhotowellModeCT::OnHint(hint))
        return 0;
    // The date navigator's selection (hint 363) names its entries; the navigator comes with its
    // pane, and until then no hint carries any.
    return 1;
}
