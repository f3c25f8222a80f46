/*
 * Plays a slideshow in a popup frame that holds the player, a floating bar and a command target.
 * Play makes the frame; Create makes its window, during which OnCreate adds the bar and the
 * target, and then the player. The modal loop runs until OnSlideShowClose saves the bar's state
 * and ends it. Teardown can reach DeleteChildren more than once, through OnDestroy and the
 * destructor, so that method clears each pointer it frees.
 */
#include "src/slideshow/SlideShowFrame.h"

#include "outside/ui/ControlBarMgr.h"
#include "outside/ui/Monitors.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Activation.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/menus/Accelerators.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowBar.h"
#include "src/slideshow/SlideShowDlg.h"
#include "src/slideshow/SlideShowPlayer.h"
#include "src/slideshow/PlayerFrameRun.h"

namespace {

// One maker serves all frames; OnCreate reads it, so it has to be set before a frame's window is
// created.
SlideShowFrame::TargetMaker g_targetMaker = nullptr;
// Posted to raise the bar once the window manager has stacked an activated frame.
constexpr UINT WM_SLIDESHOW_RAISE_BAR = WM_USER + 263;
// Set by Play alone, so a frame made through Create directly is not reported by GetRunning.
SlideShowFrame* g_running = nullptr;

// The toolbar manager defines no bars of its own here: its map is empty.
const OUIBtnMapEntry EmptyButtonMap[] = {{nullptr, 0, 0, 0, {}}};

} // namespace

BEGIN_MESSAGE_MAP(SlideShowFrame, OUIFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ACTIVATE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SLIDESHOW_CLOSE, OnSlideShowClose)
ON_MESSAGE(WM_SLIDESHOW_RAISE_BAR, OnRaiseBar)
END_MESSAGE_MAP()

void SlideShowFrame::SetTargetMaker(TargetMaker maker) { g_targetMaker = maker; }

SlideShowFrame* SlideShowFrame::GetRunning() { return g_running; }

SlideShowFrame::SlideShowFrame()
{
    // The caller deletes the frame after its modal run.
    m_bAutoDelete = FALSE;
    m_pFloatingFrameClass = RUNTIME_CLASS(SlideShowMiniDockFrameWnd);
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->AddBroadcast(LoadResString(IDS_SLIDESHOW_MESSAGE_GROUP), this, 1);
}

// The running pointer goes first, so that GetRunning cannot return a frame that is being taken
// apart. DestroyWindow normally frees the children through OnDestroy; the call after it covers a
// frame that never had a window and otherwise finds null pointers. The broadcast registration made
// in the constructor is undone here.
SlideShowFrame::~SlideShowFrame()
{
    if (g_running == this)
        g_running = nullptr;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    DeleteChildren();
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->RemoveBroadcast(LoadResString(IDS_SLIDESHOW_MESSAGE_GROUP), this);
    if (m_accelerators != nullptr)
        DestroyAcceleratorTable(m_accelerators);
}

void SlideShowFrame::DeleteChildren()
{
    m_commandTarget.reset();
    delete m_player;
    m_player = nullptr;
    if (m_bar != nullptr) {
        // The floating frame deletes itself with its window, taking the bar's window along; a
        // bar whose window is gone has no frame left to ask about.
        if (m_bar->GetSafeHwnd() != nullptr)
            if (CFrameWnd* floating = m_bar->GetFloatingFrame())
                floating->DestroyWindow();
        if (m_bar->GetSafeHwnd() != nullptr)
            m_bar->DestroyWindow();
        delete m_bar;
        m_bar = nullptr;
    }
}

// The children go before the base handler runs, while the frame's window handle is still valid for
// their own teardown.
void SlideShowFrame::OnDestroy()
{
    DeleteChildren();
    OUIFrameWnd::OnDestroy();
}

BOOL SlideShowFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!OUIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // A client edge would take a border out of the area the player is meant to cover.
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    return TRUE;
}

CDockBar* SlideShowFrame::NewDockBar() { return new SlideShowDockBar; }

