/*
 * Lets the user move and size a crop rectangle with the mouse, working on a private clone of the
 * studio's filter. Hovering records which handle or area lies under the pointer, BeginTrack turns
 * that into a drag mode and a snapshot, and UpdateCrop recomputes the rectangle from the snapshot
 * on each move. The end of a track sends the result out as a command and puts the private clone
 * back to the snapshot. Crop geometry is kept in bitmap coordinates, while hit tests and drawing
 * use client coordinates, so the view's transform is applied between them.
 */
#include "src/fixphoto/tools/FixPhotoBitmapWndCropTool.h"

#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/commands/CmdFixPhotoGeometry.h"
#include "src/fixphoto/commands/CmdFixPhotoView.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/imaging/BitmapFill.h"

#include <cmath>

namespace {

// In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int Nearest(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

CPoint Centre(const CRect& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Which edges a handle moves: left, top, right, bottom.
struct HandleEdges {
    bool left, top, right, bottom;
};
// Rows follow the handle order of HandlesAround, and the two must stay in step. Row 3, for
// example, is the bottom-left handle and moves the left and bottom edges.
constexpr HandleEdges kHandleEdges[8] = {{true, true, false, false},  {false, true, false, false},
                                         {false, true, true, false},  {true, false, false, true},
                                         {false, false, false, true}, {false, false, true, true},
                                         {true, false, false, false}, {false, false, true, false}};

// The handle must be 0 to 7, as it indexes the table unchecked. Edges may cross here; the caller
// normalises the rectangle afterwards.
void MoveEdges(CRect& rect, int handle, int dx, int dy)
{
    const HandleEdges& edges = kHandleEdges[handle];
    if (edges.left)
        rect.left += dx;
    if (edges.top)
        rect.top += dy;
    if (edges.right)
        rect.right += dx;
    if (edges.bottom)
        rect.bottom += dy;
}

// The snap along one axis: the first of the four edge distances within reach, in that order.
int Snap(int boundsLow, int boundsHigh, int low, int high, int reach)
{
    // Order decides, not nearness. With bounds 0 to 100, an edge pair 3 and 99 and a reach of 3,
    // the first candidate, -3, is returned although 1 would be the shorter way.
    const int candidates[4] = {boundsLow - low, boundsHigh - low, boundsHigh - high, boundsLow - high};
    for (int candidate : candidates)
        if (std::abs(candidate) <= reach)
            return candidate;
    return 0;
}

} // namespace

FixPhotoBitmapWndCropTool::FixPhotoBitmapWndCropTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view)
    : FixPhotoBitmapWndSplitTool(dlg, view)
{
    SetKind(KindFixPhotoBitmapWndCropTool);
}

void FixPhotoBitmapWndCropTool::SetFilter(const Kernel::CPtr<FixPhotoFilter>& filter)
{
    // A change of another step leaves the frame where it is: no repaint of the whole photo.
    const BOOL moved = !m_filter || !filter || !(m_filter->GetCrop() == filter->GetCrop());
    // InvalidateCrop reads the frame from m_filter, so it runs once before the replacement for the
    // old place and once after it for the new one.
    if (moved)
        InvalidateCrop();
    m_filter = filter ? filter->Clone() : Kernel::CPtr<FixPhotoFilter>();
    if (moved)
        InvalidateCrop();
}

void FixPhotoBitmapWndCropTool::GetFixedRatio(int& mode, double& ratio) const
{
    mode = m_ratioMode;
    ratio = m_ratio;
}

void FixPhotoBitmapWndCropTool::SetFixedRatio(int mode, double ratio)
{
    m_ratioMode = mode;
    m_ratio = ratio;
}

std::array<CRect, 8> FixPhotoBitmapWndCropTool::HandlesAround(const CRect& rect, CSize size)
{
    // A handle is centred by taking half its size off the place: a 6 pixel handle on a corner at
    // 100 spans 97 to 103.
    const int xs[3] = {rect.left, rect.left + rect.Width() / 2, rect.right};
    const int ys[3] = {rect.top, rect.top + rect.Height() / 2, rect.bottom};
    const CPoint places[8] = {{xs[0], ys[0]}, {xs[1], ys[0]}, {xs[2], ys[0]}, {xs[0], ys[2]},
                              {xs[1], ys[2]}, {xs[2], ys[2]}, {xs[0], ys[1]}, {xs[2], ys[1]}};
    std::array<CRect, 8> handles;
    for (int i = 0; i < 8; ++i)
        handles[i] = CRect(CPoint(places[i].x - size.cx / 2, places[i].y - size.cy / 2), size);
    return handles;
}

