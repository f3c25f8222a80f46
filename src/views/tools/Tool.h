#pragma once
// Tool: the base of the interaction tools. It receives the pointer and key messages of the window
// it works in and tells a left press apart as a click, a double click or a drag (a track): a
// press waits for the double-click time, without blocking, to see whether the button comes up,
// clicks again or the pointer moves away.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

class CWnd;

class Tool {
public:
    Tool() = default;
    virtual ~Tool();
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    virtual void OnKillFocus(CWnd* newFocus) { (void)newFocus; }
    virtual void OnButtonDoubleClick(UINT flags, const CPoint& point);
    virtual void OnRightButtonDoubleClick(UINT flags, const CPoint& point);
    virtual void OnMiddleButtonDoubleClick(UINT flags, const CPoint& point);
    virtual void OnButtonDown(UINT flags, const CPoint& point);
    virtual void OnRightButtonDown(UINT flags, const CPoint& point);
    virtual void OnMiddleButtonDown(UINT flags, const CPoint& point);
    virtual void OnButtonUp(UINT flags, const CPoint& point);
    virtual void OnRightButtonUp(UINT flags, const CPoint& point);
    virtual void OnMiddleButtonUp(UINT flags, const CPoint& point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, const CPoint& point);
    virtual void OnMouseMove(UINT flags, const CPoint& point);
    virtual void OnKeyUp(UINT key, UINT repeatCount, UINT keyFlags);
    virtual void OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags);
    virtual void OnChar(UINT character, UINT repeatCount, UINT keyFlags);
    virtual void OnCaptureChanged(CWnd* window);
    virtual void Activate();
    virtual void Deactivate();
    virtual void Reset();
    virtual void OnHover(const CPoint& point) { (void)point; }
    virtual BOOL IsPressed() { return m_pressed; }
    virtual void UpdateCursor() {}
    virtual int HitTest() { return 0; }
    virtual void SetPressed(BOOL pressed);
    virtual HWND GetWindow() { return nullptr; }
    // Null repaints the whole window.
    virtual void Invalidate(const CRect* rect = nullptr) { (void)rect; }
    virtual void UpdateWindow() {}
    virtual BOOL HasCapture() { return m_capture; }
    virtual void Capture(BOOL redraw) { (void)redraw; }
    virtual void ReleaseCapture(BOOL redraw) { (void)redraw; }
    virtual BOOL BeginTrack();
    virtual void TrackMove() {}
    virtual void EndTrack();
    virtual int GetDragThreshold() { return m_dragThreshold; }
    virtual void SetDragThreshold(int pixels) { m_dragThreshold = pixels; }
    virtual BOOL IsPastDragThreshold();
    virtual BOOL ShouldBeginDrag();
    virtual BOOL MaybeBeginDrag();
    virtual BOOL CanCancel() { return TRUE; }

    // The position of the message being handled, in the client coordinates of the tool's window.
    CPoint GetMessagePoint();
    static CRect NormalizeRect(const CRect& rect);

    // The window hands each left-button and move message here before the tool's handler, so
    // that a press still waiting for its double-click time knows what followed it.
    void NoteInput(UINT message, const CPoint& point);
    BOOL IsWaitingForDoubleClick() const { return m_waitTimer != 0; }

    BOOL IsTracking() const { return m_tracking; }
    BOOL IsButtonDown() const { return m_buttonDown; }
    BOOL SawUp() const { return m_sawUp; }
    BOOL SawDoubleClick() const { return m_sawDoubleClick; }
    BOOL SawMove() const { return m_sawMove; }
    BOOL HasMoved() const { return m_moved; }
    const CPoint& GetPressPoint() const { return m_pressPoint; }
    const CPoint& GetRightPressPoint() const { return m_rightPressPoint; }
    const CPoint& GetMiddlePressPoint() const { return m_middlePressPoint; }
    const CPoint& GetLastMovePoint() const { return m_lastMovePoint; }
    int GetHitAtPress() const { return m_hitAtPress; }
    int GetHitAtRelease() const { return m_hitAtRelease; }

protected:
    // Capture and release for a tool that works in one window: captured once, and the capture
    // change of its own release ignored.
    void CaptureWindow(CWnd* window, BOOL redraw);
    void ReleaseWindowCapture(BOOL redraw);

    // A press's double-click time is over (or it had none to wait for).
    virtual void OnDoubleClickWaitOver() {}

    CPoint m_pressPoint;
    CPoint m_rightPressPoint;
    CPoint m_middlePressPoint;
    CPoint m_lastMovePoint;
    BOOL m_moved = FALSE;
    BOOL m_tracking = FALSE;
    // Set only while the tool releases the capture itself, so that the change it causes is ignored.
    BOOL m_releasingCapture = FALSE;
    BOOL m_buttonDown = FALSE;
    BOOL m_sawUp = FALSE;
    BOOL m_sawDoubleClick = FALSE;
    BOOL m_sawMove = FALSE;
    BOOL m_capture = FALSE;
    int m_dragThreshold = 0;
    int m_hitAtPress = 0;
    int m_hitAtRelease = 0;
    BOOL m_pressed = FALSE;

private:
    void StartDoubleClickWait();
    // The wait is over: a press that was neither released nor clicked again may begin a track.
    void EndDoubleClickWait();
    void CancelDoubleClickWait();
    static void DoubleClickTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

    UINT_PTR m_waitTimer = 0;
};

// While the left button or Ctrl is held.
BOOL IsLeftButtonDown();
BOOL IsCtrlKeyDown();
// The MK_ flags of the right and middle buttons, Shift and Ctrl, as they are held now.
UINT HeldKeyFlags();
// Computed in double precision and rounded to single.
float Sqrt(float value);
