/*
 * Paints the floating progress window and turns mouse messages into a click on its close box or a
 * drag of the whole window. Painting goes into a 24-bit back buffer that is handed to the mirror;
 * nothing is drawn into the paint DC. The tracker keeps what the pointer is over and retests it by
 * timer, and the close box's look, the cursor and the click depend on that result. A press ends
 * either as a click in OnLButtonUp or as a drag that holds the mouse capture. OnCreate makes the
 * tracker and the mirror, so several handlers check for null.
 */
#include "src/controls/ProgressThreadDlg.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowMirror.h"
#include "src/controls/HandCursor.h"
#include "src/controls/ProgressThread.h"
#include "src/imaging/BitmapFill.h"

#include <cmath>
#include <utility>

namespace {

// Replaces the top byte and keeps the other three: 0x00336699 becomes 0xFF336699.
constexpr AlphaColorRef Opaque(COLORREF colour)
{
    return 0xFF000000u | (colour & 0x00FFFFFFu);
}

constexpr AlphaColorRef White = 0xFFFFFFFFu;

// The share `part` of colour a plus the rest of colour b.
AlphaColorRef Mix(AlphaColorRef a, AlphaColorRef b, float part)
{
    return Opaque(AddColoursSaturated(ScaleColour(a, part), ScaleColour(b, 1.0f - part)));
}

// Empty rectangles are skipped, so callers need not check strips of zero width; the alpha byte is
// masked off for the 24-bit buffer.
void Fill(LtUserMemBitmap* bitmap, CRect rect, AlphaColorRef colour)
{
    if (!rect.IsRectEmpty())
        FillRect24(bitmap, &rect, colour & 0x00FFFFFFu);
}

// Colours of the frame, from the system highlight colour.
struct FrameTones {
    AlphaColorRef frame;
    AlphaColorRef light25;
    AlphaColorRef light50;
    AlphaColorRef dark;

    FrameTones()
    {
        // The tones build on each other, so the order matters: both light tones are mixed from the
        // frame tone, and the dark one is light50 scaled by half with no white added.
        frame = Mix(Opaque(::GetSysColor(COLOR_HIGHLIGHT)), White, 0.85f);
        light25 = Mix(frame, White, 0.75f);
        light50 = Mix(frame, White, 0.5f);
        dark = Opaque(ScaleColour(light50, 0.5f));
    }
};

} // namespace

void ProgressThreadDlgHitTestTracker::Attach(UINT interval, ProgressThreadDlg* window)
{
    intervalMs = interval;
    trackedWindow = window;
}

BOOL ProgressThreadDlgHitTestTracker::HitTest(CPoint point, int& newHit)
{
    newHit = HitNothing;
    CRect client;
    trackedWindow->GetClientRect(&client);
    // A disabled window reports nothing under the pointer, so its close box neither lights up nor
    // reacts to a click.
    if (client.PtInRect(point) && trackedWindow->IsWindowEnabled()) {
        if (trackedWindow->IsInRightStrip(point))
            newHit = trackedWindow->IsInCloseButton(point) ? HitCloseBox : HitStrip;
    }
    return newHit != hit ? TRUE : FALSE;
}

void ProgressThreadDlgHitTestTracker::OnHitChanged(int oldHit, int newHit)
{
    if (oldHit == HitCloseBox || newHit == HitCloseBox)
        trackedWindow->InvalidateCloseButton();
}

CPoint ProgressThreadDlgHitTestTracker::GetCursorPoint()
{
    return trackedWindow->GetPointerPoint();
}

