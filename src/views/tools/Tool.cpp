/*
 * Sorts a left press into a click, a double click or a track from the messages that follow it.
 * OnButtonDown clears the flags and starts a thread timer, NoteInput sets the flags while that
 * timer runs, and EndDoubleClickWait reads them to decide whether BeginTrack is called. With a
 * threshold above 0, OnMouseMove can still begin a track later through MaybeBeginDrag. A nonzero
 * m_waitTimer means a wait is running, and its entry in WaitingTools leads the timer's callback
 * back to the tool.
 */
#include "src/views/tools/Tool.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"

#include <cmath>
#include <map>
#include <utility>

namespace {

// The tools whose press waits for its double-click time, by their thread timer.
std::map<UINT_PTR, Tool*>& WaitingTools()
{
    // Holds plain pointers, so an entry must go when its timer is cancelled and before its tool
    // dies.
    static std::map<UINT_PTR, Tool*> tools;
    return tools;
}

CPoint MessagePointOf(DWORD position)
{
    // The halves are signed: 0xFFF6 is -10, a point left of the primary monitor, and would read as
    // 65526 without the cast.
    return CPoint(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
}

} // namespace

Tool::~Tool()
{
    // Otherwise the timer could still fire and reach a destroyed tool through the map.
    CancelDoubleClickWait();
}

void Tool::OnButtonDoubleClick(UINT, const CPoint& point)
{
    NoteInput(WM_LBUTTONDBLCLK, point);
    m_pressPoint = point;
}

void Tool::OnRightButtonDoubleClick(UINT, const CPoint& point)
{
    m_rightPressPoint = point;
}

void Tool::OnMiddleButtonDoubleClick(UINT, const CPoint& point)
{
    m_middlePressPoint = point;
}

void Tool::OnButtonDown(UINT, const CPoint& point)
{
    CancelDoubleClickWait();
    Capture(TRUE);
    OnHover(point);
    // Taken after OnHover, so that a tool which looks up its target there answers for the press
    // point.
    m_hitAtPress = HitTest();
    UpdateCursor();
    m_buttonDown = TRUE;
    // The press point and the cleared flags must be in place before the wait starts, which
    // compares with the one and sets the others.
    m_pressPoint = point;
    m_sawUp = FALSE;
    m_sawDoubleClick = FALSE;
    m_sawMove = FALSE;
    if (GetWindow() != nullptr) {
        StartDoubleClickWait();
        if (m_waitTimer != 0)
            return;
    }
    // Reached without a window, when a queued move already left the press point, or when no timer
    // could be made: the press is then decided at once.
    EndDoubleClickWait();
}

void Tool::StartDoubleClickWait()
{
    // What is queued already counts as seen during the wait; a move away from the press point
    // ends the wait at once.
    const HWND window = GetWindow();
    // A queued message carries its position in screen coordinates, so the press point is converted
    // before the two are compared.
    POINT pressScreen = m_pressPoint;
    ::ClientToScreen(window, &pressScreen);
    MSG waiting{};
    // The peeks leave the messages in the queue, so their handlers still run in the usual order.
    if (PeekMessage(&waiting, window, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE | PM_NOYIELD))
        m_sawUp = TRUE;
    if (PeekMessage(&waiting, window, WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK, PM_NOREMOVE | PM_NOYIELD))
        m_sawDoubleClick = TRUE;
    if (PeekMessage(&waiting, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE | PM_NOYIELD)) {
        m_sawMove = TRUE;
        if (waiting.pt.x != pressScreen.x || waiting.pt.y != pressScreen.y)
            return;
    }
    // With no window the system chooses the timer's id, which becomes the key in the map. The
    // extra millisecond lets the double-click time pass in full: 500 gives a timer of 501.
    m_waitTimer = ::SetTimer(nullptr, 0, GetDoubleClickTime() + 1, &Tool::DoubleClickTimerProc);
    if (m_waitTimer != 0)
        WaitingTools()[m_waitTimer] = this;
}

void Tool::DoubleClickTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    // A timer message already queued when its timer was killed can still arrive; its id is no
    // longer in the map and it is ignored.
    auto found = WaitingTools().find(id);
    if (found != WaitingTools().end())
        found->second->EndDoubleClickWait();
}

