/*
 * Runs a pan that scrolls a view while the pointer lies outside a marker placed at the press
 * point. Begin stores the scrollable axes and the marker, takes the tool's capture and starts the
 * timer; Scroll turns the pointer's distance from the marker into a track position for the mode.
 * The axis flags and the marker are shared state: direction, cursor and picture are all derived
 * from them. End undoes what Begin set up. WheelLines works apart from this and gathers wheel
 * deltas into whole lines.
 */
#include "src/views/tools/PanGesture.h"

#include "outside/2d/O2DLt.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/imaging/TransformBlit.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/tools/AlbumModeTool.h"

#include <algorithm>
#include <cstdlib>

namespace {

HCURSOR ProgramCursor(UINT id)
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

// The transform that scales the picture into the rectangle.
O2DLtGeneral FitInto(const CRect& target, const LtUserMemBitmap* picture)
{
    // The ratio is picture size over target size, so the transform leads from target pixels back
    // to picture pixels: a 64-pixel picture in a 32-pixel rectangle gives 2. The floor of 1 keeps
    // an empty rectangle from dividing by zero.
    const double sx = static_cast<double>(picture->GetWidth()) / std::max<LONG>(target.Width(), 1);
    const double sy = static_cast<double>(picture->GetHeight()) / std::max<LONG>(target.Height(), 1);
    return O2DLtTranslate(-target.left, -target.top) + O2DLtScale(sx, sy);
}

SCROLLINFO ReadScrollInfo(HWND view, int bar)
{
    // Zeroed first, so a failed GetScrollInfo leaves range and position at 0; cbSize must be set
    // before the call.
    SCROLLINFO info{};
    info.cbSize = 28;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    ::GetScrollInfo(view, bar, &info);
    return info;
}

} // namespace

void BlendPicture(LtUserMemBitmap* target, LtUserMemBitmap* picture, const CRect& place)
{
    if (target == nullptr || picture == nullptr || place.IsRectEmpty())
        return;
    CRect clipped;
    const CRect bounds(0, 0, target->GetWidth(), target->GetHeight());
    // Only the part inside the target is blended, but the transform is built from the whole
    // rectangle, so a marker cut off at an edge keeps its scale.
    if (clipped.IntersectRect(&place, &bounds))
        TransformBlend32To24(target, clipped, picture, FitInto(place, picture), ShrinkFilterOptions());
}

PanGesture::PanGesture()
{
    m_originCursors[0] = ProgramCursor(IDCUR_PAN_ORIGIN_VERTICAL);
    m_originCursors[1] = ProgramCursor(IDCUR_PAN_ORIGIN_HORIZONTAL);
    m_originCursors[2] = ProgramCursor(IDCUR_PAN_ORIGIN);
    m_cursors[PanUp] = ProgramCursor(IDCUR_PAN_UP);
    m_cursors[PanDown] = ProgramCursor(IDCUR_PAN_DOWN);
    m_cursors[PanRight] = ProgramCursor(IDCUR_PAN_RIGHT);
    m_cursors[PanLeft] = ProgramCursor(IDCUR_PAN_LEFT);
    m_cursors[PanUpRight] = ProgramCursor(IDCUR_PAN_UP_RIGHT);
    m_cursors[PanDownRight] = ProgramCursor(IDCUR_PAN_DOWN_RIGHT);
    m_cursors[PanDownLeft] = ProgramCursor(IDCUR_PAN_DOWN_LEFT);
    m_cursors[PanUpLeft] = ProgramCursor(IDCUR_PAN_UP_LEFT);
}

PanGesture::~PanGesture() = default;

AlbumModeContentHelper::Picture PanGesture::GetMarkerPicture() const
{
    return m_horizontal && m_vertical ? AlbumModeContentHelper::PanMarkerBoth
           : m_horizontal             ? AlbumModeContentHelper::PanMarkerHorizontal
                                      : AlbumModeContentHelper::PanMarkerVertical;
}

BOOL PanGesture::Begin(AlbumModeTool& tool, const CPoint& point, BOOL horizontal, BOOL vertical,
                       const AlbumModeContentHelper* helper)
{
    // A running pan ends even when the new one is then refused for want of an axis.
    End(tool);
    if (!horizontal && !vertical)
        return FALSE;
    m_horizontal = horizontal;
    m_vertical = vertical;
    CSize marker(32, 32);
    if (helper != nullptr)
        if (LtUserMemBitmapPtr bitmap = helper->GetPicture(GetMarkerPicture()))
            marker = CSize(bitmap->GetWidth(), bitmap->GetHeight());
    // Centred on the press: point (100, 80) with a 32 by 32 marker gives (84, 64) to (116, 96).
    m_marker = CRect(CPoint(point.x - marker.cx / 2, point.y - marker.cy / 2), marker);
    m_active = TRUE;
    tool.Capture(TRUE);
    m_timer = std::make_unique<AlbumModeToolNotifyWnd>(&tool);
    m_timer->StartTimer(TimerPeriod, TimerKey);
    tool.Invalidate(&m_marker);
    tool.UpdateWindow();
    return TRUE;
}