BOOL ProgressThreadDlgHitTestTracker::Update(CPoint point)
{
    if (trackedWindow == nullptr)
        return FALSE;
    int newHit = HitNothing;
    if (!HitTest(point, newHit))
        return FALSE;
    // The new hit is stored before OnHitChanged runs, so a repaint that follows sees the current
    // state.
    const int oldHit = std::exchange(hit, newHit);
    // The timer runs only while the pointer is over the strip or the close box. It catches changes
    // that bring no mouse message, such as the window moving away or being disabled.
    if (hit != HitNothing)
        trackedWindow->SetTimer(RetestTimerId, intervalMs, nullptr);
    else
        trackedWindow->KillTimer(RetestTimerId);
    OnHitChanged(oldHit, newHit);
    return TRUE;
}

void ProgressThreadDlgHitTestTracker::Retest()
{
    if (trackedWindow != nullptr)
        Update(GetCursorPoint());
}

BEGIN_MESSAGE_MAP(ProgressThreadDlg, CWnd)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_PROGRESSTHREAD_UPDATE, OnProgressUpdate)
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_CREATE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_CAPTURECHANGED()
ON_WM_MOUSELEAVE()
ON_WM_TIMER()
ON_WM_SHOWWINDOW()
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

ProgressThreadDlg::ProgressThreadDlg(ProgressThread* ownerThread, BOOL thumbnail)
    : showThumbnail(thumbnail), owner(ownerThread), cancellable(ownerThread != nullptr && ownerThread->CanCancel())
{
    // One hand cursor serves both places, but they stay separate fields because UpdateCursor
    // chooses between them.
    stripCursor = LoadHandCursor();
    closeCursor = stripCursor;
}

ProgressThreadDlg::~ProgressThreadDlg()
{
    delete tracker;
}

CSize ProgressThreadDlg::GetWindowSizeForContent(CSize content) const
{
    return CSize(content.cx + margins.left + margins.right, content.cy + margins.top + margins.bottom);
}

CRect ProgressThreadDlg::GetContentRect() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(client.left + margins.left, client.top + margins.top, client.right - margins.right,
                 client.bottom - margins.bottom);
}

// The order is left, top, right, bottom, and callers rely on these indexes. Each strip runs the
// full length of its side, so they overlap in the corners. With margins of 8, 8, 20 and 8 (left,
// top, right, bottom) around a content rectangle of (8, 8, 108, 58), the right strip is (108, 0,
// 128, 66).
void ProgressThreadDlg::GetFrameStrips(CRect strips[4]) const
{
    const CRect c = GetContentRect();
    strips[0] = CRect(c.left - margins.left, c.top - margins.top, c.left, c.bottom + margins.bottom);
    strips[1] = CRect(c.left - margins.left, c.top - margins.top, c.right + margins.right, c.top);
    strips[2] = CRect(c.right, c.top - margins.top, c.right + margins.right, c.bottom + margins.bottom);
    strips[3] = CRect(c.left - margins.left, c.bottom, c.right + margins.right, c.bottom + margins.bottom);
}

CRect ProgressThreadDlg::GetCloseButtonRect() const
{
    // The empty rectangle switches the button off everywhere: it contains no point, is not
    // invalidated and is not painted.
    if (!cancellable)
        return CRect();
    CRect strips[4];
    GetFrameStrips(strips);
    const CRect& right = strips[2];
    // The bottom is a placeholder until the width is known, as the box is square. For a right
    // strip of (108, 0, 128, 66) and an inset of 3, the left is 112 and the right 125, so the
    // width is 13 and the box is (112, 3, 125, 16).
    CRect box(right.left + closeInset + 1, right.top + closeInset, right.right - closeInset, 0);
    box.bottom = box.top + box.Width();
    return box;
}

BOOL ProgressThreadDlg::IsInRightStrip(CPoint point) const
{
    CRect strips[4];
    GetFrameStrips(strips);
    return strips[2].PtInRect(point);
}

BOOL ProgressThreadDlg::IsInCloseButton(CPoint point) const
{
    return GetCloseButtonRect().PtInRect(point);
}

