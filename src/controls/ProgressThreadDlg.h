#pragma once
// ProgressThreadDlg: the floating progress window's frame, on its own window thread: margins,
// the close box, hover tracking, dragging and double-buffered painting. The content comes from
// a derived class; the picture reaches the screen through a mirror on the GUI thread.
#include <memory>

#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"
#include "platform/core/Sync.h"
#include "platform/ui/Wnd.h"
#include "src/imaging/LtUserMemBitmap.h"

class ProgressThread;
class ProgressThreadDlg;
class WindowMirror;

// Tracks what lies under the pointer in a progress window: nothing, the right-hand strip or
// the close box. While something is hit it tests again every interval, so leaving clears it.
class ProgressThreadDlgHitTestTracker {
public:
    static constexpr int HitNothing = 0;
    static constexpr int HitStrip = 53;
    static constexpr int HitCloseBox = 54;
    static constexpr UINT_PTR RetestTimerId = 0x5054;

    virtual ~ProgressThreadDlgHitTestTracker() = default;
    virtual void Attach(UINT intervalMs, ProgressThreadDlg* window);
    // Tests the point (client coordinates); on a change tells the window. TRUE when it changed.
    BOOL Update(CPoint point);
    // The timer's test, at the pointer's last known place.
    void Retest();
    int GetHit() const { return hit; }

protected:
    // Sets the new hit; TRUE when it differs from the current one.
    virtual BOOL HitTest(CPoint point, int& newHit);
    virtual void OnHitChanged(int oldHit, int newHit);
    virtual CPoint GetCursorPoint();

private:
    ProgressThreadDlg* trackedWindow = nullptr;
    UINT intervalMs = 500;
    int hit = HitNothing;
};

class ProgressThreadDlg : public CWnd {
public:
    ProgressThreadDlg(ProgressThread* owner, BOOL showThumbnail);
    ~ProgressThreadDlg() override;

    virtual void GetContentSize(CSize& size) = 0;
    virtual void Refresh() = 0;
    virtual void CreateControls() = 0;
    virtual void PrePaint(const CRect& clip);
    virtual void PaintCloseButton(const CRect& clip);
    virtual void PaintBody(const CRect& clip);
    virtual void UpdateCursor();
    virtual void UpdateHover(CPoint point);
    virtual void OnClick();

    CSize GetWindowSizeForContent(CSize content) const;
    CRect GetContentRect() const;
    // Left, top, right and bottom strips around the content.
    void GetFrameStrips(CRect strips[4]) const;
    // Empty when the worker cannot be cancelled.
    CRect GetCloseButtonRect() const;
    BOOL IsInRightStrip(CPoint point) const;
    BOOL IsInCloseButton(CPoint point) const;
    void InvalidateCloseButton();
    // Where the pointer was last seen over the window (client coordinates); (-1, -1) once it left.
    CPoint GetPointerPoint() const;

    ProgressThread* GetOwnerThread() const { return owner; }
    BOOL IsCancellable() const { return cancellable; }
    BOOL IsDragging() const { return dragging; }
    int GetHoverHit() const { return tracker != nullptr ? tracker->GetHit() : 0; }
    LtUserMemBitmap* GetBackBuffer() const { return backBuffer.GetPtr(); }
    // How often the window repainted, for callers that wait for a refresh to show.
    LONG GetPaintCount() { return InterlockedCompareExchange(&paintCount, 0, 0); }

    static constexpr int DragThreshold = 2;

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnProgressUpdate(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* window);
    void OnMouseLeave();
    void OnTimer(UINT_PTR id);
    void OnShowWindow(BOOL show, UINT status);
    void OnWindowPosChanged(WINDOWPOS* pos);
    DECLARE_MESSAGE_MAP()

    BOOL showThumbnail;

private:
    void ClassifyPress();
    BOOL IsBeyondDragThreshold() const;
    void BeginDrag();
    void DragTo();
    void EndDrag();
    void CaptureMouse();
    void ReleaseMouse();
    void OnCaptureLost();
    // Shows the back buffer's part inside the clip on screen.
    void Present(const CRect& clip);

    ProgressThread* owner;
    BOOL cancellable;
    CRect margins{4, 5, 18, 2};
    Kernel::CPtr<LtUserMemBitmap> backBuffer;
    ProgressThreadDlgHitTestTracker* tracker = nullptr;
    HCURSOR stripCursor = nullptr;
    HCURSOR closeCursor = nullptr;
    CPoint pressPoint;
    CPoint pressScreenPoint;
    int dragThreshold = DragThreshold;
    int closeInset = 2;
    BOOL pressed = FALSE;
    BOOL upSeen = FALSE;
    BOOL doubleClickSeen = FALSE;
    BOOL moveSeen = FALSE;
    CPoint mousePoint;
    CPoint lastDragPoint;
    int hitAtPress = 0;
    BOOL captured = FALSE;
    BOOL releasingCapture = FALSE;
    BOOL dragging = FALSE;
    // The left button as the last mouse message had it.
    BOOL leftButtonDown = FALSE;
    CRect windowRectAtPress;
    // The pointer's last screen place, kept while it is over the window: the timer's re-tests
    // have no place of their own.
    CPoint pointerScreen;
    BOOL pointerInside = FALSE;
    std::unique_ptr<WindowMirror> mirror;
    volatile LONG paintCount = 0;
};
