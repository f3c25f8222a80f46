/*
 * Shows a bitmap in a scrolling, zooming window and keeps one transform, with its inverse, that
 * painting, scrolling and coordinate mapping share. RecalcTransform derives that transform from
 * the bitmap size, user transform, zoom, client size and scroll positions, and UpdateScrollBars
 * then derives the bar ranges from the resulting view rectangle. A change of bitmap, zoom, user
 * transform or window size therefore runs the two in that order. Painting goes background, bitmap,
 * tool into a back buffer, which is then copied to the window. The window also deletes the tools
 * still registered with it.
 */
#include "src/fixphoto/BitmapWnd.h"

#include "outside/ui/MouseWheel.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/fixphoto/BitmapWndTool.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/TransformBlit.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(BitmapWnd, CWnd)

BEGIN_MESSAGE_MAP(BitmapWnd, ToolRoutingWnd<CWnd>)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_MESSAGE(WM_OUI_MOUSEWHEELQUERY, OnWheelQuery)
END_MESSAGE_MAP()

BitmapWnd::BitmapWnd() : m_backgroundColour(COLOR_BTNFACE) {}

BitmapWnd::~BitmapWnd()
{
    // Tools call RemoveTool from their destructors, so they have to go while the list still
    // exists.
    DeleteTools();
}

void BitmapWnd::SetBitmap(LtUserMemBitmap* bitmap)
{
    m_bitmap = bitmap;
    // The new transform comes first because the bar ranges are taken from the view rectangle it
    // produces.
    RecalcTransform();
    UpdateScrollBars();
    if (m_hWnd)
        Invalidate(TRUE);
}

// Returns the tool's index in the list, which holds only until a tool before it is removed.
int BitmapWnd::AddTool(BitmapWndTool* tool)
{
    m_tools.push_back(tool);
    return static_cast<int>(m_tools.size()) - 1;
}

// Runs from the tool's base destructor, when its derived part is already gone; that is why the
// current tool is dropped here without a Deactivate call. A tool that is not in the list is
// ignored.
void BitmapWnd::RemoveTool(BitmapWndTool* tool)
{
    const auto found = std::find(m_tools.begin(), m_tools.end(), tool);
    if (found != m_tools.end())
        m_tools.erase(found);
    // A current tool that is deleted must not be called afterwards.
    if (m_currentTool == tool)
        m_currentTool = nullptr;
}

void BitmapWnd::SetCurrentTool(BitmapWndTool* tool)
{
    if (tool == m_currentTool)
        return;
    // The old tool is still the current one during Deactivate, and the new one already is during
    // Activate, so either sees itself through GetCurrentTool.
    if (m_currentTool)
        m_currentTool->Deactivate();
    m_currentTool = tool;
    if (m_currentTool)
        m_currentTool->Activate();
    if (m_hWnd)
        Invalidate(TRUE);
}

void BitmapWnd::DeleteTools()
{
    // Each tool's destructor takes it out of the list.
    while (!m_tools.empty())
        delete m_tools.back();
    m_currentTool = nullptr;
}

int BitmapWnd::DoHScroll(UINT code, const SCROLLINFO& info, BOOL update)
{
    return Scroll(SB_HORZ, code, info, update);
}

int BitmapWnd::DoVScroll(UINT code, const SCROLLINFO& info, BOOL update)
{
    return Scroll(SB_VERT, code, info, update);
}

// Turns a scroll code into a new position for one bar. The position is applied, and the window
// repainted, only if it differs from the old one.
int BitmapWnd::Scroll(int bar, UINT code, const SCROLLINFO& info, BOOL update)
{
    if (!(bar == SB_HORZ ? HasHScrollBar() : HasVScrollBar()))
        return 0;
    const int position = info.nPos;
    const int page = static_cast<int>(info.nPage);
    // The last position that still fills the page: a view 1000 wide in a client 300 wide has nMax
    // 999 and page 300, so 999 - 300 + 1 = 700.
    const int maximum = info.nMax - page + 1;
    // A tenth of the unzoomed bitmap, whatever the zoom.
    const int extent = bar == SB_HORZ ? m_bitmapRect.Width() : m_bitmapRect.Height();
    const int line = static_cast<int>(std::lround(static_cast<double>(0.1f) * extent));
    int next = position;
    switch (code) {
    case SB_LINEUP: next = position - line; break;
    case SB_LINEDOWN: next = position + line; break;
    case SB_PAGEUP: next = position - page; break;
    case SB_PAGEDOWN: next = position + page; break;
    case SB_THUMBPOSITION:
    // The 32-bit track position from the scroll info is used, as the scroll message itself carries
    // only 16 bits.
    case SB_THUMBTRACK: next = info.nTrackPos; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = maximum; break;
    default: break;
    }
    // With a maximum of 700 and a page of 300, a page down from 600 asks for 900 and stops at 700.
    next = std::min(std::max(next, 0), maximum);
    return next != position ? (bar == SB_HORZ ? SetHScrollPos(next, update) : SetVScrollPos(next, update)) : position;
}

