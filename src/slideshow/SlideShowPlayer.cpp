/*
 * Opens one slideshow in its own render engine, shows it in a child window and starts it playing
 * or paused. Two repeating timers then drive it: one moves the progress display and restarts a
 * repeating show, the other refreshes the control bar's buttons. m_frame decides much of the
 * behaviour: with a slideshow frame as parent the player handles the mouse itself, otherwise it
 * passes buttons and wheel on to the parent. A third, one-shot timer hides the cursor and the bar
 * once the mouse has rested, and the next real movement brings them back.
 */
#include "src/slideshow/SlideShowPlayer.h"

#include "outside/ui/MenuMgr.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowBar.h"
#include "src/slideshow/SlideShowFrame.h"
#include "src/slideshow/SlideShowProgress.h"

void SlideShowNotify::OnNotify(UINT key)
{
    if (m_owner != nullptr)
        m_owner->OnSlideShowNotify(key);
}

BEGIN_MESSAGE_MAP(SlideShowPlayer, OrvelAV::CVideoPreviewWindow)
ON_WM_CONTEXTMENU()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

SlideShowPlayer::SlideShowPlayer() = default;

SlideShowPlayer::~SlideShowPlayer()
{
    // The window is destroyed here, while the object is still a whole SlideShowPlayer and
    // OnDestroy can run. The preview then lets go of the engine before the engine closes.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    delete m_notify;
    m_notify = nullptr;
    Init(nullptr, OrvelAV::CVideoPreviewOptions());
    Close();
}

BOOL SlideShowPlayer::Create(CWnd* parent, SlideShow* show, const std::vector<O2DLtGeneral>& transforms,
                             const CRect& rect, BOOL contextMenu, int cursorMode)
{
    m_cursorMode = cursorMode;
    m_contextMenu = contextMenu;
    // The rectangle is moved to the origin because the engine draws in the window's client area. A
    // rect from (100, 50) to (420, 290) opens the engine with (0, 0, 320, 240).
    if (show == nullptr || !Open({show}, {transforms}, CRect(0, 0, rect.Width(), rect.Height())))
        return FALSE;
    // Null for any other kind of parent. That turns on the message forwarding in WindowProc and
    // leaves out the progress and bar work.
    m_frame = dynamic_cast<SlideShowFrame*>(parent);
    Init(GetRenderEngine(), OrvelAV::CVideoPreviewOptions{OrvelAV::CVideoPreviewOptions::kPlaySound});
    if (GetSafeHwnd() == nullptr) {
        LPCTSTR windowClass = AfxRegisterWndClass(ClassStyle, ::LoadCursor(nullptr, IDC_ARROW));
        if (!CWnd::Create(windowClass, nullptr, WindowStyle, rect, parent, 0)) {
            // The preview is detached before the engine closes, in the same order as in the
            // destructor.
            Init(nullptr, OrvelAV::CVideoPreviewOptions());
            Close();
            return FALSE;
        }
    }
    // Shown without being activated, so the window in use keeps the focus.
    ShowWindow(SW_SHOWNA);
    SetViewTransform(false);
    // A second Create on the same window would otherwise leave the earlier notifier and its timers
    // running.
    delete m_notify;
    m_notify = new SlideShowNotify(this);
    m_notify->StartTimer(ProgressInterval, ProgressKey);
    m_notify->StartTimer(CommandStateInterval, CommandStateKey);
    m_repeat = show->GetRepeat();
    if (show->GetPauseOnStart()) {
        Seek(0);
        Pause();
    } else {
        Play();
    }
    return TRUE;
}

LRESULT SlideShowPlayer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The range covers down, up and double-click of the left, right and middle buttons. Mouse move
    // lies just below it and the wheel just above, so both are tested by name.
    const bool button = message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK;
    CWnd* parent = GetParent();
    if (m_frame != nullptr || parent == nullptr || (!button && message != WM_MOUSEWHEEL && message != WM_MOUSEMOVE))
        return OrvelAV::CVideoPreviewWindow::WindowProc(message, wParam, lParam);
    // The player handles the move too, so that its cursor mode still works when the parent
    // receives the message.
    if (message == WM_MOUSEMOVE)
        OrvelAV::CVideoPreviewWindow::WindowProc(message, wParam, lParam);
    // Button and move messages carry client coordinates and must be mapped: a click at (5, 5) in a
    // player placed at (40, 30) reaches the parent as (45, 35). The wheel message already carries
    // screen coordinates and goes on unchanged.
    if (message != WM_MOUSEWHEEL) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(parent, &point, 1);
        lParam = MAKELPARAM(point.x, point.y);
    }
    return parent->SendMessage(message, wParam, lParam);
}