CPoint ProgressThreadDlg::GetPointerPoint() const
{
    // The client area starts at (0, 0), so (-1, -1) lies outside it and hit-tests as nothing.
    if (!pointerInside)
        return CPoint(-1, -1);
    // The screen place is stored and converted at each call, so a retest notices when the window
    // has moved under a resting pointer.
    CPoint point = pointerScreen;
    ScreenToClient(&point);
    return point;
}

void ProgressThreadDlg::InvalidateCloseButton()
{
    const CRect box = GetCloseButtonRect();
    if (!box.IsRectEmpty())
        InvalidateRect(&box, FALSE);
}

int ProgressThreadDlg::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    // The tracker and the mirror need the window handle, so they are made here and not in the
    // constructor.
    tracker = new ProgressThreadDlgHitTestTracker;
    tracker->Attach(500, this);
    mirror = std::make_unique<WindowMirror>(m_hWnd);
    CreateControls();
    return 0;
}

void ProgressThreadDlg::OnDestroy()
{
    KillTimer(ProgressThreadDlgHitTestTracker::RetestTimerId);
    // The mirror goes while the window still exists; painting, cursor changes and position
    // messages after this find it null and skip it.
    mirror.reset();
    CWnd::OnDestroy();
}

void ProgressThreadDlg::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A window with no area needs no buffer, and the existing one is kept for later.
    if (cx <= 0 || cy <= 0)
        return;
    // The buffer is replaced only when it is too small in some direction: one of 300 by 80 serves
    // a window of 200 by 60, while 200 by 100 needs a new one. It can therefore be larger than the
    // client area.
    if (backBuffer && backBuffer->GetWidth() >= cx && backBuffer->GetHeight() >= cy)
        return;
    Kernel::CPtr<LtUserMemBitmap> grown(new LtUserMemBitmap);
    if (grown->Create(CSize(cx, cy), 24, Kernel::kColourOrderBGR, 1))
        backBuffer = grown;
}

BOOL ProgressThreadDlg::OnEraseBkgnd(CDC* dc)
{
    return CWnd::OnEraseBkgnd(dc);
}

LRESULT ProgressThreadDlg::OnProgressUpdate(WPARAM, LPARAM)
{
    // The worker waits in NotifyChanged while this runs, so a slow refresh delays it up to that
    // call's time-out.
    Refresh();
    return 0;
}

void ProgressThreadDlg::OnPaint()
{
    CPaintDC dc(this);
    const CRect clip(dc.m_ps.rcPaint);
    if (!backBuffer || clip.IsRectEmpty())
        return;
    // The order counts: the body fills the right strip over the old close box, the box is drawn on
    // top, and only the finished picture is presented.
    PrePaint(clip);
    PaintBody(clip);
    PaintCloseButton(clip);
    Present(clip);
    // Paints that returned early above are not counted.
    InterlockedIncrement(&paintCount);
}

void ProgressThreadDlg::Present(const CRect& clip)
{
    if (!mirror || !backBuffer)
        return;
    CRect client;
    GetClientRect(&client);
    BYTE* first = backBuffer->GetScanLine(0);
    // The stride is measured between two rows, so it comes out negative for a bitmap stored
    // bottom-up. A bitmap of one row has no second row to measure and uses its byte width.
    const int stride = backBuffer->GetHeight() > 1
                           ? static_cast<int>(backBuffer->GetScanLine(1) - first)
                           : backBuffer->GetBytesPerLine();
    // The client size is passed, not the buffer's, because the buffer may be larger.
    mirror->Publish(first, stride, client.Width(), client.Height(), clip);
}

void ProgressThreadDlg::PrePaint(const CRect&) {}

