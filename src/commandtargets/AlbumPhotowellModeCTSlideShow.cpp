// The photowell's full-screen commands: the chosen slideshow item's members prepared and played
// on the monitor of the main frame by the display action, and the chosen photos handed to the
// full-screen viewer.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "outside/ui/Monitors.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowDisplayAction.h"

void AlbumPhotowellModeCT::OnViewSlideShow()
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherItems(ActionViewSlideShow, AskNothing, items, &linkPaths))
        return;
    auto* item = items.IsEmpty() ? nullptr : dynamic_cast<SlideShowItem*>(static_cast<AlbumItem*>(items[0]));
    const auto* stored = item != nullptr ? dynamic_cast<const SlideShow*>(item->GetSlideShow()) : nullptr;
    if (stored == nullptr) {
        UndoLinkPaths(linkPaths.GetPtr());
        return;
    }
    CPtrArray members;
    item->GetMemberItems(members, FALSE);
    MainFrame* main = MainFrame::GetMainFrame();
    const CRect monitor =
        OUIGetMonitorRect(OUIMonitorFromWindow(main != nullptr ? main->m_hWnd : nullptr, MONITOR_DEFAULTTONEAREST), FALSE);
    QueueAction(new SlideShowDisplayAction(AlbumItemsOf(members), monitor, *stored, TRUE), ActionViewSlideShow,
                linkPaths.GetPtr());
}

namespace {

AlbumPhotowellModeCT::FullScreenViewer g_fullScreenViewer = nullptr;

} // namespace

void AlbumPhotowellModeCT::SetFullScreenViewer(FullScreenViewer viewer) { g_fullScreenViewer = viewer; }

void AlbumPhotowellModeCT::OnViewFullScreen()
{
    CPtrArray selected;
    m_source.GetSelectedItems(selected);
    CPtrArray items;
    if (g_fullScreenViewer == nullptr || !GatherItems(ActionFullScreen, AskNothing, items))
        return;
    AlbumItem* start = selected.GetSize() == 1 ? static_cast<AlbumItem*>(selected[0]) : nullptr;
    CTypedPtrArray<CPtrArray, AlbumItem*> viewed;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        viewed.Add(static_cast<AlbumItem*>(items[i]));
    g_fullScreenViewer(start, viewed);
}