void SlideShowPlayer::OnSlideShowNotify(UINT key)
{
    if (key == ProgressKey) {
        const LONGLONG time = GetTime();
        if (m_frame != nullptr)
            if (SlideShowProgress* progress = m_frame->GetProgress())
                progress->SetTime(time);
        // The end is noticed on a progress tick. Stop comes first so that Play starts the show
        // over.
        if (m_repeat && time >= GetTotalDuration()) {
            Stop();
            Play();
        }
    } else if (key == CommandStateKey) {
        if (m_frame != nullptr)
            if (SlideShowBar* bar = m_frame->GetBar(); bar != nullptr && bar->GetSafeHwnd() != nullptr)
                bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    }
}

void SlideShowPlayer::OnContextMenu(CWnd*, CPoint point)
{
    if (!m_contextMenu)
        return;
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenu(u"SlideShow");
    CWnd* owner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : GetParent();
    if (menu == nullptr || owner == nullptr)
        return;
    if (m_frame != nullptr)
        menu->CheckMenuItem(ID_SLIDESHOW_VIEW_TOOLBAR, m_frame->IsBarVisible() ? MF_CHECKED : MF_UNCHECKED);
    // The cursor shows while the menu is open.
    if (m_cursorHidden)
        ShowCursorAgain();
    // TPM_RETURNCMD makes the call return the chosen command instead of posting it. Zero means the
    // menu was closed without a choice, and nothing is sent.
    const UINT command =
        static_cast<UINT>(menu->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, owner));
    if (command != 0)
        owner->SendMessage(WM_COMMAND, command, 0);
}

void SlideShowPlayer::HideCursor()
{
    m_cursorHidden = TRUE;
    SetCursor(nullptr);
}

void SlideShowPlayer::ShowCursorAgain()
{
    m_cursorHidden = FALSE;
    SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

BOOL SlideShowPlayer::IsOverBar(CPoint screen) const
{
    SlideShowBar* bar = m_frame != nullptr ? m_frame->GetBar() : nullptr;
    CWnd* floating = bar != nullptr ? bar->GetFloatingFrame() : nullptr;
    // Only a visible floating bar counts. A docked bar, or no frame at all, gives FALSE.
    if (floating == nullptr || floating->GetSafeHwnd() == nullptr || !floating->IsWindowVisible())
        return FALSE;
    CRect rect;
    floating->GetWindowRect(&rect);
    return rect.PtInRect(screen);
}

void SlideShowPlayer::OnMouseMove(UINT, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_cursorMode == CursorHiddenOverPlayer) {
        HideCursor();
        return;
    }
    if (m_cursorMode != CursorHiddenAfterRest)
        return;
    if (m_cursorHidden) {
        // Windows can send a move message although the mouse stayed put, for instance when a
        // window under it disappears. Comparing screen points keeps hiding the bar from waking the
        // cursor at once.
        if (!m_hasLastPoint || screen != m_lastPoint) {
            ShowCursorAgain();
            // Only a bar hidden by the rest timer comes back. One that was hidden in another way
            // stays hidden.
            if (m_barHidden && m_frame != nullptr) {
                m_frame->ShowBar(TRUE);
                m_barHidden = FALSE;
            }
        } else if (!IsOverBar(screen)) {
            SetCursor(nullptr);
        }
    }
    RestartRestTimer(screen);
}

void SlideShowPlayer::RestartRestTimer(CPoint screen)
{
    if (m_cursorMode != CursorHiddenAfterRest)
        return;
    // A repeated message at the same point must not prolong a running countdown. Once the timer
    // has fired m_hideTimer is 0, so the same point may start a new one.
    if (m_hideTimer != 0 && m_hasLastPoint && screen == m_lastPoint)
        return;
    if (m_hideTimer != 0)
        KillTimer(m_hideTimer);
    m_lastPoint = screen;
    m_hasLastPoint = TRUE;
    m_hideTimer = SetTimer(RestTimer, m_hideDelay, nullptr);
}

void SlideShowPlayer::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != RestTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    const BOOL overBar = IsOverBar(cursor);
    // Set even over the bar, where the arrow stays visible. The flag therefore says that the mouse
    // has rested, not that the cursor is out of sight.
    m_cursorHidden = TRUE;
    if (!overBar)
        SetCursor(nullptr);
    if (m_frame != nullptr && m_frame->IsBarVisible() && !overBar) {
        m_frame->ShowBar(FALSE);
        m_barHidden = TRUE;
    }
    // Windows timers repeat, so this one is stopped after its first tick. The next mouse move
    // starts it again.
    KillTimer(m_hideTimer);
    m_hideTimer = 0;
}

void SlideShowPlayer::OnDestroy()
{
    // Both kinds of timer are stopped before the base class tears the window down, so no tick
    // reaches a player without a window.
    delete m_notify;
    m_notify = nullptr;
    if (m_hideTimer != 0)
        KillTimer(m_hideTimer);
    m_hideTimer = 0;
    OrvelAV::CVideoPreviewWindow::OnDestroy();
}
