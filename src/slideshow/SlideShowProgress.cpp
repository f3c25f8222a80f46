/*
 * Draws a time strip for one show and turns mouse presses into seeks on the player's engine.
 * SetPlayer copies the slide times out of the engine, Recompute scales them to the window width,
 * and Render paints from those cached spans. While a drag lasts, the thumb follows m_dragTime
 * instead of m_time, and a drag ends through EndDrag whether the button is released or the capture
 * is lost.
 */
#include "src/slideshow/SlideShowProgress.h"

#include "platform/core/Sync.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/imaging/BitmapFill.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

Kernel::CPtr<LtUserMemBitmap> LoadThumb(UINT id)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    if (bitmap->LoadResourceImage(GetLocResourceHandle(), id, u"PNG", 32) != 1)
        return nullptr;
    return bitmap;
}

// Straight-alpha "over" of a 32-bit picture onto a 24-bit buffer, inside the clip.
void BlendOnto24(LtUserMemBitmap& target, const LtUserMemBitmap& picture, CPoint at, const CRect& clip)
{
    // The area is cut to the clip and to the target, so the row and column offsets below stay
    // inside both bitmaps even when the picture hangs over an edge.
    CRect area(at, CSize(picture.GetWidth(), picture.GetHeight()));
    area.IntersectRect(&area, &clip);
    area.IntersectRect(&area, CRect(0, 0, target.GetWidth(), target.GetHeight()));
    for (int y = area.top; y < area.bottom; ++y) {
        BYTE* row = target.GetScanLine(y);
        const BYTE* source = picture.GetScanLine(y - at.y);
        for (int x = area.left; x < area.right; ++x) {
            const BYTE* from = source + 4 * (x - at.x);
            BYTE* to = row + 3 * x;
            const int alpha = from[3];
            // Adding 127 rounds the division to nearest instead of down. A source of 200 at alpha
            // 128 over 100 gives (25600 + 12700 + 127) / 255 = 150; alpha 0 keeps the target and
            // alpha 255 copies the source.
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<BYTE>((from[c] * alpha + to[c] * (255 - alpha) + 127) / 255);
        }
    }
}

} // namespace

