/*
 * Plays the prepared slides of a slideshow in a full-screen frame and tells the user when that
 * fails. Output gathers the files through CollectSlides and hands them to Show, which runs the
 * frame until it closes.
 */
#include "src/slideshow/FlashSlideShowDisplayAction.h"

#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/ScreenSaverHold.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/slideshow/FlashSlideShow.h"

// The show is copied, so later changes to the caller's object do not reach this action.
FlashSlideShowDisplayAction::FlashSlideShowDisplayAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& members,
                                                         const CRect& rect, const FlashSlideShow& show,
                                                         BOOL waitForIdleUi)
    : CreateFlashSlideShowFilesAction(ActionViewFlashSlideShow, members, waitForIdleUi), m_rect(rect),
      m_show(new FlashSlideShow(&show))
{
}

// Defined here, where FlashSlideShow is a complete type that m_show can release.
FlashSlideShowDisplayAction::~FlashSlideShowDisplayAction() = default;

BOOL FlashSlideShowDisplayAction::Output()
{
    if (IsCancelled())
        return FALSE;
    std::vector<const AlbumItem*> items;
    FlashPreparedFiles prepared;
    CollectSlides(items, prepared);
    BOOL shown = FALSE;
    if (!prepared.empty()) {
        // Nobody touches the computer during a show: the screen saver is kept off meanwhile.
        const ScreenSaverHold hold(LoadResString(IDS_FLASH_SLIDESHOW_FRAME));
        // The frame gets a fresh copy, leaving m_show as it was given.
        shown = Show(items, prepared, Kernel::CPtr<FlashSlideShow>(new FlashSlideShow(m_show.GetPtr())));
    }
    // A show that cannot start is said so, where the user would otherwise see nothing happen.
    if (!shown)
        AfxMessageBox(IDS_SLIDESHOW_CANNOT_PLAY, MB_OK | MB_ICONWARNING);
    // A show that could not play has been reported already, so FALSE is left for cancellation.
    return TRUE;
}

BOOL FlashSlideShowDisplayAction::Show(const std::vector<const AlbumItem*>& items, const FlashPreparedFiles& prepared,
                                       const Kernel::CPtr<FlashSlideShow>& show)
{
    return FlashSlideShowFrame::Play(items, prepared, show, m_rect);
}