CRect FixPhotoBitmapWndCropTool::ClientCrop() const
{
    if (!m_filter || GetView() == nullptr)
        return CRect();
    // A turned or flipped view can swap the edges in the conversion, hence the normalising.
    // Without a filter or view the result is an empty rectangle.
    return NormalizeRect(GetView()->BitmapToWindow(m_filter->GetCrop()));
}

// Here the index tells the place on the screen, whatever the view's transform, which is why
// OnHover uses these handles to choose a cursor.
std::array<CRect, 8> FixPhotoBitmapWndCropTool::ScreenHandles() const
{
    if (!m_filter || m_filter->GetCrop().IsRectEmpty())
        return {};
    return HandlesAround(ClientCrop(), CSize(HandleSize, HandleSize));
}

std::array<CRect, 8> FixPhotoBitmapWndCropTool::BitmapHandles() const
{
    if (!m_filter || m_filter->GetCrop().IsRectEmpty() || GetView() == nullptr)
        return {};
    // The handle size is converted so that a handle keeps its size on screen at different zooms. A
    // turned or flipped view can give negative extents, hence the absolute values.
    const CSize size = GetView()->WindowToBitmap(CSize(HandleSize, HandleSize));
    return HandlesAround(m_filter->GetCrop(), CSize(std::abs(size.cx), std::abs(size.cy)));
}

void FixPhotoBitmapWndCropTool::InvalidateCrop()
{
    if (!m_filter || GetView() == nullptr || GetView()->GetSafeHwnd() == nullptr)
        return;
    // Handles stick out of the frame by half their size, so the area is widened to take them in;
    // otherwise traces of them would stay behind.
    CRect area = ClientCrop();
    area.InflateRect(HandleSize, HandleSize);
    Invalidate(&area);
}

void FixPhotoBitmapWndCropTool::OnHover(const CPoint& point)
{
    FixPhotoBitmapWndSplitTool::OnHover(point);
    m_hitHandle = m_cursorHandle = -1;
    m_inside = FALSE;
    if (!m_filter || GetView() == nullptr)
        return;
    m_inside = ClientCrop().PtInRect(point);
    // Hit testing uses the handles laid around the bitmap crop, so the index names the picture's
    // own edge, as MoveEdges needs. The first handle hit wins where grown handles overlap on a
    // small frame.
    const std::array<CRect, 8> handles = BitmapHandles();
    for (int i = 0; i < 8; ++i) {
        if (handles[i].IsRectEmpty())
            break;
        CRect grown = NormalizeRect(GetView()->BitmapToWindow(handles[i]));
        grown.InflateRect(m_hitMargin, m_hitMargin);
        if (grown.PtInRect(point)) {
            m_hitHandle = i;
            break;
        }
    }
    if (m_hitHandle < 0)
        return;
    // A turned or flipped view shows the grabbed handle elsewhere; its cursor follows the place.
    const CPoint hit = GetView()->BitmapToWindow(Centre(handles[m_hitHandle]));
    const std::array<CRect, 8> screen = ScreenHandles();
    // Picks the screen handle nearest to the grabbed one. In a view turned a quarter clockwise the
    // picture's top-left corner shows at the top right, so hit handle 0 gets cursor handle 2. On
    // equal distances the lower index stays.
    int best = INT_MAX;
    for (int i = 0; i < 8; ++i) {
        const CPoint c = Centre(screen[i]);
        const int distance = static_cast<int>(std::hypot(c.x - hit.x, c.y - hit.y));
        if (distance < best) {
            best = distance;
            m_cursorHandle = i;
        }
    }
}

void FixPhotoBitmapWndCropTool::UpdateCursor()
{
    FixPhotoBitmapWndSplitTool::UpdateCursor();
    // A non-zero hit code belongs to the split line, whose cursor the base class has just dealt
    // with.
    if (GetHitCode() != 0)
        return;
    if (m_cursorHandle >= 0)
        ::SetCursor(m_cursors.ForHandle(m_cursorHandle));
    else if (m_inside)
        ::SetCursor(IsTracking() ? m_cursors.closedHand : m_cursors.openHand);
}

BOOL FixPhotoBitmapWndCropTool::BeginTrack()
{
    const BOOL begun = FixPhotoBitmapWndSplitTool::BeginTrack();
    // UpdateCrop measures each move from this snapshot and returns to it on commit, so it is taken
    // before the drag changes anything.
    m_startFilter = m_filter ? m_filter->Clone() : Kernel::CPtr<FixPhotoFilter>();
    m_dragMode = DragNone;
    // The base class runs first because a split drag takes precedence over the crop. A handle in
    // turn goes before the inside, which it partly overlaps.
    if (!IsDraggingSplit() && m_filter) {
        if (m_hitHandle >= 0)
            m_dragMode = DragResize;
        else if (m_inside)
            m_dragMode = DragMove;
    }
    return begun;
}