BEGIN_MESSAGE_MAP(SlideShowProgress, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

SlideShowProgress::SlideShowProgress()
    : m_thumb(LoadThumb(IDB_SLIDESHOW_THUMB)), m_thumbPressed(LoadThumb(IDB_SLIDESHOW_THUMB_PRESSED))
{
    m_cursor = AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(IDCUR_HAND) : nullptr;
    // The normal thumb's size also serves the pressed one and sets the height of the bands, so
    // both pictures are placed by the same measures.
    if (m_thumb)
        m_thumbSize = CSize(m_thumb->GetWidth(), m_thumb->GetHeight());
}

SlideShowProgress::~SlideShowProgress()
{
    // The window goes while the derived object is still whole, so messages sent during its
    // destruction find valid members.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL SlideShowProgress::Create(const CRect& rect, CWnd* parent, UINT id, DWORD style)
{
    // The class is registered without a cursor or background brush; OnMouseMove sets the hand
    // cursor and Render fills the background.
    return CWnd::Create(AfxRegisterWndClass(0), u"", style, rect, parent, id);
}

// The conversion to the base class needs the full SlideShowPlayer type, which the header only
// declares.
SlideShowRenderEngine* SlideShowProgress::Engine() const { return m_player; }

// The player is kept as a plain pointer and used by the mouse handlers, so call this with null
// before the player goes away. That also empties the strip: no spans, a total of 0 and no thumb.
void SlideShowProgress::SetPlayer(SlideShowPlayer* player, int showIndex)
{
    m_player = player;
    m_showIndex = showIndex;
    m_slideSpans.clear();
    m_transitionTime = 0;
    std::vector<SlideShowPlayerFrame*> frames;
    if (player != nullptr && player->GetFrames(showIndex, frames)) {
        if (const SlideShow* show = player->GetShow(showIndex))
            m_transitionTime = static_cast<LONGLONG>(show->GetTransitionDuration()) * 1000;
        for (const SlideShowPlayerFrame* frame : frames)
            m_slideSpans.emplace_back(frame->NominalStart, frame->NominalStart + frame->NominalDuration);
    }
    // One more than the end of the last slide, so a last slide ending at 19000 gives 19001, and 0
    // is left to mean that there is nothing to show.
    m_totalTime = m_slideSpans.empty() ? 0 : m_slideSpans.back().second + 1;
    Recompute();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void SlideShowProgress::Recompute()
{
    CRect client;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    // Pixels per millisecond over the distance the thumb can travel. A client width of 411, a
    // thumb 12 wide and a total of 10000 give (411 + 1 - 12) / 10000 = 0.04. With a total of 0 the
    // old scale stays, which avoids a division by zero.
    if (m_totalTime != 0)
        m_scale = static_cast<double>(client.Width() + 1 - m_thumbSize.cx) / static_cast<double>(m_totalTime);
    m_pixelSpans.clear();
    m_spansTouch = FALSE;
    for (const auto& [from, to] : m_slideSpans) {
        const std::pair<int, int> span(TimeToX(from), TimeToX(to));
        // The test is made on rounded pixels, so a gap too short to be seen counts as touching.
        // One such pair is enough to set the flag for the whole strip.
        if (!m_pixelSpans.empty() && span.first <= m_pixelSpans.back().second)
            m_spansTouch = TRUE;
        m_pixelSpans.push_back(span);
    }
}

int SlideShowProgress::TimeToX(LONGLONG ms) const
{
    // Gives the centre of the thumb, not its left edge. With a scale of 0.04 and a thumb 12 wide,
    // 5000 ms lands at 6 + 200 = 206.
    return m_thumbSize.cx / 2 + static_cast<int>(std::nearbyint(static_cast<double>(ms) * m_scale));
}

LONGLONG SlideShowProgress::XToTime(int x) const
{
    if (m_scale == 0)
        return 0;
    // The inverse of TimeToX: (206 - 6) / 0.04 = 5000. A point left of the thumb's first centre
    // gives a negative time, which DragUpdate clamps.
    return static_cast<int>(std::nearbyint(static_cast<double>(x - m_thumbSize.cx / 2) / m_scale));
}

CRect SlideShowProgress::ThumbRect(LONGLONG ms) const
{
    CRect client;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    const int left = TimeToX(ms) - m_thumbSize.cx / 2;
    const int top = (client.Height() - m_thumbSize.cy) / 2;
    return CRect(left, top, left + m_thumbSize.cx, top + m_thumbSize.cy);
}

void SlideShowProgress::SetTime(LONGLONG ms)
{
    if (ms == m_time)
        return;
    const LONGLONG old = m_time;
    m_time = ms;
    // The new time is kept but not drawn during a drag, since the thumb then stands at m_dragTime;
    // EndDrag repaints the whole strip.
    if (m_dragging)
        return;
    InvalidateThumb(old);
    InvalidateThumb(ms);
}

void SlideShowProgress::InvalidateThumb(LONGLONG ms)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CRect thumb = ThumbRect(ms);
    InvalidateRect(&thumb, FALSE);
}

void SlideShowProgress::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // The scale and the pixel spans depend on the client width, so they are renewed before the
    // repaint.
    Recompute();
    Invalidate(FALSE);
}

void SlideShowProgress::Render(LtUserMemBitmap& buffer, const CRect& clip) const
{
    FillRect24(&buffer, &clip, GetSysColor(COLOR_WINDOW));
    const int top = (buffer.GetHeight() - m_thumbSize.cy) / 2;
    // With an odd thumb height the lower half takes the extra row: a height of 15 splits into 7
    // and 8.
    const int half = m_thumbSize.cy / 2;
    auto band = [&](int left, int right) {
        if (right <= left)
            return;
        FillGradientVertical24(&buffer, CRect(left, top, right, top + half), BandTop, BandMiddle);
        FillGradientVertical24(&buffer, CRect(left, top + half, right, top + m_thumbSize.cy), BandMiddle, BandTop);
    };
    if (!m_pixelSpans.empty()) {
        // Touching slides are drawn as one band from the first start to the last end, rather than
        // as separate pieces.
        if (m_spansTouch)
            band(m_pixelSpans.front().first, m_pixelSpans.back().second);
        else
            for (const auto& [left, right] : m_pixelSpans)
                band(left, right);
    }
    const LtUserMemBitmap* thumb = m_dragging ? m_thumbPressed.GetPtr() : m_thumb.GetPtr();
    if (thumb != nullptr && m_totalTime != 0) {
        const LONGLONG at = m_dragging ? m_dragTime : m_time;
        const int left = TimeToX(at) - m_thumbSize.cx / 2;
        BlendOnto24(buffer, *thumb, CPoint(left, top), clip);
    }
}

void SlideShowProgress::OnPaint()
{
    // Constructed before the early returns, because BeginPaint validates the update region;
    // without it WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    if (!m_backBuffer || m_backBuffer->GetWidth() < client.Width() || m_backBuffer->GetHeight() < client.Height()) {
        m_backBuffer = new LtUserMemBitmap;
        if (!m_backBuffer->Create(client.Size(), 24, Kernel::kColourOrderBGR, 1)) {
            // Dropping the failed bitmap makes the next paint try again.
            m_backBuffer = nullptr;
            return;
        }
    }
    CRect clip = dc.m_ps.rcPaint;
    clip.IntersectRect(&clip, &client);
    Render(*m_backBuffer, clip);
    m_backBuffer->Paint(dc.m_hDC, &clip, &clip, SRCCOPY);
}

