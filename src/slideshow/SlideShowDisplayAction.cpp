/*
 * Turns prepared album items into a slideshow and starts the full-screen player on it. Output is
 * the entry point: it has MakeShow gather files and transforms, then passes both to Show, which
 * subclasses can replace. The action holds its own copy of the settings, made at construction, so
 * later changes to the caller's slideshow do not reach it.
 */
#include "src/slideshow/SlideShowDisplayAction.h"

#include "outside/2d/O2DLt.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/items/AlbumItem.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowFrame.h"

SlideShowDisplayAction::SlideShowDisplayAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& members,
                                               const CRect& rect, const SlideShow& settings, BOOL waitForIdleUi)
    : SlideShowPreparedAction(IDS_PREPARE_PHOTOS, TRUE, ActionState(ActionViewSlideShow), members), m_rect(rect),
      m_settings(new SlideShow(settings)), m_waitForIdleUi(waitForIdleUi)
{
}

SlideShowDisplayAction::~SlideShowDisplayAction() = default;

// Files and transforms are filled in the same loop, so the transform at an index belongs to the
// file at that index. With nothing prepared both are empty, which Output checks before it starts
// the player.
Kernel::CPtr<SlideShow> SlideShowDisplayAction::MakeShow(std::vector<O2DLtGeneral>& transforms) const
{
    CStringArray files;
    transforms.clear();
    CPtrArray prepared;
    CollectPreparedItems(prepared);
    for (INT_PTR i = 0; i < prepared.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(prepared[i]);
        files.Add(GetOutputPath(item));
        // The copies are made without the album's turns, so the player applies them to every file.
        transforms.push_back(item->GetDisplayTransform());
    }
    const SlideShow& stored = *m_settings;
    Kernel::CPtr<SlideShow> show(new SlideShow(stored));
    // Set resets the show first, so each setting has to be passed again, even though the show
    // began as a copy. The values come from the stored settings, a separate object that this reset
    // does not touch.
    show->Set(u"Any Name Will Do", files, stored.GetStretchToFit(), stored.GetSlideDuration(),
              stored.GetTransitionType(), stored.GetTransitionDuration(), stored.GetPlaySlideAudio(),
              stored.GetBackgroundAudio(), stored.GetBackgroundAudioFile(), stored.GetPauseOnStart(),
              stored.GetRepeat(), stored.GetPosterFramePosition(), stored.GetChapterProgress());
    return show;
}

BOOL SlideShowDisplayAction::Output()
{
    // Checked before any work, so a cancelled action neither opens the player nor shows the
    // message.
    if (IsCancelled())
        return FALSE;
    std::vector<O2DLtGeneral> transforms;
    Kernel::CPtr<SlideShow> show = MakeShow(transforms);
    // A show that cannot start is said so, where the user would otherwise see nothing happen.
    if (transforms.empty() || !Show(show.GetPtr(), transforms))
        AfxMessageBox(IDS_SLIDESHOW_CANNOT_PLAY, MB_OK | MB_ICONWARNING);
    // TRUE even when the player could not start, as the user has been told by then; FALSE is left
    // for cancelling.
    return TRUE;
}

BOOL SlideShowDisplayAction::Show(SlideShow* show, const std::vector<O2DLtGeneral>& transforms)
{
    return SlideShowFrame::Play(show, transforms, m_rect);
}
