/*
 * Owns the viewer's popup window and the lifetime of its bar, dialog and command target. Create
 * builds these, or builds them again for a new viewing, and WM_FULLSCREEN_CLOSE ends the modal
 * loop. A message hook on the frame's thread watches keys, clicks and mouse moves; such input
 * shows the bar and starts its timer afresh, and the timer hides it again. The hook reaches the
 * frame through a global pointer, so it reports to one frame at a time. Keys become commands
 * through the accelerator table and are routed by OnCmdMsg.
 */
#include "src/output/FullScreenFrame.h"

#include "outside/ui/ControlBarMgr.h"
#include "platform/core/Threads.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Activation.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/menus/Accelerators.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/output/FullScreenBar.h"
#include "src/output/FullScreenCT.h"
#include "src/output/FullScreenDlg.h"

namespace {

// Posted to raise the bar once the window manager has stacked an activated frame.
constexpr UINT WM_FULLSCREEN_RAISE_BAR = WM_USER + 273;

// A hook procedure gets no object: the one viewer it reports to, and what it saw last.
HHOOK g_hook = nullptr;
FullScreenFrame* g_hookFrame = nullptr;
CPoint g_lastMousePoint(0, 0);

// The toolbar manager defines no bars of its own here: its map is empty.
const OUIBtnMapEntry EmptyButtonMap[] = {{nullptr, 0, 0, 0, {}}};

} // namespace

BEGIN_MESSAGE_MAP(FullScreenFrame, OUIFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_ACTIVATE()
ON_MESSAGE(WM_FULLSCREEN_CLOSE, OnFullScreenClose)
ON_MESSAGE(WM_FULLSCREEN_RAISE_BAR, OnRaiseBar)
ON_MESSAGE(WM_FULLSCREEN_FOCUSFRAME, OnFocusFrame)
END_MESSAGE_MAP()

FullScreenFrame* FullScreenFrame::GetRunning() { return g_hookFrame; }

FullScreenFrame::FullScreenFrame()
{
    // The caller deletes the frame after its modal run.
    m_bAutoDelete = FALSE;
    g_hookFrame = this;
    g_lastMousePoint = CPoint(0, 0);
    // A WH_GETMESSAGE hook for this thread sees the input for all the viewer's windows, whichever
    // of them a message is for.
    g_hook = ::SetWindowsHookEx(WH_GETMESSAGE, &FullScreenFrame::GetMsgHook, AfxGetInstanceHandle(),
                                GetCurrentThreadId());
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->AddBroadcast(LoadResString(IDS_FULL_SCREEN_MESSAGE_GROUP), this, 1);
}

FullScreenFrame::~FullScreenFrame()
{
    // Destroyed here and not left to the base class, while this class's OnDestroy can still run.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    DeleteChildren();
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->RemoveBroadcast(LoadResString(IDS_FULL_SCREEN_MESSAGE_GROUP), this);
    if (g_hookFrame == this) {
        if (g_hook != nullptr)
            ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
        g_hookFrame = nullptr;
    }
    if (m_accelerators != nullptr)
        DestroyAcceleratorTable(m_accelerators);
}

void FullScreenFrame::DeleteChildren()
{
    // The command target goes first, as it reaches the dialog and the bar through this frame.
    m_commandTarget.reset();
    if (m_dialog && m_dialog->GetSafeHwnd() != nullptr)
        m_dialog->DestroyWindow();
    m_dialog.reset();
    m_bar.reset();
}

BOOL FullScreenFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!OUIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    return TRUE;
}

BOOL FullScreenFrame::Create(CWnd* owner, AlbumItem* start, CTypedPtrArray<CPtrArray, AlbumItem*>* items,
                             const CRect& rect)
{
    // Clears what an earlier viewing left, so the window can be used again with a new dialog. For
    // a new window OnCreate makes the bar during CreateEx, and the test below finds it.
    DeleteChildren();
    if (GetSafeHwnd() == nullptr &&
        !CreateEx(0, OUIFrameWnd::RegisterFrameClass(u"AfxFrameOrView90u"), nullptr, WS_POPUP | WS_VISIBLE, rect, owner,
                  0))
        return FALSE;
    if (!m_bar) {
        // A window left from an earlier viewing gets its bar and target again.
        if (!CreateBar())
            return FALSE;
        m_commandTarget = std::make_unique<FullScreenCT>(this);
    }
    m_dialog = std::make_unique<FullScreenDlg>(this);
    if (!m_dialog->Create(FullScreenDlg::IDD, this)) {
        DeleteChildren();
        return FALSE;
    }
    CRect client;
    GetClientRect(&client);
    // The dialog gets its full size before SetItems, which makes and places the photo windows in
    // its client area.
    m_dialog->MoveWindow(&client, TRUE);
    m_dialog->SetItems(start, items);
    m_dialog->ShowWindow(SW_SHOWNA);
    SetFocus();
    if (m_accelerators == nullptr)
        m_accelerators = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_FULL_SCREEN));
    RaiseBar();
    return TRUE;
}

int FullScreenFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (OUIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // -1 makes the window's creation fail, so Create returns FALSE.
    if (!CreateBar())
        return -1;
    m_commandTarget = std::make_unique<FullScreenCT>(this);
    return 0;
}

BOOL FullScreenFrame::CreateBar()
{
    EnableDocking(CBRS_ALIGN_ANY);
    m_toolBarManager.Create(this, EmptyButtonMap, 1, 1);
    m_bar = std::make_unique<FullScreenBar>(this, FullScreenBar::BarHeight);
    if (!m_bar->CreateBar()) {
        // Dropped on failure, so a bar that exists is one whose window was created; Create relies
        // on this.
        m_bar.reset();
        return FALSE;
    }
    m_bar->ShowWindow(SW_SHOWNA);
    return TRUE;
}