BOOL PanGesture::End(AlbumModeTool& tool)
{
    if (!m_active)
        return FALSE;
    m_timer.reset();
    m_horizontal = FALSE;
    m_vertical = FALSE;
    m_marker.SetRectEmpty();
    // Cleared before the capture is released, so a nested End during the release would return
    // FALSE at once.
    m_active = FALSE;
    tool.ReleaseCapture(TRUE);
    tool.Invalidate(nullptr);
    return TRUE;
}

int PanGesture::GetDirection(const CPoint& p) const
{
    const CRect& m = m_marker;
    // With a single axis the other coordinate is ignored: a pointer far above a horizontal marker
    // still gives PanNone.
    if (m_horizontal && !m_vertical)
        return p.x < m.left ? PanLeft : p.x > m.right ? PanRight : PanNone;
    if (m_vertical && !m_horizontal)
        return p.y < m.top ? PanUp : p.y > m.bottom ? PanDown : PanNone;
    if (!m_horizontal)
        return PanNone;
    if (m.PtInRect(p))
        return PanNone;
    if (p.x >= m.left && p.x <= m.right)
        return p.y < m.top ? PanUp : PanDown;
    if (p.x < m.left)
        return p.y < m.top ? PanUpLeft : p.y > m.bottom ? PanDownLeft : PanLeft;
    return p.y < m.top ? PanUpRight : p.y > m.bottom ? PanDownRight : PanRight;
}

void PanGesture::Scroll(AlbumViewMode* mode, HWND view, const CPoint& pointer) const
{
    if (!m_active || mode == nullptr || view == nullptr)
        return;
    const int direction = GetDirection(pointer);
    // Each axis moves only for directions that include it, so PanUpLeft moves both and PanUp
    // leaves the horizontal one alone. With position 100 and marker top 64, a pointer at y 44 asks
    // for 100 + (44 - 64) = 80; a result below 0 is held at 0.
    if (m_vertical) {
        SCROLLINFO info = ReadScrollInfo(view, SB_VERT);
        const int most = std::max(0, info.nMax - static_cast<int>(info.nPage));
        BOOL move = TRUE;
        if (direction == PanUp || direction == PanUpRight || direction == PanUpLeft)
            info.nTrackPos = std::max(0, info.nPos + (pointer.y - m_marker.top));
        else if (direction == PanDown || direction == PanDownRight || direction == PanDownLeft)
            info.nTrackPos = std::min(most, info.nPos + (pointer.y - m_marker.bottom));
        else
            move = FALSE;
        if (move)
            mode->ScrollVert(SB_THUMBTRACK, &info);
    }
    if (m_horizontal) {
        SCROLLINFO info = ReadScrollInfo(view, SB_HORZ);
        const int most = std::max(0, info.nMax - static_cast<int>(info.nPage));
        BOOL move = TRUE;
        if (direction == PanRight || direction == PanUpRight || direction == PanDownRight)
            info.nTrackPos = std::min(most, info.nPos + (pointer.x - m_marker.right));
        else if (direction == PanLeft || direction == PanDownLeft || direction == PanUpLeft)
            info.nTrackPos = std::max(0, info.nPos + (pointer.x - m_marker.left));
        else
            move = FALSE;
        if (move)
            mode->ScrollHorz(SB_THUMBTRACK, &info);
    }
}

void PanGesture::Draw(LtUserMemBitmap* target, const AlbumModeContentHelper* helper) const
{
    if (!m_active || helper == nullptr)
        return;
    LtUserMemBitmapPtr bitmap = helper->GetPicture(GetMarkerPicture());
    BlendPicture(target, bitmap.GetPtr(), m_marker);
}

HCURSOR PanGesture::GetCursor(const CPoint& point) const
{
    const int direction = GetDirection(point);
    // m_cursors has no cursor loaded at index PanNone, so that case goes to the origin cursors
    // instead.
    if (direction != PanNone)
        return m_cursors[direction];
    return m_originCursors[m_horizontal && m_vertical ? 2 : m_horizontal ? 1 : 0];
}

int WheelLines::Take(short delta)
{
    // A delta of 0 falls in with the negative ones, and either direction drops what the other had
    // saved up.
    const int direction = delta < 1 ? 1 : 0;
    m_remainder[1 - direction] = 0;
    int& remainder = m_remainder[direction];
    remainder += std::abs(static_cast<int>(delta));
    // Three deltas of -50 return 0, 0 and then 150 / 120 = 1, with 30 carried to the next call.
    const int lines = remainder / Notch;
    remainder %= Notch;
    return lines;
}
