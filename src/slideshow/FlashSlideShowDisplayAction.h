#pragma once
// FlashSlideShowDisplayAction: a Flash slideshow item's members shown full screen in the Flash
// frame over a rectangle of the screen, from the slide files the worker made of them.
#include "src/slideshow/CreateFlashSlideShowFilesAction.h"

class FlashSlideShow;

class FlashSlideShowDisplayAction : public CreateFlashSlideShowFilesAction {
public:
    // show: the definition the frame plays (copied).
    FlashSlideShowDisplayAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& members, const CRect& rect,
                                const FlashSlideShow& show, BOOL waitForIdleUi);
    ~FlashSlideShowDisplayAction() override;

    BOOL Output() override;
    const CRect& GetRect() const { return m_rect; }

protected:
    // The frame's run; FALSE when it could not start.
    virtual BOOL Show(const std::vector<const AlbumItem*>& items, const FlashPreparedFiles& prepared,
                      const Kernel::CPtr<FlashSlideShow>& show);

private:
    CRect m_rect;
    Kernel::CPtr<FlashSlideShow> m_show;
};
