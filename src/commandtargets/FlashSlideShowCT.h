#pragma once
// FlashSlideShowCT: the command target of the full-screen Flash slideshow. It observes the
// Flash slideshow's command group, so the frame's Esc reaches it, and asks the frame to close.
#include <memory>

#include "src/commandtargets/BaseCT.h"

class FlashSlideShowFrame;

class FlashSlideShowCT : public BaseCT {
    DECLARE_DYNAMIC(FlashSlideShowCT)
public:
    explicit FlashSlideShowCT(FlashSlideShowFrame* frame);
    ~FlashSlideShowCT() override;
    // The maker the frame uses, filled in at start-up.
    static std::unique_ptr<OUICmdTarget> Make(FlashSlideShowFrame* frame);

protected:
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    FlashSlideShowFrame* m_frame;
};
