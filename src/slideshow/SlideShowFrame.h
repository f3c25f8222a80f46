#pragma once
// SlideShowFrame: the full-screen window of a slideshow. It hosts the player over its whole
// client area, one floating bar with the transport buttons and the progress strip, the
// slideshow command target and the slideshow keys; Esc (message 1285) keeps the bar's place
// and ends the frame's modal loop.
#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/FrameWnd.h"
#include "outside/ui/ToolBarManager.h"

#include <memory>
#include <vector>

class O2DLtGeneral;
class SlideShow;
class SlideShowBar;
class SlideShowPlayer;
class SlideShowProgress;

// Sent by the close command; 1285.
constexpr UINT WM_SLIDESHOW_CLOSE = WM_USER + 261;

class SlideShowFrame : public OUIFrameWnd, public OUIBroadcast {
public:
    // Makes the frame's command target; the program installs it at start-up, since the target
    // lives above the slideshow library. Without one the frame has no target.
    using TargetMaker = std::unique_ptr<OUICmdTarget> (*)(SlideShowFrame* frame);
    static void SetTargetMaker(TargetMaker maker);

    static constexpr const char16_t* BarStateKey = u"Lumivault";
    static constexpr const char16_t* BarStateSection = u"SlideShow Bar State";
    static constexpr CPoint FirstBarPlace{10, 10};

    SlideShowFrame();
    ~SlideShowFrame() override;

    // Over rect (screen coordinates); FALSE when the show cannot be played or a window fails.
    BOOL Create(CWnd* parent, SlideShow* show, const std::vector<O2DLtGeneral>& transforms, const CRect& rect,
                BOOL contextMenu);
    using OUIFrameWnd::Create;
    // The slideshow display's run: titles the frame, disables the main frame while it was
    // enabled, runs the modal loop, destroys the window and gives the main frame back as it was.
    // FALSE when the frame could not be made, and nothing was shown.
    static BOOL Play(SlideShow* show, const std::vector<O2DLtGeneral>& transforms, const CRect& rect);
    // The frame of the slideshow playing now, else null.
    static SlideShowFrame* GetRunning();

    SlideShowPlayer* GetPlayer() const { return m_player; }
    SlideShowBar* GetBar() const { return m_bar; }
    SlideShowProgress* GetProgress() const;
    OUICmdTarget* GetCommandTarget() const { return m_commandTarget.get(); }
    BOOL IsBarVisible() const;
    void ShowBar(BOOL show);
    void ToggleBar() { ShowBar(!IsBarVisible()); }
    // The frame's keys, for windows of the frame outside its own tree (the floating bar).
    BOOL TranslateKeys(MSG* pMsg);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CDockBar* NewDockBar() override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnActivate(UINT state, CWnd* pWndOther, BOOL bMinimized);
    LRESULT OnRaiseBar(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSlideShowClose(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateBar();
    void LoadBarState();
    void RaiseBar();
    void DeleteChildren();

    OUIToolBarManager m_toolBarManager;
    SlideShowPlayer* m_player = nullptr;
    SlideShowBar* m_bar = nullptr;
    std::unique_ptr<OUICmdTarget> m_commandTarget;
    HACCEL m_accelerators = nullptr;
};