void FixPhotoBitmapWndCropTool::TrackMove()
{
    FixPhotoBitmapWndSplitTool::TrackMove();
    UpdateCrop(FALSE);
}

void FixPhotoBitmapWndCropTool::EndTrack()
{
    FixPhotoBitmapWndSplitTool::EndTrack();
    // The commit needs the drag mode to work out the final rectangle, so the mode is cleared only
    // afterwards.
    UpdateCrop(TRUE);
    m_dragMode = DragNone;
}

void FixPhotoBitmapWndCropTool::Reset()
{
    FixPhotoBitmapWndSplitTool::Reset();
    m_dragMode = DragNone;
}

void FixPhotoBitmapWndCropTool::OnKeyDown(UINT key, UINT repeatCount, UINT flags)
{
    FixPhotoBitmapWndSplitTool::OnKeyDown(key, repeatCount, flags);
    // Bit 14 of the flags is the key's previous state: auto-repeats of a held key are skipped, and
    // only the first press recomputes the frame.
    if (m_dragMode == DragResize && (flags & 0x4000) == 0)
        UpdateCrop(FALSE);
}

// Derives the rectangle from the snapshot and the whole pointer travel, so rounding does not add
// up over many moves. The steps run in a fixed order: move the edges, apply the ratio, snap,
// normalise.
void FixPhotoBitmapWndCropTool::UpdateCrop(BOOL commit)
{
    FixPhotoBitmapWnd* view = GetView();
    if (view == nullptr || !m_filter || !m_startFilter)
        return;
    if (m_dragMode != DragNone) {
        // Both points are converted before subtracting, so dx and dy are bitmap pixels along the
        // picture's own axes, even in a turned view.
        const CPoint press = view->WindowToBitmap(GetPressPoint());
        const CPoint now = view->WindowToBitmap(GetMessagePoint());
        const int dx = now.x - press.x, dy = now.y - press.y;
        const CRect start = m_startFilter->GetCrop();
        const CRect& bounds = view->GetBitmapRect();
        CRect rect = start;
        if (m_dragMode == DragMove)
            rect.OffsetRect(dx, dy);
        else
            MoveEdges(rect, m_hitHandle, dx, dy);
        if (m_dragMode == DragResize && m_ratioMode != RatioFree) {
            const double ratio = m_ratioMode == RatioStored
                                     ? m_ratio
                                     : std::fabs(static_cast<float>(bounds.Width()) / static_cast<float>(bounds.Height()));
            // The ratio is width over height, and the width follows the height: at 1.5 a height of
            // 200 gives a width of 300, with the side opposite the handle staying put. Edge-middle
            // handles return to the start rectangle, so they do not resize at a fixed ratio. A
            // ratio of practically zero leaves the frame free.
            if (ratio > 1.1920929e-7) {
                switch (m_hitHandle) {
                case 0:
                case 3: rect.left = rect.right - Nearest(rect.Height() * ratio); break;
                case 2:
                case 5: rect.right = rect.left + Nearest(rect.Height() * ratio); break;
                default: rect = start; break;
                }
            }
        }
        // Takes the snap distance from window to bitmap pixels as the length of a transformed
        // diagonal. With a distance of 3 and no scaling that is the root of 18, about 4.24, so the
        // reach is 4; shown at half size it is 8.49, so 8.
        const double ax = view->GetInverseViewTransform().GetM11() * m_snapDistance +
                          view->GetInverseViewTransform().GetM12() * m_snapDistance;
        const double ay = view->GetInverseViewTransform().GetM21() * m_snapDistance +
                          view->GetInverseViewTransform().GetM22() * m_snapDistance;
        const int reach = Nearest(std::hypot(ax, ay));
        const int sx = Snap(bounds.left, bounds.right, rect.left, rect.right, reach);
        const int sy = Snap(bounds.top, bounds.bottom, rect.top, rect.bottom, reach);
        // A moved frame shifts as a whole and keeps its size; in a resize only the edges of the
        // grabbed handle take the snap.
        if (m_dragMode == DragMove)
            rect.OffsetRect(sx, sy);
        else
            MoveEdges(rect, m_hitHandle, sx, sy);
        // A handle dragged past the opposite edge leaves the edges crossed: a frame from 100 to
        // 200 whose right edge moves by -150 becomes 50 to 100.
        rect.NormalizeRect();
        InvalidateCrop();
        m_filter->SetCrop(rect);
        InvalidateCrop();
    }
    if (!commit)
        return;
    // Every finished drag is a step of its own, also one that changed nothing.
    Kernel::CPtr<FixPhotoFilter> changed = m_filter->Clone();
    // The tool drops back to the state before the drag, and the changed clone goes out with the
    // command.
    m_filter = m_startFilter->Clone();
    IssueCmd(new CmdFixPhotoFilter(m_dlg, IDS_FIX_PHOTO, FALSE, changed, FixPhotoFilterType::TypeCrop));
}

