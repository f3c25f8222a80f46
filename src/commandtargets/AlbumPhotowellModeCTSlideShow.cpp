// The photowell's full-screen commands: the chosen slideshow item played on the monitor of the
// main frame, with its members' files prepared as the hover preview prepares them, and the chosen
// photos handed to the full-screen viewer.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "outside/ui/Monitors.h"
#include "platform/core/FileSystem.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowFrame.h"
#include "src/views/ItemHoverPreview.h"

void AlbumPhotowellModeCT::OnViewSlideShow()
{
    CPtrArray items;
    if (!GatherItems(ActionViewSlideShow, AskNothing, items))
        return;
    SlideShowItem* item = nullptr;
    for (INT_PTR i = 0; i < items.GetSize() && item == nullptr; ++i)
        item = dynamic_cast<SlideShowItem*>(static_cast<AlbumItem*>(items[i]));
    const auto* stored = item != nullptr ? dynamic_cast<const SlideShow*>(item->GetSlideShow()) : nullptr;
    if (stored == nullptr)
        return;
    CStringArray files;
    CStringArray temporary;
    std::vector<O2DLtGeneral> transforms;
    for (int i = 0; i < item->GetMemberCount(FALSE); ++i) {
        const AlbumItem* member = item->GetMemberItem(i);
        CString file;
        O2DLtGeneral transform;
        if (member != nullptr &&
            ItemHoverPreview::PrepareSlideFile(member, member->GetDisplayTransform(), file, transform, temporary)) {
            files.Add(file);
            transforms.push_back(transform);
        }
    }
    Kernel::CPtr<SlideShow> show(new SlideShow(*stored));
    show->Set(stored->GetTitle(), files, stored->GetStretchToFit(), stored->GetSlideDuration(),
              stored->GetTransitionType(), stored->GetTransitionDuration(), stored->GetPlaySlideAudio(),
              stored->GetBackgroundAudio(), stored->GetBackgroundAudioFile(), stored->GetPauseOnStart(),
              stored->GetRepeat(), stored->GetPosterFramePosition(), stored->GetChapterProgress());
    MainFrame* main = MainFrame::GetMainFrame();
    const CRect monitor =
        OUIGetMonitorRect(OUIMonitorFromWindow(main != nullptr ? main->m_hWnd : nullptr, MONITOR_DEFAULTTONEAREST), FALSE);
    if (files.GetSize() == 0 || !SlideShowFrame::Play(show.GetPtr(), transforms, monitor))
        AfxMessageBox(IDS_SLIDESHOW_CANNOT_PLAY, MB_OK | MB_ICONWARNING);
    for (INT_PTR i = 0; i < temporary.GetSize(); ++i)
        DeleteFile(temporary[i]);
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