int BitmapWnd::SetHScrollPos(int position, BOOL update)
{
    return SetScrollPosition(SB_HORZ, position, update);
}

int BitmapWnd::SetVScrollPos(int position, BOOL update)
{
    return SetScrollPosition(SB_VERT, position, update);
}

int BitmapWnd::SetScrollPosition(int bar, int position, BOOL update)
{
    if (!(bar == SB_HORZ ? HasHScrollBar() : HasVScrollBar()))
        return 0;
    ::SetScrollPos(m_hWnd, bar, position, TRUE);
    // RecalcTransform reads the position back from the bar, so the bar has to be set before it.
    RecalcTransform();
    Invalidate(TRUE);
    if (update)
        UpdateWindow();
    // Read back rather than echoed, because Windows keeps the position within the bar's range.
    return ::GetScrollPos(m_hWnd, bar);
}

void BitmapWnd::AppendTranslation(double dx, double dy)
{
    m_viewTransform += O2DLtTranslate(dx, dy);
    m_viewRect = m_viewTransform.ApplyTo(m_bitmapRect);
}

// Rebuilds the view transform from nothing, so rounding does not pile up over repeated scrolls and
// zooms. Without a bitmap or a window both rectangles stay empty and the view transform keeps its
// last value.
void BitmapWnd::RecalcTransform()
{
    if (!m_recalcEnabled)
        return;
    m_bitmapRect.SetRectEmpty();
    m_viewRect.SetRectEmpty();
    int h = HasHScrollBar() ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0;
    int v = HasVScrollBar() ? ::GetScrollPos(m_hWnd, SB_VERT) : 0;
    if (m_bitmap && m_hWnd) {
        CRect client;
        GetClientRect(&client);
        const int width = m_bitmap->GetWidth(), height = m_bitmap->GetHeight();
        m_bitmapRect = CRect(0, 0, width, height);
        // Puts the bitmap's centre at the origin so that the user transform turns or flips about
        // it. The halves are whole numbers: a width of 101 moves by -50.
        m_viewTransform = O2DLtTranslate(-(width / 2), -(height / 2));
        m_viewTransform += m_userTransform;
        m_viewTransform += O2DLtScale(m_zoom);
        m_viewRect = m_viewTransform.ApplyTo(m_bitmapRect);
        // Turning and scaling about the centre leave the view around the origin; this brings its
        // top left corner to 0,0, where scroll position 0 expects it.
        AppendTranslation(-m_viewRect.left, -m_viewRect.top);
        // A picture smaller than the client area is centred; the scroll position moves a larger one.
        if (m_viewRect.Width() < client.Width())
            h -= (client.Width() - m_viewRect.Width()) / 2;
        if (m_viewRect.Height() < client.Height())
            v -= (client.Height() - m_viewRect.Height()) / 2;
        // The offsets are subtracted, so a negative one moves the picture right or down. A view
        // 300 wide in a client 500 wide at position 0 gives h = -100 and starts at 100. A scroll
        // position of 40 on a larger view moves it 40 to the left.
        AppendTranslation(-h, -v);
        // A position left from a larger zoom must not leave a gap at the right or the bottom.
        if (m_viewRect.Width() >= client.Width() && m_viewRect.right < client.right)
            AppendTranslation(client.right - m_viewRect.right, 0);
        // The same correction as for the width. With a client 500 high, a view 800 high and
        // position 400, the bottom lies at 400, so the view moves down by 100 to end at 500.
        if (m_viewRect.Height() >= client.Height() && m_viewRect.bottom < client.bottom)
            AppendTranslation(0, client.bottom - m_viewRect.bottom);
    }
    m_inverseViewTransform = m_viewTransform.GetInverse();
}

void BitmapWnd::ScrollToCenter(const CPoint& point)
{
    if (!m_hWnd)
        return;
    // Mapped once, before either bar moves; scrolling sideways leaves the y value valid for the
    // second step.
    const CPoint mapped = BitmapToWindow(point);
    CRect client;
    GetClientRect(&client);
    const CPoint centre = client.CenterPoint();
    // The position changes by the point's distance from the centre: at position 100, a point at x
    // 450 with the centre at 250 gives 300. A direction without a bar is left alone.
    if (HasHScrollBar())
        SetHScrollPos(::GetScrollPos(m_hWnd, SB_HORZ) + mapped.x - centre.x, FALSE);
    if (HasVScrollBar())
        SetVScrollPos(::GetScrollPos(m_hWnd, SB_VERT) + mapped.y - centre.y, FALSE);
}

