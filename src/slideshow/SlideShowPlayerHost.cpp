/*
 * Lends slideshow playback to callers that know only SlideShowPlayerSeam. A single static host is
 * registered with the seam, and its calls return finished windows: a SlideShowPlayer running a
 * SlideShow assembled for that one call, or a ShockRenderWnd showing a built Flash movie.
 * Ownership of the window passes to the caller, and null means that it could not be set up.
 */
#include "src/slideshow/SlideShowPlayerHost.h"

#include "src/items/AlbumItemKinds.h"
#include "src/items/Collection.h"
#include "src/slideshow/FlashPreview.h"
#include "src/slideshow/ShockRenderWnd.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowPlayer.h"

namespace {

constexpr int kImageFileType = 5;
constexpr int kRawFileType = 16;
constexpr int kJ2kFileType = 17;

} // namespace

void SlideShowPlayerHost::Install()
{
    // Built on the first call and kept until the program ends, so the pointer given to the seam
    // stays valid.
    static SlideShowPlayerHost host;
    SlideShowPlayerSeam::Install(&host);
}

std::unique_ptr<CWnd> SlideShowPlayerHost::Play(CWnd* parent, const CRect& rect, const CObject* settings,
                                                const CStringArray& files, const std::vector<O2DLtGeneral>& transforms,
                                                int cursorMode)
{
    // Null settings and settings of another class both give null here and take the one-clip
    // branch. Real settings are copied first, so putting in the prepared files leaves the caller's
    // slideshow as it was.
    const auto* stored = dynamic_cast<const SlideShow*>(settings);
    Kernel::CPtr<SlideShow> show(stored != nullptr ? new SlideShow(*stored) : new SlideShow);
    if (stored != nullptr)
        show->Set(stored->GetTitle(), files, stored->GetStretchToFit(), stored->GetSlideDuration(),
                  stored->GetTransitionType(), stored->GetTransitionDuration(), stored->GetPlaySlideAudio(),
                  stored->GetBackgroundAudio(), stored->GetBackgroundAudioFile(), FALSE, TRUE,
                  stored->GetPosterFramePosition(), stored->GetChapterProgress());
    else
        // One clip: it lasts as long as its media, joined to nothing.
        show->Set(CString(), files, FALSE, 1, 0, 0, TRUE, FALSE, CString(), FALSE, TRUE, OrvelAV::CTPos(), 0);
    auto player = std::make_unique<SlideShowPlayer>();
    if (!player->Create(parent, show.GetPtr(), transforms, rect, FALSE, cursorMode))
        return nullptr;
    return player;
}

bool SlideShowPlayerHost::CanUseFileDirectly(int fileInfoCode, int fileTypeNumber) const
{
    // SlideShowPreparedAction::IsShownUnchanged refuses the same three type numbers, so a change
    // here belongs there too.
    return fileInfoCode != FileInfoCode::EditorProject && fileInfoCode != FileInfoCode::CameraRaw &&
           fileTypeNumber != kImageFileType && fileTypeNumber != kRawFileType && fileTypeNumber != kJ2kFileType;
}

std::unique_ptr<CWnd> SlideShowPlayerHost::PlayFlash(CWnd* parent, const CRect& rect, const CObject* flashItem,
                                                     CString& folder)
{
    const Kernel::CPtr<ShockObject> movie = BuildFlashPreview(dynamic_cast<const FlashSlideShowItem*>(flashItem), folder);
    if (!movie)
        return nullptr;
    auto player = std::make_unique<ShockRenderWnd>();
    // If either step fails, the unique_ptr destroys the half-made window on return.
    if (!player->Create(parent, rect) || !player->SetShockObject(movie))
        return nullptr;
    player->SetBackgroundColour(RGB(0, 0, 0));
    return player;
}