BOOL SlideShowFrame::Create(CWnd* parent, SlideShow* show, const std::vector<O2DLtGeneral>& transforms,
                            const CRect& rect, BOOL contextMenu)
{
    DeleteChildren();
    // A frame that already has its window keeps it, and OnCreate does not run a second time.
    if (GetSafeHwnd() == nullptr &&
        !CreateEx(0, OUIFrameWnd::RegisterFrameClass(u"AfxFrameOrView90u"), nullptr, WS_POPUP | WS_VISIBLE, rect,
                  parent, 0))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    m_player = new SlideShowPlayer;
    // When the player fails, the window stays behind without children; the frame's destructor
    // destroys it.
    if (!m_player->Create(this, show, transforms, client, contextMenu, SlideShowPlayer::CursorHiddenAfterRest)) {
        DeleteChildren();
        return FALSE;
    }
    if (SlideShowProgress* progress = GetProgress())
        progress->SetPlayer(m_player, 0);
    if (m_bar != nullptr) {
        // The buttons take the show's state at once, not a second later.
        m_bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        m_bar->Invalidate(TRUE);
    }
    // Loaded once and kept for later calls; the destructor frees it.
    if (m_accelerators == nullptr)
        m_accelerators = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_SLIDESHOW));
    // Raising the bar activates its floating frame, so the focus is taken back afterwards; in the
    // other order the keyboard would be left with the bar.
    RaiseBar();
    SetFocus();
    return TRUE;
}

// Returning -1 makes the window creation fail, and with it Create. No maker at all is accepted,
// but a maker that returns null is a failure. The bar's state is loaded last because it works on
// the bar that CreateBar made.
int SlideShowFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (OUIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateBar())
        return -1;
    if (g_targetMaker != nullptr)
        m_commandTarget = g_targetMaker(this);
    if (!m_commandTarget && g_targetMaker != nullptr)
        return -1;
    LoadBarState();
    return 0;
}

// On failure m_bar stays set, and DeleteChildren frees it during teardown.
BOOL SlideShowFrame::CreateBar()
{
    EnableDocking(CBRS_ALIGN_ANY);
    m_toolBarManager.Create(this, EmptyButtonMap, 1, 1);
    m_bar = new SlideShowBar(this);
    if (!m_bar->Create(SlideShowBar::BarId, LoadResString(IDS_SLIDESHOW_BAR), this, CSize(100, 75), 1, 0, 0,
                       SlideShowBar::BarStyle))
        return FALSE;
    // The bar only floats.
    m_bar->EnableDocking(0);
    return TRUE;
}

void SlideShowFrame::LoadBarState()
{
    const BOOL restored = OUIControlBarMgr::LoadState(BarStateKey, BarStateSection, this,
                                                      OUIControlBarMgrList{&m_toolBarManager}, 1);
    // With no saved state, or one that did not leave the bar floating, the bar starts at its first
    // place.
    if (!restored || m_bar->GetFloatingFrame() == nullptr)
        FloatControlBar(m_bar, FirstBarPlace, CBRS_ALIGN_TOP);
    CFrameWnd* floating = m_bar->GetFloatingFrame();
    if (floating == nullptr)
        return;
    floating->ModifyStyle(0, MFS_MOVEFRAME);
    CRect place;
    floating->GetWindowRect(&place);
    // The saved place may lie on another monitor than this show, so the rectangle is moved to the
    // frame's monitor. The call after it applies the position only; size, stacking and activation
    // stay as they are.
    OUIMoveToMonitor(OUIMonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &place, -1, FALSE);
    floating->SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Only a bar without restored state is shown here, so the visibility that came with a saved
    // one is left alone.
    if (!restored)
        ShowControlBar(m_bar, TRUE, FALSE);
}

// Null as long as the bar or its dialog is missing, so callers must test it.
SlideShowProgress* SlideShowFrame::GetProgress() const
{
    SlideShowDlg* dialog = m_bar != nullptr ? m_bar->GetDialog() : nullptr;
    return dialog != nullptr ? &dialog->GetProgress() : nullptr;
}