void FullScreenFrame::OnDestroy()
{
    if (m_timer != 0) {
        KillTimer(m_timer);
        m_timer = 0;
    }
    // The dialog keeps its layout and the bar its place while their windows go.
    if (m_dialog && m_dialog->GetSafeHwnd() != nullptr)
        m_dialog->DestroyWindow();
    if (m_bar && m_bar->GetSafeHwnd() != nullptr)
        m_bar->DestroyWindow();
    OUIFrameWnd::OnDestroy();
}

BOOL FullScreenFrame::IsBarVisible() const
{
    return m_bar && m_bar->GetSafeHwnd() != nullptr && (m_bar->GetStyle() & WS_VISIBLE) != 0 ? TRUE : FALSE;
}

void FullScreenFrame::ShowBar()
{
    // Does nothing while auto-hide is off, so input during the action menu cannot start the timer.
    if (m_hWnd == nullptr || !m_bar || !::IsWindow(m_bar->GetSafeHwnd()) || !m_autoHide)
        return;
    const BOOL wasHidden = !IsBarVisible();
    m_bar->ShowWindow(SW_SHOWNA);
    if (wasHidden)
        RaiseBar();
    // Each call starts the wait over, so the bar hides only after a full interval without input.
    if (m_timer != 0)
        KillTimer(m_timer);
    m_timer = SetTimer(HideTimerId, m_hideInterval, nullptr);
}

void FullScreenFrame::EnableAutoHide(BOOL enable)
{
    // Set before ShowBar, which returns at once when the flag is off. Switching off leaves the bar
    // as it is and only stops the timer.
    m_autoHide = enable;
    if (enable) {
        ShowBar();
    } else if (m_timer != 0) {
        KillTimer(m_timer);
        m_timer = 0;
    }
}

void FullScreenFrame::OnTimer(UINT_PTR)
{
    Default();
    if (m_bar && m_bar->GetSafeHwnd() != nullptr)
        m_bar->ShowWindow(SW_HIDE);
    // A Windows timer repeats until it is killed, so it is stopped after firing once; ShowBar
    // starts the next one.
    if (m_timer != 0)
        KillTimer(m_timer);
    m_timer = 0;
}

LRESULT FullScreenFrame::GetMsgHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code < 0 || code != HC_ACTION)
        return ::CallNextHookEx(g_hook, code, wParam, lParam);
    // The other hooks run first and their result is returned; the message itself is only read.
    const LRESULT result = ::CallNextHookEx(g_hook, code, wParam, lParam);
    if (const auto* message = reinterpret_cast<const MSG*>(lParam))
        NoteInput(*message);
    return result;
}

void FullScreenFrame::NoteInput(const MSG& message)
{
    if (g_hookFrame == nullptr)
        return;
    const CPoint point(message.pt);
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // Keys and clicks note the place too, so a repeated move message to the same point right
        // after them does not count.
        g_lastMousePoint = point;
        g_hookFrame->ShowBar();
        break;
    case WM_MOUSEMOVE:
        // A move to the same place is no input: windows repeat it when they change under the pointer.
        if (point != g_lastMousePoint) {
            g_lastMousePoint = point;
            g_hookFrame->ShowBar();
        }
        break;
    default:
        break;
    }
}

void FullScreenFrame::RaiseBar()
{
    // A window manager stacks a full-screen window over everything that is not active, so the
    // bar is brought up as the active window; it hands the keys on to the frame.
    if (IsBarVisible())
        ::BringWindowToTop(m_bar->GetSafeHwnd());
}

void FullScreenFrame::OnActivate(UINT state, CWnd*, BOOL)
{
    Default();
    if (state != WA_INACTIVE && IsBarVisible())
        PostMessage(WM_FULLSCREEN_RAISE_BAR, 0, 0);
}

LRESULT FullScreenFrame::OnRaiseBar(WPARAM, LPARAM)
{
    RaiseBar();
    return 0;
}

LRESULT FullScreenFrame::OnFocusFrame(WPARAM, LPARAM)
{
    SetFocus();
    return 0;
}

BOOL FullScreenFrame::TranslateKeys(MSG* pMsg)
{
    // The table is loaded by Create; until then keys pass untouched. A match is sent to the frame
    // as a command, and TRUE keeps the key from further handling.
    return pMsg != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_accelerators != nullptr &&
                   m_hWnd != nullptr && TranslateAccelerator(m_hWnd, m_accelerators, pMsg) != 0
               ? TRUE
               : FALSE;
}

BOOL FullScreenFrame::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateKeys(pMsg))
        return TRUE;
    return OUIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL FullScreenFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The viewer's command group is offered the command first; the frame's own routing gets only
    // what is left unhandled.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL FullScreenFrame::OnEraseBkgnd(CDC* dc)
{
    if (m_dialog && m_dialog->GetSafeHwnd() != nullptr) {
        CRect rect;
        m_dialog->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, while the clip region needs client ones. Cutting
        // the dialog out keeps the erase from flashing over the photos.
        ScreenToClient(&rect);
        dc->ExcludeClipRect(&rect);
    }
    return OUIFrameWnd::OnEraseBkgnd(dc);
}

LRESULT FullScreenFrame::OnFullScreenClose(WPARAM, LPARAM)
{
    // Saved while the bar still has its window. Ending the loop destroys nothing here, so the
    // dialog's pending edits can still be read afterwards.
    OUIControlBarMgr::SaveState(BarStateKey, BarStateSection, this, OUIControlBarMgrList{&m_toolBarManager}, 1);
    EndModalLoop(0);
    return 0;
}