// The clip is ignored: the whole frame is drawn again in the buffer, and Present passes the clip
// on.
void ProgressThreadDlg::PaintBody(const CRect&)
{
    LtUserMemBitmap* bitmap = backBuffer.GetPtr();
    GradientFillRect24(bitmap, GetContentRect(), Opaque(RGB(200, 200, 200)), Opaque(RGB(104, 104, 104)));
    const FrameTones tones;
    CRect strips[4];
    GetFrameStrips(strips);
    // The strips overlap in the corners, which does no harm as they share one colour.
    for (const CRect& strip : strips)
        Fill(bitmap, strip, tones.frame);
    const CRect& left = strips[0];
    const CRect& top = strips[1];
    const CRect& right = strips[2];
    const CRect& bottom = strips[3];
    // Bevel lines: two light ones and a white one along the top, each 2 pixels in and shorter.
    Fill(bitmap, CRect(top.left, top.top, right.left, top.top + 1), tones.light25);
    Fill(bitmap, CRect(top.left + 2, top.top + 2, right.left, top.top + 3), tones.light25);
    Fill(bitmap, CRect(top.left + 4, top.top + 4, right.left, top.top + 5), White);
    Fill(bitmap, CRect(left.left, left.top, left.left + 1, bottom.bottom), tones.light25);
    Fill(bitmap, CRect(left.left + 2, left.top + 2, left.left + 3, bottom.bottom - 2), tones.light25);
    Fill(bitmap, CRect(left.left, bottom.bottom - 1, right.left, bottom.bottom), tones.dark);
    Fill(bitmap, CRect(right.left, right.top, right.left + 1, right.bottom), tones.light50);
    // Starts one pixel in, so the light line just drawn at the strip's left edge survives.
    GradientFillRect24(bitmap, CRect(right.left + 1, right.top, right.right, right.bottom), tones.light25, tones.dark);
}

void ProgressThreadDlg::PaintCloseButton(const CRect& clip)
{
    const CRect box = GetCloseButtonRect();
    CRect visible;
    if (box.IsRectEmpty() || !visible.IntersectRect(&box, &clip))
        return;
    LtUserMemBitmap* bitmap = backBuffer.GetPtr();
    const FrameTones tones;
    const bool hot = GetHoverHit() == ProgressThreadDlgHitTestTracker::HitCloseBox;
    // The box looks pushed only while a release would count as a click; once a drag begins it no
    // longer does.
    const bool pushed = hot && pressed && !dragging;
    // Normal: a dark box; hot: lit; pushed: lit and sunk by a pixel.
    Fill(bitmap, box, pushed ? tones.dark : tones.frame);
    CRect face = box;
    face.DeflateRect(1, 1);
    Fill(bitmap, face, hot ? tones.light50 : tones.dark);
    const int shift = pushed ? 1 : 0;
    const int side = face.Width();
    // Draws the cross row by row, two pixels thick per diagonal. For a face 11 wide, i runs from 2
    // to 8: the first row sets columns 1 and 2 and their mirror images 9 and 8, and the diagonals
    // meet in column 5 at i = 5. The shift moves the whole cross one pixel right and down.
    for (int i = 2; i < side - 2; ++i) {
        for (int thick = 0; thick < 2; ++thick) {
            const int y = face.top + i + shift;
            Fill(bitmap, CRect(face.left + i + thick + shift - 1, y, face.left + i + thick + shift, y + 1), White);
            const int mirrored = face.right - i - thick + shift;
            Fill(bitmap, CRect(mirrored, y, mirrored + 1, y + 1), White);
        }
    }
}

void ProgressThreadDlg::UpdateCursor()
{
    // The cursor stays as it was for the length of a drag, even when the pointer gets ahead of the
    // window.
    if (dragging || !mirror)
        return;
    const int hit = GetHoverHit();
    mirror->SetCursor(hit == ProgressThreadDlgHitTestTracker::HitCloseBox ? closeCursor
                      : hit == ProgressThreadDlgHitTestTracker::HitStrip  ? stripCursor
                                                                          : nullptr);
}

void ProgressThreadDlg::UpdateHover(CPoint point)
{
    if (dragging || tracker == nullptr)
        return;
    // The hit is frozen while a press is held, so a small wobble between press and release does
    // not change what was clicked.
    if (!leftButtonDown || !pressed)
        tracker->Update(point);
}