void BitmapWnd::SetUserTransform(const O2DLtGeneral& transform, BOOL keepCentre)
{
    // Taken in bitmap coordinates while the old transform still applies; after the change it would
    // name a different spot.
    const CPoint centre = GetVisibleBitmapRect().CenterPoint();
    m_userTransform = transform;
    RecalcTransform();
    UpdateScrollBars();
    if (keepCentre)
        ScrollToCenter(centre);
    if (m_hWnd)
        Invalidate(TRUE);
}

void BitmapWnd::SetZoom(float zoom, BOOL keepCentre)
{
    SetZoomAt(zoom, keepCentre, GetVisibleBitmapRect().CenterPoint());
}

void BitmapWnd::SetZoomAt(float zoom, BOOL recentre, const CPoint& point)
{
    // A zero or negative zoom becomes kMinZoom, so the scale stays positive and the view transform
    // can be inverted.
    m_zoom = zoom < kMinZoom ? kMinZoom : zoom;
    RecalcTransform();
    // The ranges have to match the new zoom before ScrollToCenter sets positions, or Windows would
    // limit those to the old range.
    UpdateScrollBars();
    if (recentre)
        ScrollToCenter(point);
    if (m_hWnd)
        Invalidate(TRUE);
}

void BitmapWnd::ZoomToFit()
{
    // Hiding the bars resizes the client area; nothing is worked out until both are gone.
    m_recalcEnabled = FALSE;
    // Hiding a bar sends a size message, and OnSize calls both RecalcTransform and
    // UpdateScrollBars; with the two flags off, both return at once.
    m_scrollBarsEnabled = FALSE;
    if (m_hWnd)
        ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
    m_recalcEnabled = TRUE;
    m_scrollBarsEnabled = TRUE;
    float fit = 1.0f;
    if (m_hWnd && m_bitmap) {
        // Measures the picture at 1:1 with the user transform applied, so a turned picture is
        // fitted by its turned outline.
        m_zoom = 1.0f;
        RecalcTransform();
        CRect full;
        GetFullClientRect(full);
        const CRect view = m_viewRect;
        // An empty picture has nothing to fit and keeps 1:1 rather than dividing by zero.
        if (!view.IsRectEmpty()) {
            const CRect fitted = FitRectInRect(view, full, TRUE);
            // One pixel less than the fitted size keeps the result just inside the window. For a
            // view of 1000 by 500 fitted to 500 by 250, zx is 499/1000 = 0.499 and zy is 249/500 =
            // 0.498; the smaller one wins, so neither side overflows.
            const float zx = static_cast<float>(fitted.Width() - 1) / static_cast<float>(view.Width());
            const float zy = static_cast<float>(fitted.Height() - 1) / static_cast<float>(view.Height());
            fit = zx < zy ? zx : zy;
        }
    }
    SetZoom(fit, FALSE);
}

void BitmapWnd::SetMaxFilterSize(int size)
{
    if (size == m_maxFilterSize)
        return;
    m_maxFilterSize = size;
    if (m_hWnd)
        Invalidate(TRUE);
}

// The style bit alone is not enough: the window must also be taller than its client area by at
// least the height of a bar, which shows that room is really taken up by one.
BOOL BitmapWnd::HasHScrollBar() const
{
    if (!m_hWnd || (GetStyle() & WS_HSCROLL) == 0)
        return FALSE;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    return window.Height() >= client.Height() + GetSystemMetrics(SM_CYHSCROLL);
}

BOOL BitmapWnd::HasVScrollBar() const
{
    if (!m_hWnd || (GetStyle() & WS_VSCROLL) == 0)
        return FALSE;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    return window.Width() >= client.Width() + GetSystemMetrics(SM_CXVSCROLL);
}

