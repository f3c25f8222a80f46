/*
 * Implements dragging and drawing of the crop rectangle, which is kept in bitmap coordinates while
 * handles, hits and cursors are worked out in window coordinates. OnHover records what lies under
 * the pointer, BeginTrack turns that into a drag mode and saves the rectangle, and ApplyDrag
 * recomputes the crop from the saved one on every move. EndTrack applies the drag a last time and
 * hands the result to the dialog, if there is one. The zoom tool inherits the drawing and hit
 * testing but overrides ApplyDrag with nothing, so its clicks change only the zoom.
 */
#include "src/dialogs/TagIconSelTool.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/imaging/BitmapFill.h"

#include <cmath>
#include <cstdlib>

namespace {

// LoadCursor returns a shared cursor, so the tools keep the handle without ever destroying it.
HCURSOR LoadOwnCursor(UINT id)
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

CPoint CentreOf(const CRect& rect)
{
    return CPoint(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
}

// The eight squares about the anchors of a normalised rectangle: the corners, the edge middles.
std::vector<CRect> HandlesAbout(const CRect& rect, int width, int height)
{
    // The index of a handle is its place in the anchors table: 0 to 2 run along the top from left
    // to right, 3 to 5 along the bottom, 6 is the left middle and 7 the right middle. EdgesOf,
    // IsHandleActive, FilterDrawnHandles and the cursor table in UpdateCursor rely on this order.
    const int xs[3] = {rect.left, rect.left + rect.Width() / 2, rect.right};
    const int ys[3] = {rect.top, rect.top + rect.Height() / 2, rect.bottom};
    const std::pair<int, int> anchors[8] = {{0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {2, 1}};
    std::vector<CRect> handles;
    for (const auto& [column, row] : anchors) {
        const int x = xs[column] - width / 2;
        const int y = ys[row] - height / 2;
        handles.emplace_back(x, y, x + width, y + height);
    }
    return handles;
}

// The shift that puts the first edge of (first, second) within reach onto a side of the picture.
int SnapShift(int first, int second, int low, int high, int reach)
{
    // The tests run in a fixed order and the first match wins, even if a later one is closer. With
    // sides 0 and 100 and a reach of 3, edges 2 and 50 give -2, edges 40 and 98 give 2, and edges
    // 40 and 60 give 0.
    if (std::abs(low - first) <= reach)
        return low - first;
    if (std::abs(high - first) <= reach)
        return high - first;
    if (std::abs(high - second) <= reach)
        return high - second;
    if (std::abs(low - second) <= reach)
        return low - second;
    return 0;
}

// Which edges a handle moves: left, top, right, bottom.
struct HandleEdges {
    bool left, top, right, bottom;
};

HandleEdges EdgesOf(int handle)
{
    static const HandleEdges edges[8] = {{true, true, false, false}, {false, true, false, false},
        {false, true, true, false}, {true, false, false, true}, {false, false, false, true}, {false, false, true, true},
        {true, false, false, false}, {false, false, true, false}};
    // An index outside 0 to 7, such as the -1 for no handle, moves no edge.
    return handle >= 0 && handle < 8 ? edges[handle] : HandleEdges{false, false, false, false};
}

void MoveEdges(CRect& rect, int handle, int dx, int dy)
{
    const HandleEdges edges = EdgesOf(handle);
    if (edges.left)
        rect.left += dx;
    if (edges.right)
        rect.right += dx;
    if (edges.top)
        rect.top += dy;
    if (edges.bottom)
        rect.bottom += dy;
}

} // namespace

// The left and top edges stay put. A rectangle whose right lies before its left also counts as
// empty and becomes one pixel wide.
CRect WidenEmptyCropRect(const CRect& rect)
{
    CRect widened = rect;
    if (widened.Width() <= 0)
        widened.right = widened.left + 1;
    if (widened.Height() <= 0)
        widened.bottom = widened.top + 1;
    return widened;
}

// Each constructor sets the kind after its base has set its own, so the most derived kind is the
// one that remains.
TagIconSelTool::TagIconSelTool(TagIconCropTarget* dialog, BitmapWnd* window)
    : TagIconBitmapWndTool(window), m_dialog(dialog), m_insideCursor(LoadOwnCursor(IDCUR_OPEN_HAND)),
      m_dragCursor(LoadOwnCursor(IDCUR_CLOSED_HAND)), m_cornerCursorA(::LoadCursor(nullptr, IDC_SIZENWSE)),
      m_edgeCursorA(::LoadCursor(nullptr, IDC_SIZENS)), m_cornerCursorB(::LoadCursor(nullptr, IDC_SIZENESW)),
      m_edgeCursorB(::LoadCursor(nullptr, IDC_SIZEWE))
{
    SetKind(KindTagIconSelTool);
}

void TagIconSelTool::SetCrop(const CRect& rect)
{
    m_cropRect = rect;
    Invalidate(nullptr);
}

// Without a bitmap the result is the empty rectangle, which contains no point.
CRect TagIconSelTool::GetPictureRect() const
{
    const LtUserMemBitmapPtr bitmap = GetBitmapWnd()->GetBitmap();
    return bitmap ? CRect(0, 0, bitmap->GetWidth(), bitmap->GetHeight()) : CRect();
}

double TagIconSelTool::BitmapLength(double x, double y) const
{
    // A view transform can also shift, and a length must not include that shift, so the mapped
    // origin is subtracted. At 200% zoom the window vector (6, 0) gives 3.
    const O2DLtGeneral& inverse = GetBitmapWnd()->GetInverseViewTransform();
    double ox = 0.0, oy = 0.0;
    inverse.ApplyTo(ox, oy);
    inverse.ApplyTo(x, y);
    return std::hypot(x - ox, y - oy);
}

std::vector<CRect> TagIconSelTool::GetWindowHandles() const
{
    return HandlesAbout(NormalizeRect(GetBitmapWnd()->BitmapToWindow(m_cropRect)), m_handleSize, m_handleSize);
}

std::vector<CRect> TagIconSelTool::GetBitmapHandles() const
{
    // An empty crop has no handles to hit. GetWindowHandles makes no such exception.
    if (m_cropRect.IsRectEmpty())
        return {};
    // The squares keep their size on screen, so their bitmap size shrinks as the zoom grows: 6
    // window pixels are 3 at 200% and round to 0 at 2000%.
    const int width = static_cast<int>(std::lround(BitmapLength(m_handleSize, 0)));
    const int height = static_cast<int>(std::lround(BitmapLength(0, m_handleSize)));
    return HandlesAbout(NormalizeRect(m_cropRect), width, height);
}

BOOL TagIconSelTool::IsHandleActive(int index)
{
    // Only the corners can be dragged, the same four that FilterDrawnHandles leaves to be drawn.
    return index == 0 || index == 2 || index == 3 || index == 5 ? TRUE : FALSE;
}

void TagIconSelTool::OnHover(const CPoint& point)
{
    TagIconBitmapWndTool::OnHover(point);
    m_pressedHandle = -1;
    m_cursorHandle = -1;
    BitmapWnd* window = GetBitmapWnd();
    // This is set independently of the handles, so both can be set near a corner. BeginTrack and
    // UpdateCursor test the handle first.
    m_inside = NormalizeRect(window->BitmapToWindow(m_cropRect)).PtInRect(point) ? 1 : 0;
    const std::vector<CRect> handles = GetBitmapHandles();
    for (int i = 0; i < static_cast<int>(handles.size()) && m_pressedHandle < 0; ++i) {
        // The tolerance is added after mapping to the window, so it stays 3 screen pixels at every
        // zoom, and a handle whose bitmap size rounded to 0 can still be hit. The loop ends at the
        // first active handle found.
        CRect reach = NormalizeRect(window->BitmapToWindow(handles[i]));
        reach.InflateRect(m_hitTolerance, m_hitTolerance);
        if (reach.PtInRect(point) && IsHandleActive(i)) {
            m_pressedHandle = i;
            m_cursorHandle = FindCursorHandle();
        }
    }
}

int TagIconSelTool::FindCursorHandle() const
{
    // The handle as the user sees it, which a turned or mirrored view moves to another place.
    const std::vector<CRect> bitmapHandles = GetBitmapHandles();
    if (m_pressedHandle < 0 || m_pressedHandle >= static_cast<int>(bitmapHandles.size()))
        return -1;
    // Matches the handle's centre on screen with the nearest handle of the upright window
    // rectangle. In a view turned a quarter clockwise, bitmap handle 0 appears at the top right,
    // so the result is 2 and the cursor slants the other way. Only the cursor uses this index;
    // ApplyDrag needs the bitmap one.
    const CPoint pressed = CentreOf(NormalizeRect(GetBitmapWnd()->BitmapToWindow(bitmapHandles[m_pressedHandle])));
    const std::vector<CRect> windowHandles = GetWindowHandles();
    int nearest = -1;
    long best = 0;
    for (int i = 0; i < static_cast<int>(windowHandles.size()); ++i) {
        const CPoint centre = CentreOf(windowHandles[i]);
        const long distance = std::lround(std::hypot(centre.x - pressed.x, centre.y - pressed.y));
        if (nearest < 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

void TagIconSelTool::UpdateCursor()
{
    if (m_cursorHandle >= 0) {
        // Indexed by the handle as seen in the window, in the order of HandlesAbout.
        const HCURSOR byHandle[8] = {m_cornerCursorA, m_edgeCursorA, m_cornerCursorB, m_cornerCursorB, m_edgeCursorA,
            m_cornerCursorA, m_edgeCursorB, m_edgeCursorB};
        ::SetCursor(byHandle[m_cursorHandle]);
    }
    if (m_pressedHandle < 0 && m_inside)
        ::SetCursor(IsTracking() ? m_dragCursor : m_insideCursor);
}

BOOL TagIconSelTool::BeginTrack()
{
    TagIconBitmapWndTool::BeginTrack();
    // Averaging would make the picture lag behind the pointer.
    GetBitmapWnd()->SetMaxFilterSize(0);
    // ApplyDrag starts from this copy each time, so rounding and snapping do not add up over a
    // drag.
    m_savedRect = m_cropRect;
    // Mode 0 changes nothing, 1 moves the rectangle and 2 resizes it by the pressed handle.
    m_dragMode = 0;
    if (m_pressedHandle >= 0)
        m_dragMode = 2;
    else if (m_inside)
        m_dragMode = 1;
    return TRUE;
}

void TagIconSelTool::TrackMove()
{
    ApplyDrag(FALSE);
}

void TagIconSelTool::EndTrack()
{
    TagIconBitmapWndTool::EndTrack();
    // The last drag step must come before the saved rectangle and the mode are cleared, since
    // ApplyDrag computes from both.
    ApplyDrag(TRUE);
    GetBitmapWnd()->SetMaxFilterSize(kEditorFilterSize);
    m_savedRect.SetRectEmpty();
    m_dragMode = 0;
}

void TagIconSelTool::Reset()
{
    TagIconBitmapWndTool::Reset();
    m_dragMode = 0;
}

void TagIconSelTool::OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags)
{
    TagIconBitmapWndTool::OnKeyDown(key, repeatCount, keyFlags);
    // Bit 14 of the flags tells that the key was already down, so auto-repeats do not apply the
    // drag again.
    if (m_dragMode == 2 && (keyFlags & 0x4000) == 0)
        ApplyDrag(FALSE);
}

void TagIconSelTool::ApplyDrag(BOOL final)
{
    BitmapWnd* window = GetBitmapWnd();
    // Both points are mapped before they are subtracted, so the movement is in bitmap pixels and
    // follows a turned or mirrored view.
    const CPoint press = window->WindowToBitmap(m_pressPoint);
    const CPoint current = window->WindowToBitmap(GetMessagePoint());
    const int dx = current.x - press.x;
    const int dy = current.y - press.y;
    CRect rect = m_savedRect;
    if (m_dragMode == 1) {
        rect.OffsetRect(dx, dy);
    } else if (m_dragMode == 2) {
        // From (10, 10, 50, 50), dragging handle 0 by (3, 5) first gives left 13 and top 15. The
        // height is then 35, so left becomes 50 - 35 = 15 and the square is (15, 15, 50, 50).
        MoveEdges(rect, m_pressedHandle, dx, dy);
        // The vertical movement decides the size; the corner opposite the handle stays.
        if (m_pressedHandle == 0 || m_pressedHandle == 3)
            rect.left = rect.right - rect.Height();
        else if (m_pressedHandle == 2 || m_pressedHandle == 5)
            rect.right = rect.left + rect.Height();
        else
            rect = m_savedRect;
    }
    // The reach is the length of the diagonal, not of one side: at 100% zoom 3 by 3 gives 4.24, so
    // 4 pixels, and at 200% it gives 2.
    const int reach = static_cast<int>(std::lround(BitmapLength(m_snapDistance, m_snapDistance)));
    const CRect picture = GetPictureRect();
    const int snapX = SnapShift(rect.left, rect.right, picture.left, picture.right, reach);
    const int snapY = SnapShift(rect.top, rect.bottom, picture.top, picture.bottom, reach);
    // A move shifts both opposite edges by the same amount, so snapping keeps the size.
    if (m_dragMode == 1)
        rect.OffsetRect(snapX, snapY);
    else if (m_dragMode == 2)
        MoveEdges(rect, m_pressedHandle, snapX, snapY);
    // Dragging a corner past the opposite one turns the rectangle over. Handle 0 of (10, 10, 50,
    // 50) pulled down by 50 gives (60, 60, 50, 50), which is stored as (50, 50, 60, 60).
    SetCrop(NormalizeRect(rect));
    if (!final)
        return;
    // The editor keeps what the icon is cut from, also when no dialog hosts it.
    SetCrop(WidenEmptyCropRect(m_cropRect));
    if (m_dialog) {
        // The dialog gets the rectangle before it is asked to rebuild the icon from it.
        m_dialog->SetCropRect(m_cropRect);
        m_dialog->RebuildIcon();
    }
}

void TagIconSelTool::FillRed(LtUserMemBitmap* target, const CRect& rect, BYTE alpha)
{
    // The alpha goes into the top byte of the colour, above the three colour bytes.
    BlendFillRect24(target, rect, RGB(255, 0, 0) | (static_cast<AlphaColorRef>(alpha) << 24));
}

void TagIconSelTool::Draw(LtUserMemBitmap* target, const CRect& clip)
{
    BitmapWnd* window = GetBitmapWnd();
    const CRect p = GetPictureRect();
    const CRect& c = m_cropRect;
    // The upper and lower bands take the full picture width and the side bands only the crop's
    // height, so no corner is darkened twice. For a picture of 100 by 100 and a crop of (20, 30,
    // 60, 70) they are (0, 0, 100, 30), (0, 70, 100, 100), (0, 30, 20, 70) and (60, 30, 100, 70).
    const CRect bands[4] = {CRect(p.left, p.top, p.right, c.top), CRect(p.left, c.bottom, p.right, p.bottom),
        CRect(p.left, c.top, c.left, c.bottom), CRect(c.right, c.top, p.right, c.bottom)};
    for (const CRect& band : bands) {
        CRect shaded = NormalizeRect(window->BitmapToWindow(band));
        if (!shaded.IntersectRect(&shaded, &clip) || !shaded.IntersectRect(&shaded, &window->GetViewRect()))
            continue;
        BlendFillRect24(target, shaded, static_cast<AlphaColorRef>(0x7B) << 24);
    }
    DrawCropFrame(target, 0xFF);
    DrawHandles(target, 0xFF);
}

void TagIconSelTool::DrawCropFrame(LtUserMemBitmap* target, BYTE alpha)
{
    const CRect frame = NormalizeRect(GetBitmapWnd()->BitmapToWindow(m_cropRect));
    // Two strips of 2 pixels need at least 5 to leave a gap between them, so a smaller frame is
    // filled whole.
    if (frame.Width() < 5 || frame.Height() < 5) {
        FillRed(target, frame, alpha);
        return;
    }
    FillRed(target, CRect(frame.left, frame.top, frame.left + 2, frame.bottom), alpha);
    FillRed(target, CRect(frame.right - 2, frame.top, frame.right, frame.bottom), alpha);
    // The horizontal strips stop short of the vertical ones, so a translucent alpha is not blended
    // twice at the corners.
    FillRed(target, CRect(frame.left + 2, frame.top, frame.right - 2, frame.top + 2), alpha);
    FillRed(target, CRect(frame.left + 2, frame.bottom - 2, frame.right - 2, frame.bottom), alpha);
}

void TagIconSelTool::FilterDrawnHandles(std::vector<CRect>& handles)
{
    if (handles.size() != 8)
        return;
    handles = {handles[0], handles[2], handles[3], handles[5]};
}

void TagIconSelTool::DrawHandles(LtUserMemBitmap* target, BYTE alpha)
{
    std::vector<CRect> handles = GetWindowHandles();
    FilterDrawnHandles(handles);
    for (const CRect& handle : handles)
        FillRed(target, handle, alpha);
}

TagIconZoomTool::TagIconZoomTool(TagIconCropTarget* dialog, BitmapWnd* window)
    : TagIconSelTool(dialog, window), m_zoomCursor(LoadOwnCursor(IDCUR_ZOOM))
{
    SetKind(KindTagIconZoomTool);
    // Builds 54 percentages from 1 to 2000 in strictly rising order, so the next index always
    // zooms in and the previous one out.
    const struct {
        int first, last, step;
    } runs[] = {{1, 10, 1}, {15, 50, 5}, {60, 200, 10}, {250, 500, 50}, {600, 2000, 100}};
    for (const auto& run : runs)
        for (int percent = run.first; percent <= run.last; percent += run.step)
            m_steps.push_back(percent);
}

int TagIconZoomTool::FindNearestStep(float factor) const
{
    const long percent = std::lround(static_cast<double>(factor) * 100.0);
    int nearest = 0;
    // The strict comparison keeps the lower step on a tie: 55% lies midway between 50 and 60 and
    // yields 50, so a left click goes to 60 and a right click to 45.
    for (int i = 1; i < static_cast<int>(m_steps.size()); ++i)
        if (std::labs(m_steps[i] - percent) < std::labs(m_steps[nearest] - percent))
            nearest = i;
    return nearest;
}

void TagIconZoomTool::ZoomToStep(int index, const CPoint& point)
{
    // A step past either end of the table is ignored, so at 2000% a further zoom in does nothing.
    if (index < 0 || index >= static_cast<int>(m_steps.size()))
        return;
    BitmapWnd* window = GetBitmapWnd();
    const float zoom = static_cast<float>(m_steps[index]) / 100.0f;
    const CPoint onPicture = window->WindowToBitmap(point);
    if (GetPictureRect().PtInRect(onPicture))
        window->SetZoomAt(zoom, TRUE, onPicture);
    else
        window->SetZoom(zoom, TRUE);
}

void TagIconZoomTool::OnButtonUp(UINT flags, const CPoint& point)
{
    // Both are read before the base handles the release, so they describe the press as it stood
    // until then.
    const BOOL dragged = IsTracking();
    const BOOL doubleClicked = SawDoubleClick();
    TagIconSelTool::OnButtonUp(flags, point);
    if (dragged || doubleClicked)
        return;
    // While a second click may still follow, the zoom is only noted here and OnDoubleClickWaitOver
    // carries it out.
    if (IsWaitingForDoubleClick()) {
        m_clickPending = TRUE;
        m_clickPoint = point;
        return;
    }
    ZoomToStep(FindNearestStep(GetBitmapWnd()->GetZoom()) + 1, point);
}

void TagIconZoomTool::OnDoubleClickWaitOver()
{
    TagIconSelTool::OnDoubleClickWaitOver();
    if (!m_clickPending)
        return;
    // Cleared before the checks, so a click that became a double click or a drag is dropped rather
    // than left for a later wait.
    m_clickPending = FALSE;
    if (!SawDoubleClick() && !IsTracking())
        ZoomToStep(FindNearestStep(GetBitmapWnd()->GetZoom()) + 1, m_clickPoint);
}

void TagIconZoomTool::OnRightButtonUp(UINT flags, const CPoint& point)
{
    TagIconSelTool::OnRightButtonUp(flags, point);
    // Zooming out has no wait for a double click.
    ZoomToStep(FindNearestStep(GetBitmapWnd()->GetZoom()) - 1, point);
}

void TagIconZoomTool::UpdateCursor()
{
    ::SetCursor(m_zoomCursor);
}

BOOL TagIconZoomTool::BeginTrack()
{
    TagIconSelTool::BeginTrack();
    // Undoes the mode the base chose from the handle or the inside, so GetDragMode reports no drag
    // of the crop.
    m_dragMode = 0;
    return TRUE;
}
