#pragma once
// FlashSlideShowFrame: the full-screen Flash slideshow. It writes the show's folder into a
// temporary folder of its own, plays it over its whole client area and closes on Esc (its
// command target posts WM_FLASH_SLIDESHOW_CLOSE, which ends its modal loop). The temporary
// folder goes with Cleanup.
#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/FrameWnd.h"
#include "src/slideshow/FlashSlideShowFolder.h"

#include <memory>
#include <vector>

class AlbumItem;
class FlashSlideShow;
class ShockRenderWnd;

// Posted by the close command; 1301.
constexpr UINT WM_FLASH_SLIDESHOW_CLOSE = WM_USER + 277;

// Each item's prepared picture and thumbnail, in the order they were prepared.
using FlashPreparedFiles = std::vector<std::pair<const AlbumItem*, FlashSlideFiles>>;

class FlashSlideShowFrame : public OUIFrameWnd, public OUIBroadcast {
public:
    // Makes the frame's command target; installed at start-up, since the target lives above
    // the slideshow library.
    using TargetMaker = std::unique_ptr<OUICmdTarget> (*)(FlashSlideShowFrame* frame);
    static void SetTargetMaker(TargetMaker maker);

    FlashSlideShowFrame();
    ~FlashSlideShowFrame() override;

    // The slides are the items in order that have prepared files; every prepared pair is
    // copied. FALSE, with the temporary folder gone, when a window, the folder or the movie fails.
    BOOL Create(CWnd* parent, const std::vector<const AlbumItem*>& items, const FlashPreparedFiles& prepared,
                const Kernel::CPtr<FlashSlideShow>& show, const CRect& rect);
    using OUIFrameWnd::Create;
    void Cleanup();
    // The display's run: titled, the main frame disabled while it was enabled, the modal loop,
    // then the window destroyed. FALSE when the frame could not be made.
    static BOOL Play(const std::vector<const AlbumItem*>& items, const FlashPreparedFiles& prepared,
                     const Kernel::CPtr<FlashSlideShow>& show, const CRect& rect);
    // The frame playing now, else null.
    static FlashSlideShowFrame* GetRunning();

    ShockRenderWnd* GetRenderer() const { return m_renderer; }
    const CString& GetFolder() const { return m_folder; }
    OUICmdTarget* GetCommandTarget() const { return m_commandTarget.get(); }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnClose(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    ShockRenderWnd* m_renderer = nullptr;
    CString m_folder;
    std::unique_ptr<OUICmdTarget> m_commandTarget;
    HACCEL m_accelerators = nullptr;
};