void Tool::CancelDoubleClickWait()
{
    if (m_waitTimer == 0)
        return;
    ::KillTimer(nullptr, m_waitTimer);
    WaitingTools().erase(m_waitTimer);
    m_waitTimer = 0;
}

void Tool::EndDoubleClickWait()
{
    // First, because the timer would repeat, and because a zero m_waitTimer keeps input noted from
    // here on from ending the wait again.
    CancelDoubleClickWait();
    // A threshold of 0 begins a track for every press that was neither released nor clicked again.
    if (!m_sawUp && !m_sawDoubleClick && IsPastDragThreshold())
        BeginTrack();
    UpdateCursor();
    OnDoubleClickWaitOver();
}

void Tool::NoteInput(UINT message, const CPoint& point)
{
    // Input outside a wait leaves the flags as they are, so noting the same message twice, by the
    // window and by the handler, does no harm.
    if (m_waitTimer == 0)
        return;
    switch (message) {
    case WM_LBUTTONUP:
        m_sawUp = TRUE;
        break;
    case WM_LBUTTONDBLCLK:
        m_sawDoubleClick = TRUE;
        break;
    case WM_MOUSEMOVE:
        m_sawMove = TRUE;
        // A move message at the press point itself is recorded but does not end the wait. After a
        // press at (10, 10), one at (11, 10) does.
        if (point.x != m_pressPoint.x || point.y != m_pressPoint.y)
            EndDoubleClickWait();
        break;
    default:
        break;
    }
}

void Tool::OnRightButtonDown(UINT, const CPoint& point)
{
    m_rightPressPoint = point;
    UpdateCursor();
}

void Tool::OnMiddleButtonDown(UINT, const CPoint& point)
{
    m_middlePressPoint = point;
    UpdateCursor();
}

void Tool::OnButtonUp(UINT, const CPoint& point)
{
    // A release does not stop the timer: a second click may still follow, and m_sawUp keeps the
    // end of the wait from beginning a track.
    NoteInput(WM_LBUTTONUP, point);
    ReleaseCapture(TRUE);
    if (m_tracking)
        EndTrack();
    m_buttonDown = FALSE;
    OnHover(point);
    m_hitAtRelease = HitTest();
    UpdateCursor();
}

void Tool::OnRightButtonUp(UINT, const CPoint&)
{
    UpdateCursor();
}

void Tool::OnMiddleButtonUp(UINT, const CPoint&)
{
    UpdateCursor();
}

BOOL Tool::OnMouseWheel(UINT, short, const CPoint&)
{
    return TRUE;
}

void Tool::OnMouseMove(UINT, const CPoint& point)
{
    NoteInput(WM_MOUSEMOVE, point);
    UpdateCursor();
    // While the button is held the hover stays on what was pressed.
    if (!m_tracking && !IsLeftButtonDown())
        OnHover(point);
    // May set m_tracking, in which case this same move is already passed to TrackMove.
    MaybeBeginDrag();
    // Before the move point is stored, so that an override still finds the previous one.
    if (m_tracking)
        TrackMove();
    m_lastMovePoint = point;
    m_moved = TRUE;
}

void Tool::OnKeyUp(UINT, UINT, UINT) {}
void Tool::OnKeyDown(UINT, UINT, UINT) {}
void Tool::OnChar(UINT, UINT, UINT) {}

void Tool::OnCaptureChanged(CWnd*)
{
    // A tool that refuses to be cancelled keeps its track and its button state when the capture
    // goes elsewhere.
    if (m_releasingCapture || !CanCancel())
        return;
    if (m_tracking)
        Reset();
    m_buttonDown = FALSE;
}

void Tool::CaptureWindow(CWnd* window, BOOL redraw)
{
    // A tool that captures through here is asked at the press and again by BeginTrack; the second
    // request does nothing.
    if (m_capture)
        return;
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        window->SetCapture();
    m_capture = TRUE;
    if (redraw)
        Invalidate(nullptr);
}