void SlideShowProgress::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    // A quick click ends before the double-click time; only a press held longer is a drag.
    bool buttonUp = false, doubleClick = false;
    // The unsigned difference of tick counts stays right when the counter wraps during the wait.
    const DWORD start = GetTickCount();
    const DWORD wait = GetDoubleClickTime() + 1;
    MSG msg;
    while (GetTickCount() - start < wait) {
        // A mouse move ends the wait at once and makes the press a drag. The messages are only
        // looked at, not removed, so the normal handlers still receive them afterwards.
        if (::PeekMessage(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE))
            break;
        if (::PeekMessage(&msg, m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE))
            buttonUp = true;
        if (::PeekMessage(&msg, m_hWnd, WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK, PM_NOREMOVE))
            doubleClick = true;
        if (buttonUp || doubleClick)
            break;
        Sleep(1);
    }
    SlideShowRenderEngine* engine = Engine();
    if (engine == nullptr)
        return;
    // Must be read before Pause, or EndDrag could not tell whether to resume. Pausing also clears
    // the engine's pending rewind, so playback after a Stop goes on from the place sought here.
    m_wasPaused = engine->IsPaused();
    engine->Pause();
    // A quick click takes no capture and starts no drag, so EndDrag does nothing for it and the
    // show stays paused.
    if (!buttonUp && !doubleClick) {
        SetCapture();
        m_dragging = TRUE;
    }
    DragUpdate(point);
    Invalidate(FALSE);
}

void SlideShowProgress::DragUpdate(CPoint point)
{
    // Both the old and the new place are invalidated, so no trace of the thumb is left behind.
    InvalidateThumb(m_dragTime);
    m_dragTime = std::clamp<LONGLONG>(XToTime(point.x), 0, m_totalTime);
    if (SlideShowRenderEngine* engine = Engine())
        engine->Seek(m_dragTime);
    InvalidateThumb(m_dragTime);
}

void SlideShowProgress::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    if (m_cursor != nullptr)
        SetCursor(m_cursor);
    if (m_dragging)
        DragUpdate(point);
}

void SlideShowProgress::EndDrag(BOOL release)
{
    if (!m_dragging)
        return;
    if (SlideShowRenderEngine* engine = Engine(); engine != nullptr && !m_wasPaused)
        engine->Play();
    m_wasPaused = FALSE;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; the nested EndDrag
    // then returns without resuming a second time.
    m_dragging = FALSE;
    m_dragTime = 0;
    if (release)
        ReleaseCapture();
    Invalidate(FALSE);
}

void SlideShowProgress::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
    EndDrag(TRUE);
}

void SlideShowProgress::OnCaptureChanged(CWnd* pWnd)
{
    CWnd::OnCaptureChanged(pWnd);
    // The capture has already gone to someone else here, so it must not be released again.
    EndDrag(FALSE);
}