void ProgressThreadDlg::OnClick()
{
    if (GetHoverHit() == ProgressThreadDlgHitTestTracker::HitCloseBox && owner != nullptr)
        owner->Cancel();
}

void ProgressThreadDlg::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    leftButtonDown = TRUE;
    SetFocus();
    UpdateCursor();
    pressPoint = point;
    // The press is also kept in screen coordinates, because client coordinates shift with the
    // window once it is dragged.
    pressScreenPoint = point;
    ClientToScreen(&pressScreenPoint);
    hitAtPress = GetHoverHit();
    pressed = TRUE;
    // DragTo works out each new place from this rectangle, so it must be taken before any move.
    GetWindowRect(&windowRectAtPress);
    upSeen = doubleClickSeen = moveSeen = FALSE;
    ClassifyPress();
    // A fast pull shows up as a queued move already beyond the threshold, so the drag starts here
    // without waiting for OnMouseMove.
    if (!upSeen && !doubleClickSeen && IsBeyondDragThreshold())
        BeginDrag();
    UpdateCursor();
}

void ProgressThreadDlg::ClassifyPress()
{
    // A press is a click, a double click or the start of a drag: look ahead in the queue,
    // leaving the messages there, until the first move or the double-click time.
    const DWORD start = GetTickCount();
    const DWORD limit = GetDoubleClickTime() + 1;
    // The unsigned difference stays right when the tick counter wraps. With a double-click time of
    // 500 ms the loop lasts at most about 501 ms.
    while (GetTickCount() - start < limit) {
        MSG msg;
        if (PeekMessage(&msg, m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE | PM_NOYIELD))
            upSeen = TRUE;
        if (PeekMessage(&msg, m_hWnd, WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK, PM_NOREMOVE | PM_NOYIELD))
            doubleClickSeen = TRUE;
        if (PeekMessage(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE | PM_NOYIELD)) {
            moveSeen = TRUE;
            // The casts keep the sign: a client coordinate left of or above the window, such as
            // 0xFFFB, must become -5 and not 65531.
            mousePoint = CPoint(static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam)));
            break;
        }
        // Gives up the processor between looks, so the wait does not spin.
        Sleep(1);
    }
}

BOOL ProgressThreadDlg::IsBeyondDragThreshold() const
{
    const double dx = mousePoint.x - pressPoint.x;
    const double dy = mousePoint.y - pressPoint.y;
    // The straight distance is rounded before the comparison. With a threshold of 5, a move of (3,
    // 4) measures 5 and drags, while (3, 3) measures 4.24, rounds to 4 and does not.
    return std::lround(std::sqrt(dx * dx + dy * dy)) >= dragThreshold ? TRUE : FALSE;
}

void ProgressThreadDlg::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    // Taken from the message each time, so a release that this window never received is noticed at
    // the next move.
    leftButtonDown = (flags & MK_LBUTTON) != 0 ? TRUE : FALSE;
    mousePoint = point;
    if (const MSG* current = GetCurrentMessage())
        pointerScreen = current->pt;
    pointerInside = TRUE;
    UpdateCursor();
    if (point != lastDragPoint)
        UpdateHover(point);
    // A threshold of zero or less turns off dragging from this handler.
    if (pressed && dragThreshold > 0 && !dragging && (flags & MK_LBUTTON) != 0 && IsBeyondDragThreshold() &&
        point != lastDragPoint)
        BeginDrag();
    if (dragging && point != lastDragPoint) {
        DragTo();
        lastDragPoint = point;
    }
}

void ProgressThreadDlg::BeginDrag()
{
    // Set before the updates that follow, since painting and the cursor depend on it.
    dragging = TRUE;
    CaptureMouse();
    UpdateCursor();
    Invalidate();
}