void Tool::ReleaseWindowCapture(BOOL redraw)
{
    if (!m_capture)
        return;
    // Windows sends the capture change before ::ReleaseCapture returns, so the flag must be up
    // around the call, or OnCaptureChanged could reset the tool.
    m_releasingCapture = TRUE;
    ::ReleaseCapture();
    m_releasingCapture = FALSE;
    m_capture = FALSE;
    if (redraw)
        Invalidate(nullptr);
}

void Tool::Activate()
{
    Invalidate(nullptr);
}

void Tool::Deactivate()
{
    // A press of a tool that is no longer active must not begin a track later.
    CancelDoubleClickWait();
    if (m_tracking)
        EndTrack();
}

void Tool::Reset()
{
    CancelDoubleClickWait();
    if (m_tracking)
        EndTrack();
    m_sawUp = FALSE;
    m_sawDoubleClick = FALSE;
    m_sawMove = FALSE;
    m_buttonDown = FALSE;
}

void Tool::SetPressed(BOOL pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    Invalidate(nullptr);
}

BOOL Tool::BeginTrack()
{
    m_tracking = TRUE;
    Capture(TRUE);
    Invalidate(nullptr);
    SetPressed(TRUE);
    return TRUE;
}

void Tool::EndTrack()
{
    // Cleared before the release, so that a capture change arriving meanwhile finds no track to
    // end a second time.
    m_tracking = FALSE;
    ReleaseCapture(TRUE);
    Invalidate(nullptr);
    SetPressed(FALSE);
}

BOOL Tool::IsPastDragThreshold()
{
    const CPoint current = GetMessagePoint();
    const float dx = static_cast<float>(m_pressPoint.x - current.x);
    const float dy = static_cast<float>(m_pressPoint.y - current.y);
    // Rounded to whole pixels: from (10, 10) to (13, 14) is 5 and passes a threshold of 5, while
    // (13, 13) is 4.24, becomes 4 and does not.
    const float distance = std::nearbyint(Sqrt(dx * dx + dy * dy));
    return static_cast<int>(distance) >= m_dragThreshold ? TRUE : FALSE;
}

BOOL Tool::ShouldBeginDrag()
{
    // A threshold of 0 never begins a drag here; such a tool gets its track from the end of the
    // wait.
    return m_buttonDown && m_dragThreshold > 0 && !m_tracking && IsLeftButtonDown() && IsPastDragThreshold()
               ? TRUE
               : FALSE;
}

BOOL Tool::MaybeBeginDrag()
{
    if (!ShouldBeginDrag())
        return FALSE;
    // The drag starts from what lies under the press, not under the pointer now.
    OnHover(m_pressPoint);
    return BeginTrack();
}

CPoint Tool::GetMessagePoint()
{
    // The position belongs to the last message taken from the queue, so it also serves the timer's
    // callback, which is given no point.
    POINT point = MessagePointOf(GetMessagePos());
    ::ScreenToClient(GetWindow(), &point);
    return point;
}

CRect Tool::NormalizeRect(const CRect& rect)
{
    CRect normal = rect;
    normal.NormalizeRect();
    return normal;
}

BOOL IsLeftButtonDown()
{
    // The high bit means held, as of the messages processed so far rather than at this very
    // instant.
    return (GetKeyState(VK_LBUTTON) & 0x8000) != 0 ? TRUE : FALSE;
}

BOOL IsCtrlKeyDown()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0 ? TRUE : FALSE;
}

UINT HeldKeyFlags()
{
    UINT flags = 0;
    const std::pair<int, UINT> keys[] = {
        {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON}, {VK_SHIFT, MK_SHIFT}, {VK_CONTROL, MK_CONTROL}};
    // Shift and Ctrl held together give MK_SHIFT | MK_CONTROL, 0x4 | 0x8 = 0xC.
    for (const auto& [key, flag] : keys)
        if ((GetKeyState(key) & 0x8000) != 0)
            flags |= flag;
    return flags;
}

float Sqrt(float value)
{
    return static_cast<float>(std::sqrt(static_cast<double>(value)));
}
