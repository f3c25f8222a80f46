#pragma once
// FlashSlideShowDisplayAction: a Flash slideshow item's members shown full screen in the Flash
// frame over a rectangle of the screen. The members are prepared as the players read them; each
// then becomes a slide picture of at most 800 x 800 with its 100 x 100 thumbnail, in a folder
// of the action's own that goes when the show ends.
#include "src/slideshow/FlashSlideShowFrame.h"
#include "src/slideshow/SlideShowPreparedAction.h"

class FlashSlideShow;

class FlashSlideShowDisplayAction : public SlideShowPreparedAction {
public:
    // show: the definition the frame plays (copied).
    FlashSlideShowDisplayAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& members, const CRect& rect,
                                const FlashSlideShow& show, BOOL waitForIdleUi);
    ~FlashSlideShowDisplayAction() override;

    BOOL WaitsForIdleUi() override { return m_waitForIdleUi; }
    BOOL Output() override;

    // Each prepared member's slide files in folder, in the members' order; the members that
    // could not be made a slide are left out.
    void MakeSlides(const CString& folder, std::vector<const AlbumItem*>& items, FlashPreparedFiles& prepared) const;

protected:
    // The frame's run; FALSE when it could not start.
    virtual BOOL Show(const std::vector<const AlbumItem*>& items, const FlashPreparedFiles& prepared,
                      const Kernel::CPtr<FlashSlideShow>& show);

private:
    CRect m_rect;
    Kernel::CPtr<FlashSlideShow> m_show;
    BOOL m_waitForIdleUi;
};