void FixPhotoBitmapWndCropTool::OnButtonDoubleClick(UINT flags, const CPoint& point)
{
    FixPhotoBitmapWndSplitTool::OnButtonDoubleClick(flags, point);
    ApplyCrop();
}

// Bundles cropping the photo and resetting the crop rectangle into one session, so both form a
// single command. It starts from the dialog's filter, not from the tool's working clone.
void FixPhotoBitmapWndCropTool::ApplyCrop()
{
    FixPhotoMainBitmapWnd* main = m_dlg != nullptr ? m_dlg->GetMainWnd() : nullptr;
    if (main == nullptr || main->GetAfterWnd() == nullptr || !m_dlg->GetFilter())
        return;
    const HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    Kernel::CPtr<FixPhotoFilter> filter = m_dlg->GetFilter()->Clone();
    CRect kept;
    const CRect bounds = main->GetAfterWnd()->GetBitmapRect();
    const CRect requested = filter->GetCrop();
    kept.IntersectRect(&requested, &bounds);
    auto* session = new CmdSession(IDS_CROP);
    session->Add(new CmdFixPhotoSetCrop(m_dlg, IDS_CROP, TRUE, filter->GetCrop()), TRUE);
    if (!kept.IsRectEmpty()) {
        // The kept part becomes the whole picture, so the rectangle restarts at the origin. With
        // bounds of 800 by 600, a crop from 700,100 to 900,400 keeps 100 by 300 and becomes 0,0 to
        // 100,300.
        filter->SetCrop(CRect(0, 0, kept.Width(), kept.Height()));
        session->Add(new CmdFixPhotoFilter(m_dlg, IDS_FIX_PHOTO, FALSE, filter, FixPhotoFilterType::TypeCrop), TRUE);
    }
    IssueCmd(session);
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndZoomToFit(m_dlg, IDS_ZOOM_TO_FIT, FALSE));
    ::SetCursor(previous);
}

void FixPhotoBitmapWndCropTool::Draw(LtUserMemBitmap* target, const CRect& clip)
{
    FixPhotoBitmapWnd* view = GetView();
    if (view != nullptr && target != nullptr && m_filter && !m_filter->GetCrop().IsRectEmpty()) {
        const CRect& b = view->GetBitmapRect();
        const CRect c = m_filter->GetCrop();
        // The top and bottom bands take the full width and the side bands only the height between
        // them. For a crop within the picture they do not overlap, so no pixel is dimmed twice.
        const CRect bands[4] = {CRect(b.left, b.top, b.right, c.top), CRect(b.left, c.bottom, b.right, b.bottom),
                                CRect(b.left, c.top, c.left, c.bottom), CRect(c.right, c.top, b.right, c.bottom)};
        for (const CRect& band : bands) {
            CRect shown = NormalizeRect(view->BitmapToWindow(band));
            // Emptiness is tested on the band before normalising: where the crop reaches past the
            // picture a band is inverted, and its normalised form would dim a real area.
            if (band.IsRectEmpty() || !shown.IntersectRect(&shown, &clip) ||
                !shown.IntersectRect(&shown, &view->GetViewRect()))
                continue;
            BlendFillRect24(target, shown, DimColour);
        }
        const CRect frame = ClientCrop();
        // Bars are 2 pixels thick and the horizontal ones stop short of the vertical ones, so
        // corners are filled once. A frame of 4 pixels or less in either direction has no room for
        // them and is filled whole.
        if (frame.Width() > 4 && frame.Height() > 4) {
            BlendFillRect24(target, CRect(frame.left, frame.top, frame.left + 2, frame.bottom), FrameColour);
            BlendFillRect24(target, CRect(frame.right - 2, frame.top, frame.right, frame.bottom), FrameColour);
            BlendFillRect24(target, CRect(frame.left + 2, frame.top, frame.right - 2, frame.top + 2), FrameColour);
            BlendFillRect24(target, CRect(frame.left + 2, frame.bottom - 2, frame.right - 2, frame.bottom), FrameColour);
        } else {
            BlendFillRect24(target, frame, FrameColour);
        }
        for (const CRect& handle : ScreenHandles())
            BlendFillRect24(target, handle, FrameColour);
    }
    FixPhotoBitmapWndSplitTool::Draw(target, clip);
}