void ProgressThreadDlg::DragTo()
{
    // The pointer's screen place as the queue gave it; the window moves under it.
    const MSG* current = GetCurrentMessage();
    if (current == nullptr)
        return;
    // The move is measured from the press and not from the last step, so skipped messages cause no
    // drift. A window pressed at (500, 300) while its corner was at (400, 280) goes to (430, 270)
    // when the pointer reaches (530, 290).
    CRect moved = windowRectAtPress;
    moved.OffsetRect(current->pt.x - pressScreenPoint.x, current->pt.y - pressScreenPoint.y);
    MoveWindow(moved.left, moved.top, moved.Width(), moved.Height(), TRUE);
}

void ProgressThreadDlg::EndDrag()
{
    // Must be cleared first, as UpdateHover and UpdateCursor below do nothing during a drag.
    dragging = FALSE;
    ReleaseMouse();
    Invalidate();
    UpdateHover(mousePoint);
    UpdateCursor();
}

void ProgressThreadDlg::CaptureMouse()
{
    if (captured)
        return;
    SetCapture();
    captured = TRUE;
}

void ProgressThreadDlg::ReleaseMouse()
{
    if (!captured)
        return;
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns; the flag lets OnCaptureChanged
    // tell this release from a loss of the capture to another window.
    releasingCapture = TRUE;
    ::ReleaseCapture();
    releasingCapture = FALSE;
    captured = FALSE;
}

void ProgressThreadDlg::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
    leftButtonDown = FALSE;
    // Decided before the press state below is cleared. A release that ends a drag is not a click,
    // even over the close box.
    if (!dragging && GetHoverHit() == hitAtPress)
        OnClick();
    hitAtPress = 0;
    pressed = FALSE;
    if (dragging)
        EndDrag();
    // Repaints the box without its pushed look.
    InvalidateCloseButton();
    UpdateCursor();
}

void ProgressThreadDlg::OnCaptureChanged(CWnd* window)
{
    CWnd::OnCaptureChanged(window);
    if (!releasingCapture)
        OnCaptureLost();
}

void ProgressThreadDlg::OnCaptureLost()
{
    // The capture is already gone, so clearing this first makes ReleaseMouse, called through
    // EndDrag, do nothing.
    captured = FALSE;
    if (dragging)
        EndDrag();
    pressed = upSeen = doubleClickSeen = moveSeen = FALSE;
    // EndDrag's own hover update is skipped if the button still counts as held, because the press
    // is not yet cleared there; this one runs after it is.
    UpdateHover(mousePoint);
}

void ProgressThreadDlg::OnMouseLeave()
{
    // The pointer left the window on screen: nothing of it is under the pointer any more.
    pointerInside = FALSE;
    // During a press or drag the hit stays frozen; otherwise a point outside the client area
    // clears it and stops the retest timer.
    if (!dragging && !pressed && tracker != nullptr)
        tracker->Update(CPoint(-1, -1));
    UpdateCursor();
}

void ProgressThreadDlg::OnTimer(UINT_PTR id)
{
    // A retest that falls into a press or drag is passed over, but the timer keeps running and
    // resumes the checks afterwards.
    if (id == ProgressThreadDlgHitTestTracker::RetestTimerId && tracker != nullptr && !dragging && !pressed)
        tracker->Retest();
    else
        CWnd::OnTimer(id);
}

void ProgressThreadDlg::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    if (mirror) {
        CRect rect;
        GetWindowRect(&rect);
        // This message arrives before the window's visible style changes, so the parameter is used
        // and not the style.
        mirror->Follow(rect, show);
    }
}

void ProgressThreadDlg::OnWindowPosChanged(WINDOWPOS* pos)
{
    CWnd::OnWindowPosChanged(pos);
    if (mirror) {
        CRect rect;
        GetWindowRect(&rect);
        // By now the position and style are already updated, so both can be read from the window.
        mirror->Follow(rect, (GetStyle() & WS_VISIBLE) != 0 ? TRUE : FALSE);
    }
}
