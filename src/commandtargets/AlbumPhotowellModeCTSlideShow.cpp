// The photowell's slideshow command: the chosen slideshow item played full screen on the
// monitor of the main frame, with its members' files prepared as the hover preview prepares them.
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
