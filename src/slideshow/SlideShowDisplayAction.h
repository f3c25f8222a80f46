#pragma once
// SlideShowDisplayAction: the prepared members of a slideshow played full screen in the player's
// frame over a rectangle of the screen, with the slideshow's own settings. From the album it
// waits until no dialog owns the interface; a preview of a dialog that keeps the main window
// disabled plays at once.
#include "src/base/RefCount.h"
#include "src/slideshow/SlideShowPreparedAction.h"

class SlideShow;

class SlideShowDisplayAction : public SlideShowPreparedAction {
public:
    // settings: the slideshow definition whose values the show takes (copied).
    SlideShowDisplayAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& members, const CRect& rect,
                           const SlideShow& settings, BOOL waitForIdleUi);
    ~SlideShowDisplayAction() override;

    BOOL WaitsForIdleUi() override { return m_waitForIdleUi; }
    BOOL Output() override;
    const CRect& GetRect() const { return m_rect; }

    // The show the player gets: the settings over the prepared files, and each member's transform.
    Kernel::CPtr<SlideShow> MakeShow(std::vector<O2DLtGeneral>& transforms) const;

protected:
    // The player's run; FALSE when it could not start.
    virtual BOOL Show(SlideShow* show, const std::vector<O2DLtGeneral>& transforms);

private:
    CRect m_rect;
    Kernel::CPtr<SlideShow> m_settings;
    BOOL m_waitForIdleUi;
};