// Sets range and page but not the position. Windows shows or hides a bar as the range exceeds the
// page or not, which can change the client area and come back here through OnSize.
void BitmapWnd::UpdateScrollBars()
{
    if (!m_hWnd || !m_scrollBarsEnabled)
        return;
    CRect client;
    GetClientRect(&client);
    // Setting a range shows a bar, so only the bars the owner asked for get one.
    if (m_scrollBarStyle & WS_HSCROLL) {
        SCROLLINFO horizontal;
        horizontal.fMask = SIF_RANGE | SIF_PAGE;
        // The range is inclusive, so a view 800 wide runs from 0 to 799; a client of 800 or more
        // then covers it and the bar disappears.
        horizontal.nMax = m_viewRect.Width() - 1;
        horizontal.nPage = static_cast<UINT>(std::max(client.Width(), 0));
        ::SetScrollInfo(m_hWnd, SB_HORZ, &horizontal, TRUE);
    }
    if (m_scrollBarStyle & WS_VSCROLL) {
        SCROLLINFO vertical;
        vertical.fMask = SIF_RANGE | SIF_PAGE;
        vertical.nMax = m_viewRect.Height() - 1;
        vertical.nPage = static_cast<UINT>(std::max(client.Height(), 0));
        ::SetScrollInfo(m_hWnd, SB_VERT, &vertical, TRUE);
    }
}

void BitmapWnd::GetFullClientRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (!m_hWnd)
        return;
    // Adds the room of the visible bars back, giving the area that would be free with both hidden.
    // Without a window the rectangle stays empty.
    GetClientRect(&rect);
    if (HasHScrollBar())
        rect.bottom += GetSystemMetrics(SM_CYHSCROLL);
    if (HasVScrollBar())
        rect.right += GetSystemMetrics(SM_CXVSCROLL);
}

CRect BitmapWnd::GetVisibleBitmapRect()
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    CRect windowRect, bitmapRect;
    GetDrawRects(client, windowRect, bitmapRect);
    return bitmapRect;
}

void BitmapWnd::GetDrawRects(const CRect& clip, CRect& windowRect, CRect& bitmapRect)
{
    CRect source = m_inverseViewTransform.ApplyTo(clip);
    // The extra pixel covers bitmap pixels only partly inside the clip. At zoom 2 without an
    // offset, a clip from 0 to 10 maps to 0 to 5, grows to -1 to 6, is cut to 0 to 6 and gives a
    // window range of 0 to 12. The window rectangle can thus reach past the clip.
    source.InflateRect(1, 1);
    bitmapRect.IntersectRect(&source, &m_bitmapRect);
    windowRect = m_viewTransform.ApplyTo(bitmapRect);
}

CPoint BitmapWnd::MapPoint(const O2DLtBase& transform, const CPoint& point)
{
    double x = point.x, y = point.y;
    transform.ApplyTo(x, y);
    return CPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

// Maps the origin and the far end of each side, then measures the distances, so the transform's
// translation cancels out. At zoom 2 with a quarter turn, 30 by 40 becomes 60 by 80, not 80 by 60.
CSize BitmapWnd::MapSize(const O2DLtBase& transform, const CSize& size)
{
    double ox = 0.0, oy = 0.0, xx = size.cx, xy = 0.0, yx = 0.0, yy = size.cy;
    transform.ApplyTo(ox, oy);
    transform.ApplyTo(xx, xy);
    transform.ApplyTo(yx, yy);
    // Lengths, so a turn leaves them as they are; halves go to the even length.
    return CSize(static_cast<int>(std::nearbyint(std::hypot(xx - ox, xy - oy))),
                 static_cast<int>(std::nearbyint(std::hypot(yx - ox, yy - oy))));
}

void BitmapWnd::DrawBackground(LtUserMemBitmap* target, const CRect& clip)
{
    // The member is a system colour index, looked up at each paint, so a changed colour scheme
    // shows at the next one.
    FillRect24(target, &clip, static_cast<COLORREF>(GetSysColor(m_backgroundColour)));
}

void BitmapWnd::DrawBitmap(LtUserMemBitmap* target, const CRect& clip)
{
    PaintBitmap(m_bitmap.GetPtr(), target, clip);
}

void BitmapWnd::DrawTool(LtUserMemBitmap* target, const CRect& clip)
{
    if (m_currentTool)
        m_currentTool->Draw(target, clip);
}

void BitmapWnd::PaintBitmap(LtUserMemBitmap* source, LtUserMemBitmap* target, const CRect& clip)
{
    if (!source)
        return;
    CRect windowRect, bitmapRect;
    GetDrawRects(clip, windowRect, bitmapRect);
    const ShrinkFilterOptions options(bitmapRect, windowRect, CSize(m_maxFilterSize, m_maxFilterSize));
    // A 32-bit picture is blended over what the target already holds, so the background must be
    // drawn before it. A 24-bit one replaces it, and other depths draw nothing.
    if (source->GetBitsPerPixel() == 32)
        TransformBlend32To24(target, windowRect, source, m_inverseViewTransform, options);
    else if (source->GetBitsPerPixel() == 24)
        TransformCopy24(target, windowRect, source, m_inverseViewTransform, options);
}

int BitmapWnd::OnCreate(LPCREATESTRUCT createStruct)
{
    // Kept from creation because Windows changes these style bits as bars are shown and hidden;
    // later the style no longer tells which bars were asked for.
    m_scrollBarStyle = GetStyle() & (WS_HSCROLL | WS_VSCROLL);
    return CWnd::OnCreate(createStruct);
}

void BitmapWnd::OnSize(UINT type, int cx, int cy)
{
    (void)type;
    Default();
    // The buffer only grows, so that sizing the window back and forth does not reallocate it.
    if (m_backBuffer && (m_backBuffer->GetWidth() < cx || m_backBuffer->GetHeight() < cy))
        m_backBuffer = nullptr;
    // A new buffer takes the current size, not the larger of old and new: 800 by 600 followed by
    // 900 by 500 gives 900 by 500. A zero size, as when minimized, allocates nothing, and a failed
    // Create leaves the buffer null, which OnPaint handles.
    if (!m_backBuffer && cx > 0 && cy > 0) {
        LtUserMemBitmapPtr buffer(new LtUserMemBitmap);
        if (buffer->Create(CSize(cx, cy), 24, Kernel::kColourOrderBGR, 1))
            m_backBuffer = buffer;
    }
    RecalcTransform();
    UpdateScrollBars();
}

void BitmapWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    if (!m_backBuffer) {
        // Without a buffer the background is all that can be shown.
        dc.FillSolidRect(&clip, static_cast<COLORREF>(GetSysColor(m_backgroundColour)));
        return;
    }
    LtUserMemBitmap* buffer = m_backBuffer.GetPtr();
    // Each layer covers the one before it, and the window sees only the finished result, so the
    // steps do not flicker.
    DrawBackground(buffer, clip);
    DrawBitmap(buffer, clip);
    DrawTool(buffer, clip);
    buffer->Paint(dc.GetSafeHdc(), &clip, &clip, &clip, &clip, SRCCOPY);
    // Has to follow the copy of the buffer, which would otherwise cover the sharper picture.
    PaintSharperBitmap(dc, clip);
}

