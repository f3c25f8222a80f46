#pragma once
// SlideShowCT: the command target of the full-screen slideshow. It observes the slideshow's
// command group, so the bar's buttons, the slideshow keys and the context menu reach it, and
// acts on show 0 of the frame's player; it keeps no state of its own.
#include <memory>

#include "src/commandtargets/BaseCT.h"

class CCmdUI;
class SlideShowFrame;
class SlideShowPlayer;

class SlideShowCT : public BaseCT {
    DECLARE_DYNAMIC(SlideShowCT)
public:
    explicit SlideShowCT(SlideShowFrame* frame);
    ~SlideShowCT() override;
    // The maker the slideshow frame uses, filled in at start-up.
    static std::unique_ptr<OUICmdTarget> Make(SlideShowFrame* frame);

    SlideShowFrame* GetFrame() const { return m_frame; }

protected:
    void OnTransport(UINT nID);
    void OnUpdateTransport(CCmdUI* pCmdUI);
    void OnClose();
    void OnRestart();
    void OnPlayPause();
    void OnToggleBar();
    void OnUpdateViewToolbar(CCmdUI* pCmdUI);
    void OnHome();
    void OnEnd();
    DECLARE_MESSAGE_MAP()

private:
    SlideShowPlayer* Player() const;

    SlideShowFrame* m_frame;
};