// Reads the bar's own style bit, whereas IsWindowVisible would also report a bar hidden when only
// a parent window is.
BOOL SlideShowFrame::IsBarVisible() const
{
    return m_bar != nullptr && m_bar->GetSafeHwnd() != nullptr && (m_bar->GetStyle() & WS_VISIBLE) != 0 ? TRUE
                                                                                                         : FALSE;
}

void SlideShowFrame::ShowBar(BOOL show)
{
    if (m_bar == nullptr || m_bar->GetSafeHwnd() == nullptr)
        return;
    ShowControlBar(m_bar, show, FALSE);
    if (show)
        RaiseBar();
}

void SlideShowFrame::RaiseBar()
{
    // A window manager stacks a full-screen window over everything that is not active, so the
    // bar is brought up as the active window; its frame hands the keys on to this one.
    if (CFrameWnd* floating = m_bar != nullptr ? m_bar->GetFloatingFrame() : nullptr)
        if (floating->IsWindowVisible())
            ::BringWindowToTop(floating->m_hWnd);
}

void SlideShowFrame::OnActivate(UINT state, CWnd*, BOOL)
{
    Default();
    // A click on the show makes the frame active, which buries the bar: it comes up again
    // once the window manager is done.
    if (state != WA_INACTIVE && IsBarVisible())
        PostMessage(WM_SLIDESHOW_RAISE_BAR, 0, 0);
}

LRESULT SlideShowFrame::OnRaiseBar(WPARAM, LPARAM)
{
    // Tested again because the bar may have been hidden or destroyed between the post and its
    // arrival.
    if (IsBarVisible())
        RaiseBar();
    return 0;
}

// Takes keyboard messages of whatever window they were meant for and sends the resulting command
// to this frame, which is how keys pressed over the floating bar still steer the show.
BOOL SlideShowFrame::TranslateKeys(MSG* pMsg)
{
    return pMsg != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_accelerators != nullptr &&
                   m_hWnd != nullptr && TranslateAccelerator(m_hWnd, m_accelerators, pMsg) != 0
               ? TRUE
               : FALSE;
}

BOOL SlideShowFrame::PreTranslateMessage(MSG* pMsg)
{
    // The slideshow keys come first, so the base class sees only the keys they leave over.
    if (TranslateKeys(pMsg))
        return TRUE;
    return OUIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL SlideShowFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL SlideShowFrame::OnEraseBkgnd(CDC* pDC)
{
    // The player paints its own area; erasing under it would flicker.
    if (m_player != nullptr && m_player->GetSafeHwnd() != nullptr) {
        CRect player;
        m_player->GetWindowRect(&player);
        // GetWindowRect answers in screen coordinates, while the clip region is set in those of
        // the client area.
        ScreenToClient(&player);
        pDC->ExcludeClipRect(&player);
    }
    return OUIFrameWnd::OnEraseBkgnd(pDC);
}

// The state is saved while the bar and its floating frame still exist; once the loop ends, Play
// deletes the frame and both go with it.
LRESULT SlideShowFrame::OnSlideShowClose(WPARAM, LPARAM)
{
    OUIControlBarMgr::SaveState(BarStateKey, BarStateSection, this, OUIControlBarMgrList{&m_toolBarManager}, 1);
    EndModalLoop(0);
    return 0;
}

// Blocks until the show is closed. If Create fails, the unique_ptr cleans up whatever was made,
// and g_running was never set.
BOOL SlideShowFrame::Play(SlideShow* show, const std::vector<O2DLtGeneral>& transforms, const CRect& rect)
{
    auto frame = std::make_unique<SlideShowFrame>();
    if (!frame->Create(MainFrame::GetMainFrame(), show, transforms, rect, TRUE))
        return FALSE;
    g_running = frame.get();
    RunPlayerFrame(*frame, LoadResString(IDS_SLIDESHOW_FRAME));
    g_running = nullptr;
    frame.reset();
    return TRUE;
}