void BitmapWnd::PaintSharperBitmap(CDC& dc, const CRect& clip)
{
    // An opaque picture shown at its own size with no tool over it, on a screen of twice the
    // density, goes to the window from its picture at twice the size instead of the back buffer.
    if (!m_bitmap || m_bitmap->GetSharperPicture() == nullptr || m_bitmap->GetBitsPerPixel() != 24 || m_currentTool ||
        GetDevicePixelRatio(dc.GetSafeHdc()) != 2)
        return;
    // Only a view that neither scales, turns nor mirrors the picture.
    const CRect shown = m_viewTransform.ApplyTo(m_bitmapRect);
    // Equal size does not rule out a turn or a mirror: a mirrored picture keeps its size, but its
    // top left corner lands on the right edge. Checking two opposite corners catches this.
    if (shown.Size() != m_bitmapRect.Size() || MapPoint(m_viewTransform, m_bitmapRect.TopLeft()) != shown.TopLeft() ||
        MapPoint(m_viewTransform, m_bitmapRect.BottomRight()) != shown.BottomRight())
        return;
    CRect windowRect, bitmapRect;
    GetDrawRects(clip, windowRect, bitmapRect);
    if (bitmapRect.IsRectEmpty())
        return;
    m_bitmap->Paint(dc.GetSafeHdc(), &bitmapRect, nullptr, &windowRect, &clip, SRCCOPY);
}

BOOL BitmapWnd::OnEraseBkgnd(CDC* dc)
{
    (void)dc;
    // Reports the background as erased without touching it; OnPaint fills the whole clip itself,
    // and erasing first would flicker.
    return TRUE;
}

void BitmapWnd::OnHScroll(UINT code, UINT, CScrollBar*)
{
    Default();
    SCROLLINFO info;
    // SIF_ALL includes the track position that Scroll needs while the thumb is dragged.
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_hWnd, SB_HORZ, &info);
    DoHScroll(code, info, TRUE);
}

void BitmapWnd::OnVScroll(UINT code, UINT, CScrollBar*)
{
    Default();
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_hWnd, SB_VERT, &info);
    DoVScroll(code, info, TRUE);
}

LRESULT BitmapWnd::OnWheelQuery(WPARAM, LPARAM)
{
    return 1;
}

Tool* BitmapWnd::GetRoutedTool() const
{
    // Null while no tool is current.
    return m_currentTool;
}
