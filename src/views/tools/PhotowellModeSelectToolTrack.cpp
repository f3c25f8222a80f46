// The select tool's gestures that follow the pointer: the resize corner, the rubber band with its
// scrolling at the window edges, and panning with the middle button; and what they draw.
#include "src/views/tools/PhotowellModeSelectTool.h"

#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WaitCursor.h"
#include "src/document/Cmd.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"
#include "src/settings/CurrentUser.h"
#include "src/views/ModeDrawing.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemHoverPreview.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/photowell/PhotowellModeRenderer.h"
#include "src/views/tools/PhotowellModeHitTestTracker.h"

#include <algorithm>

namespace {

// Null when there is no mode or its helper is of another type, so drawing code has to test the
// result before reading colours.
PhotowellModeContentHelper* HelperOf(PhotowellMode* mode)
{
    return mode != nullptr ? dynamic_cast<PhotowellModeContentHelper*>(mode->GetContentHelper()) : nullptr;
}

// Drawing code intersects its rectangles with these bounds first, so the fill functions get no
// pixels outside the bitmap.
CRect TargetBounds(LtUserMemBitmap* target)
{
    return CRect(0, 0, target->GetWidth(), target->GetHeight());
}

// The grip of the resize corner: three diagonal rows of dots whose lower-right end is the corner.
void DrawGrip(LtUserMemBitmap* target, CPoint corner, COLORREF light, COLORREF dark)
{
    const CRect bounds = TargetBounds(target);
    for (int row = 0; row < 3; ++row) {
        // The rows reach 4, 8 and 12 pixels. With a step of 2 they hold 3, 5 and 7 dots, each row
        // running from the lower left to the upper right.
        const int reach = 4 + row * 4;
        for (int step = 0; step <= reach; step += 2) {
            const CPoint dot(corner.x - reach + step, corner.y - step);
            // Both dots are 2 by 2 pixels, the light one shifted by one pixel down and right. The
            // dark one is drawn second and wins the shared pixel, which leaves a light edge.
            CRect darkDot(dot.x - 2, dot.y - 2, dot.x, dot.y), lightDot(dot.x - 1, dot.y - 1, dot.x + 1, dot.y + 1);
            CRect clipped;
            if (clipped.IntersectRect(&lightDot, &bounds))
                FillRect24(target, &clipped, light);
            if (clipped.IntersectRect(&darkDot, &bounds))
                FillRect24(target, &clipped, dark);
        }
    }
}

} // namespace

// The minimum depends on the level of detail; without a mode, level 2 is used.
CSize PhotowellModeSelectTool::GetMinItemSize()
{
    return CurrentUser::GetMinItemDim(m_photowellMode != nullptr ? m_photowellMode->GetLevelOfDetail() : 2);
}

// Chooses the gesture from the hit kind: 3 resizes, any other non-zero kind with an item drags,
// and 0 starts the rubber band. TRUE means that TrackMove and EndTrack carry the gesture on; a
// drag is already finished on return and gives FALSE.
BOOL PhotowellModeSelectTool::BeginTrack()
{
    AlbumModeTool::BeginTrack();
    if (m_tracker)
        m_tracker->StopTimer();
    m_hoverPreview->Hide();
    m_trackKind = TrackNone;
    m_resizeItemIndex = -1;
    const int kind = HitTest();
    PhotowellModeItem* item = GetHitItem();
    const BOOL left = IsLeftButtonDown();
    PhotowellMode* mode = m_photowellMode;
    if (mode == nullptr)
        return FALSE;
    if (kind == 3 && left) {
        m_resizeItemIndex = item != nullptr ? mode->GetItemIndex(item) : -1;
        CRect cell;
        if (m_resizeItemIndex < 0 || mode->GetLayout() == nullptr || !mode->GetLayout()->GetItemRect(m_resizeItemIndex, cell))
            return FALSE;
        // Kept so that DrawResizeFeedback can give the item its real size back after drawing it at
        // the trial size.
        m_resizeStartSize = mode->GetLayout()->GetCellSize();
        m_trackKind = TrackResize;
        // The layout works in mode coordinates, while the pointer and the drawing use client
        // coordinates, so the cell is converted before it becomes the starting rectangle.
        mode->ModeToClientRect(cell);
        m_resizeStartRect = cell;
        Invalidate(&m_resizeStartRect);
        m_resizeRect = m_resizeStartRect;
        m_minItemSize = GetMinItemSize();
        UpdateWindow();
        return TRUE;
    }
    if (kind != 0 && item != nullptr && left) {
        // The drag runs its own loop and returns only when it is over.
        m_trackKind = TrackDrag;
        DragItems();
        // The base class's BeginTrack has already run, so its EndTrack must run too before FALSE
        // is returned.
        AlbumModeTool::EndTrack();
        m_trackKind = TrackNone;
        m_deferredSelection = FALSE;
        m_timerWindow.reset();
        return FALSE;
    }
    if (kind != 0 || !left)
        return FALSE;
    // Ctrl and Shift combine the band with the selection as it was at the press, so that selection
    // is saved before the band changes it.
    mode->GetSelection().GetItems(m_bandStartSelection);
    m_trackKind = TrackBand;
    m_bandRect = CRect(GetPressPoint(), GetPressPoint());
    // The band is stored with the scroll position added, so its starting corner stays fixed to the
    // content while the view scrolls. A press at (40, 60) with a vertical scroll of 300 is stored
    // as (40, 360).
    m_bandRect.OffsetRect(GetScrollPosition(SB_HORZ), GetScrollPosition(SB_VERT));
    m_timerWindow = std::make_unique<AlbumModeToolNotifyWnd>(this);
    // A pointer resting outside the window sends no moves, so a timer keeps the edge scrolling
    // going.
    m_timerWindow->StartTimer(GestureTimerPeriod, BandScrollTimer);
    UpdateWindow();
    return TRUE;
}

void PhotowellModeSelectTool::TrackMove()
{
    const CPoint current = GetMessagePoint();
    if (m_trackKind == TrackResize) {
        const CRect old = m_resizeRect;
        // Each move starts again from the original rectangle and the whole distance since the
        // press, so clamping leaves no lasting offset. With a width of 120 and a minimum of 80, a
        // move of -60 gives 80, and coming back to -30 gives 90.
        m_resizeRect = m_resizeStartRect;
        m_resizeRect.right += current.x - GetPressPoint().x;
        m_resizeRect.bottom += current.y - GetPressPoint().y;
        if (m_resizeRect.Width() < m_minItemSize.cx)
            m_resizeRect.right = m_resizeRect.left + m_minItemSize.cx;
        if (m_resizeRect.Height() < m_minItemSize.cy)
            m_resizeRect.bottom = m_resizeRect.top + m_minItemSize.cy;
        CRect both;
        // The old rectangle is included so that the previous frame is erased, and the margin
        // covers what is drawn just outside the cell.
        both.UnionRect(&old, &m_resizeRect);
        both.InflateRect(m_itemMargin, m_itemMargin);
        Invalidate(&both);
    } else if (m_trackKind == TrackBand) {
        const CPoint scroll(GetScrollPosition(SB_HORZ), GetScrollPosition(SB_VERT));
        CRect old = NormalizeRect(m_bandRect);
        old.OffsetRect(-scroll.x, -scroll.y);
        // Only the right and bottom edges follow the pointer; left and top stay at the press.
        // Dragging up or left makes the rectangle inverted, which is why it is normalised before
        // use.
        m_bandRect.right = current.x + scroll.x;
        m_bandRect.bottom = current.y + scroll.y;
        CRect now = NormalizeRect(m_bandRect);
        now.OffsetRect(-scroll.x, -scroll.y);
        CRect both;
        both.UnionRect(&old, &now);
        both.InflateRect(m_itemMargin, m_itemMargin);
        Invalidate(&both);
        UpdateBandSelection();
    }
}

// Keeps m_bandItems in step with the band and rebuilds the selection from it on each call. The
// selection is set directly for live feedback; EndTrack records the result with a command.
void PhotowellModeSelectTool::UpdateBandSelection()
{
    PhotowellMode* mode = m_photowellMode;
    PhotowellModeLayout* layout = mode != nullptr ? mode->GetLayout() : nullptr;
    const CRect band = NormalizeRect(m_bandRect);
    // A band without area touches no cell, so the selection is left as it stands.
    if (layout == nullptr || band.Width() == 0 || band.Height() == 0)
        return;
    auto invalidateCell = [&](CRect cell) {
        mode->ModeToClientRect(cell);
        cell.InflateRect(m_itemMargin, m_itemMargin);
        Invalidate(&cell);
    };
    // Running backwards lets an entry be erased without shifting those still to be visited. The
    // stored cell is used, so items that have scrolled out of view are tested as well.
    for (size_t i = m_bandItems.size(); i-- > 0;) {
        CRect overlap;
        if (overlap.IntersectRect(&m_bandItems[i].m_cell, &band))
            continue;
        invalidateCell(m_bandItems[i].m_cell);
        m_bandItems.erase(m_bandItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
    int first = 0, last = -1;
    // New items are looked for among the visible cells only. Items found earlier stay in
    // m_bandItems after scrolling out of view, as long as the band still covers their cells.
    layout->GetVisibleRange(first, last);
    for (int index = first; index <= last; ++index) {
        PhotowellModeItem* item = mode->GetItem(index);
        CRect cell, overlap;
        if (item == nullptr || !layout->GetItemRect(index, cell) || !overlap.IntersectRect(&cell, &band))
            continue;
        // Each item may be listed once; a second entry would toggle it back under Ctrl.
        if (std::any_of(m_bandItems.begin(), m_bandItems.end(), [&](const auto& entry) { return entry.m_item == item; }))
            continue;
        m_bandItems.push_back({item, cell});
        invalidateCell(cell);
    }
    PhotowellModeItemArray selection;
    auto contains = [](const PhotowellModeItemArray& list, PhotowellModeItem* item) {
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            if (list[i] == item)
                return i;
        return INT_PTR(-1);
    };
    // With A and B selected at the press and the band over B and C, Ctrl gives A and C, Shift
    // gives A, B and C, and no key gives B and C. Ctrl wins when both keys are held. Starting from
    // the saved selection keeps repeated calls from toggling an item again and again.
    if (IsKeyHeld(VK_CONTROL)) {
        selection.Copy(m_bandStartSelection);
        for (const auto& entry : m_bandItems) {
            const INT_PTR at = contains(selection, entry.m_item);
            if (at >= 0)
                selection.RemoveAt(at);
            else
                selection.Add(entry.m_item);
        }
    } else if (IsKeyHeld(VK_SHIFT)) {
        selection.Copy(m_bandStartSelection);
        for (const auto& entry : m_bandItems)
            if (contains(selection, entry.m_item) < 0)
                selection.Add(entry.m_item);
    } else {
        for (const auto& entry : m_bandItems)
            selection.Add(entry.m_item);
    }
    mode->GetSelection().SetItems(selection);
}

// Turns the finished gesture into commands. The kind is reset only at the end, because the
// branches depend on it.
void PhotowellModeSelectTool::EndTrack()
{
    AlbumModeTool::EndTrack();
    PhotowellMode* mode = m_photowellMode;
    if (m_trackKind == TrackResize && mode != nullptr) {
        PhotowellModeItem* item = mode->GetItem(m_resizeItemIndex);
        CRect cell;
        if (item != nullptr && GetItemWindowRect(item, cell)) {
            // The corner is read before the maximised state is cleared and the size changes, since
            // both can move the cell.
            const CPoint corner = cell.TopLeft();
            if (mode->IsMaximised())
                mode->ClearMaximised();
            CWaitCursor wait;
            const CSize size = m_resizeRect.Size();
            // Both steps run as one session. The size comes first, because the item can be brought
            // back to its old corner only once the new layout applies.
            Kernel::CPtr<CmdSession> session = new CmdSession(109);
            session->Add(new CmdPhotowellModeItemDim(mode, 109, FALSE, &size), TRUE);
            session->Add(new CmdPhotowellModeItemEnsureTopLeft(mode, 427, FALSE, item, &corner), TRUE);
            session->Do();
        }
    } else if (m_trackKind == TrackBand && mode != nullptr) {
        // The timer stops first, so no scroll tick can alter the band while the selection is being
        // recorded.
        m_timerWindow.reset();
        PhotowellModeItemList selection;
        mode->GetSelection().GetItems(selection);
        Kernel::CPtr<CmdSession> session = new CmdSession(105);
        session->Add(new CmdPhotowellModeSelectionSet(mode, 105, selection, TRUE, FALSE), TRUE);
        session->Do();
        StoreSelection();
        m_bandRect.SetRectEmpty();
        // BeginTrack does not empty this list, so entries left here would count as covered by the
        // next band.
        m_bandItems.clear();
        m_bandStartSelection.RemoveAll();
    }
    m_trackKind = TrackNone;
    m_resizeItemIndex = -1;
    // Hover state was not followed during the gesture, so it is refreshed for the place where the
    // pointer ended up.
    if (m_tracker && GetWindow() != nullptr)
        m_tracker->Update(GetMessagePoint());
}

// The scroll and pan timers are checked against the current gesture, so a tick arriving after its
// end has no effect.
void PhotowellModeSelectTool::OnTimer(UINT key)
{
    if ((key == BandScrollTimer || key == DragScrollTimer) && (m_trackKind == TrackBand || m_trackKind == TrackDrag))
        ScrollAtEdges(key);
    else if (key == PanTimer && m_pan.IsActive())
        ScrollPan();
    else if (key == DragAnimationTimer)
        OnDragAnimationTimer();
}

// Called on each scroll tick of a band or a drag. Scrolls in line steps towards the side where the
// pointer has left the client area, and extends the band to match.
void PhotowellModeSelectTool::ScrollAtEdges(UINT key)
{
    PhotowellMode* mode = m_photowellMode;
    CWnd* view = GetView();
    if (mode == nullptr || view == nullptr || view->GetSafeHwnd() == nullptr)
        return;
    // The live cursor is read because a timer tick brings no mouse position with it.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const CPoint screen = cursor;
    view->ScreenToClient(&cursor);
    const CPoint point = cursor;
    CRect client;
    view->GetClientRect(&client);
    // A drag may leave for other windows, so it scrolls only while the pointer is over the frame
    // and between the left and right client edges. That leaves vertical scrolling as the only kind
    // for drags.
    if (key == DragScrollTimer) {
        CWnd* frame = view->GetTopLevelParent();
        CRect frameRect;
        if (frame == nullptr)
            return;
        frame->GetWindowRect(&frameRect);
        if (!frameRect.PtInRect(screen) || point.x < client.left || point.x > client.right)
            return;
    }
    auto scroll = [&](int bar, UINT code, int distance) {
        // The further out the pointer is, the faster it scrolls, with at least one step. With a
        // divisor of 10, a distance of 35 gives 3 steps and a distance of 4 gives 1.
        const int steps = std::max(1, distance / m_edgeScrollDivisor);
        const int before = GetScrollPosition(bar);
        for (int i = 0; i < steps; ++i) {
            if (bar == SB_HORZ ? !mode->CanScrollHorizontally(code) : !mode->CanScrollVertically(code))
                break;
            if (bar == SB_HORZ)
                mode->OnHScroll(code);
            else
                mode->OnVScroll(code);
        }
        // The distance really scrolled is used, since the loop may stop early at the end of the
        // range. Adding it to the free corner keeps that corner under the resting pointer.
        const int moved = GetScrollPosition(bar) - before;
        if (bar == SB_HORZ)
            m_bandRect.right += moved;
        else
            m_bandRect.bottom += moved;
        UpdateBandSelection();
    };
    if (point.x < client.left && ShowsScrollBar(SB_HORZ))
        scroll(SB_HORZ, SB_LINELEFT, client.left - point.x);
    if (point.x > client.right && ShowsScrollBar(SB_HORZ))
        scroll(SB_HORZ, SB_LINERIGHT, point.x - client.right);
    if (point.y < client.top && ShowsScrollBar(SB_VERT))
        scroll(SB_VERT, SB_LINEUP, client.top - point.y);
    if (point.y > client.bottom && ShowsScrollBar(SB_VERT))
        scroll(SB_VERT, SB_LINEDOWN, point.y - client.bottom);
}

void PhotowellModeSelectTool::OnMiddleButtonDown(UINT flags, const CPoint& point)
{
    AlbumModeTool::OnMiddleButtonDown(flags, point);
    // Edits end on any middle press, even when nothing can be scrolled and no pan follows.
    if (m_photowellMode != nullptr)
        m_photowellMode->EndToolEdits();
    // A pan still running is ended first, so that a second press starts afresh from the new point.
    EndPan();
    const BOOL horizontal = ShowsScrollBar(SB_HORZ);
    const BOOL vertical = ShowsScrollBar(SB_VERT);
    if (!horizontal && !vertical)
        return;
    if (m_tracker)
        m_tracker->StopTimer();
    m_hoverPreview->Hide();
    m_pan.Begin(*this, point, horizontal, vertical, HelperOf(m_photowellMode));
}

void PhotowellModeSelectTool::EndPan()
{
    m_pan.End(*this);
}

int PhotowellModeSelectTool::GetPanDirection()
{
    return m_pan.GetDirection(GetMessagePoint());
}

void PhotowellModeSelectTool::ScrollPan()
{
    CWnd* view = GetView();
    m_pan.Scroll(m_photowellMode, view != nullptr ? view->GetSafeHwnd() : nullptr, GetMessagePoint());
}

// Gesture feedback and hover marks exclude each other: the grip, hover frame and rating stars
// appear only when nothing is tracked. The hover frame is drawn after the grip, so it lies on top
// where they meet.
void PhotowellModeSelectTool::Draw(LtUserMemBitmapPtr target)
{
    if (!target)
        return;
    const int kind = HitTest();
    if (IsTracking()) {
        if (m_trackKind == TrackResize)
            DrawResizeFeedback(target);
        else if (m_trackKind == TrackBand)
            DrawBand(target);
        else if (m_trackKind == TrackDrag)
            DrawDragFeedback(target);
    }
    if (!IsTracking() && !m_pan.IsActive() && kind == 3)
        DrawResizeGrip(target);
    if (m_pan.IsActive())
        DrawPanMarker(target);
    if (!IsTracking() && GetHitItem() != nullptr)
        DrawHoverFrame(target);
    if (!IsTracking() && kind == 8)
        DrawRatingHover(target);
}

void PhotowellModeSelectTool::DrawBand(LtUserMemBitmapPtr target)
{
    PhotowellModeContentHelper* helper = HelperOf(m_photowellMode);
    if (helper == nullptr)
        return;
    CRect band = NormalizeRect(m_bandRect);
    // Takes the band from scrolled coordinates back to the client coordinates of the target.
    band.OffsetRect(-GetScrollPosition(SB_HORZ), -GetScrollPosition(SB_VERT));
    const CRect bounds = TargetBounds(target.GetPtr());
    const AlphaColorRef frame = helper->m_selectionBand;
    auto blend = [&](const CRect& rect) {
        CRect clipped;
        if (clipped.IntersectRect(&rect, &bounds))
            BlendFillRect24(target.GetPtr(), clipped, frame);
    };
    // The four strips do not overlap, because blending a corner twice would make it stand out. For
    // a band of 100 by 60 at the origin, the sides are 2 wide and 60 high, and the top and bottom
    // run from 2 to 98.
    if (band.Width() >= 5 && band.Height() >= 5) {
        blend(CRect(band.left, band.top, band.left + 2, band.bottom));
        blend(CRect(band.right - 2, band.top, band.right, band.bottom));
        blend(CRect(band.left + 2, band.top, band.right - 2, band.top + 2));
        blend(CRect(band.left + 2, band.bottom - 2, band.right - 2, band.bottom));
    } else {
        blend(band);
    }
    if (m_bandFill) {
        CRect fill = band, clipped;
        // Leaves the 2-pixel frame out of the fill. A band narrower or lower than 5 was blended
        // whole above; it has nothing left after this and is not blended a second time.
        fill.DeflateRect(2, 2);
        if (!fill.IsRectEmpty() && clipped.IntersectRect(&fill, &bounds))
            BlendFillRect24(target.GetPtr(), clipped, helper->m_selectionLight);
    }
}

// Shows the item at the trial size while the layout keeps the old one. The real size changes only
// in EndTrack.
void PhotowellModeSelectTool::DrawResizeFeedback(LtUserMemBitmapPtr target)
{
    PhotowellModeContentHelper* helper = HelperOf(m_photowellMode);
    PhotowellModeItem* item = m_photowellMode != nullptr ? m_photowellMode->GetItem(m_resizeItemIndex) : nullptr;
    auto* renderer = m_photowellMode != nullptr ? dynamic_cast<PhotowellModeRenderer*>(m_photowellMode->GetRenderer())
                                                : nullptr;
    if (helper == nullptr || item == nullptr)
        return;
    const CRect bounds = TargetBounds(target.GetPtr());
    // The original cell is painted over with the face colour first, since a smaller trial size
    // would leave parts of the old picture showing.
    CRect erase = m_resizeStartRect, clipped;
    erase.InflateRect(m_itemMargin, m_itemMargin);
    if (clipped.IntersectRect(&erase, &bounds))
        FillRect24(target.GetPtr(), &clipped, helper->m_face);
    if (renderer != nullptr) {
        // The item takes the trial size just for this drawing and gets the starting size back
        // right after, so other code does not see a size that was never applied.
        item->SetCellSize(m_resizeRect.Size());
        renderer->DrawItemContent(item, m_resizeRect, bounds, target);
        item->SetCellSize(m_resizeStartSize);
    }
    // The mask drops the top byte and leaves the plain colour that the 24-bit drawing functions
    // take.
    DrawGrip(target.GetPtr(), CPoint(m_resizeRect.right - 2, m_resizeRect.bottom - 2), helper->m_highlight & 0xFFFFFF,
             helper->m_shadow & 0xFFFFFF);
    CRect frame = m_resizeRect;
    frame.InflateRect(1, 1);
    DrawBevelBorder(frame, CSize(1, 1), helper->m_highlight & 0xFFFFFF, helper->m_shadow & 0xFFFFFF, bounds,
                    target.GetPtr());
}

void PhotowellModeSelectTool::DrawResizeGrip(LtUserMemBitmapPtr target)
{
    PhotowellModeContentHelper* helper = HelperOf(m_photowellMode);
    CRect cell;
    if (helper == nullptr || !GetItemWindowRect(GetHitItem(), cell))
        return;
    DrawGrip(target.GetPtr(), CPoint(cell.right - 2, cell.bottom - 2), helper->m_highlight & 0xFFFFFF,
             helper->m_shadow & 0xFFFFFF);
}

void PhotowellModeSelectTool::DrawPanMarker(LtUserMemBitmapPtr target)
{
    m_pan.Draw(target.GetPtr(), HelperOf(m_photowellMode));
}

void PhotowellModeSelectTool::DrawHoverFrame(LtUserMemBitmapPtr target)
{
    PhotowellModeContentHelper* helper = HelperOf(m_photowellMode);
    CRect cell;
    if (IsTracking() || helper == nullptr || !GetItemWindowRect(GetHitItem(), cell))
        return;
    DrawBevelBorder(cell, CSize(1, 1), helper->m_highlight & 0xFFFFFF, helper->m_shadow & 0xFFFFFF,
                    TargetBounds(target.GetPtr()), target.GetPtr());
}

void PhotowellModeSelectTool::DrawRatingHover(LtUserMemBitmapPtr target)
{
    PhotowellModeContentHelper* helper = HelperOf(m_photowellMode);
    PhotowellModeItem* item = GetHitItem();
    CRect cell;
    if (IsTracking() || HitTest() != 8 || helper == nullptr || item == nullptr || item->GetLayout() == nullptr ||
        !GetItemWindowRect(item, cell))
        return;
    const CArray<CRect, const CRect&>& stars = item->GetLayout()->m_starRects;
    CRect area = UnionOfRects(stars), clipped;
    area.OffsetRect(cell.left, cell.top);
    const CRect bounds = TargetBounds(target.GetPtr());
    // The rating already drawn is wiped first, because the star pictures are blended and the old
    // ones would show through.
    if (clipped.IntersectRect(&area, &bounds))
        FillRect24(target.GetPtr(), &clipped, helper->m_face);
    // A star index of 2 lights three stars and draws the other two in the hover look; an index of
    // -1 lights none. The lit count equals the rating that ClickRating would set.
    const int lit = m_tracker->GetStarIndex() + 1;
    for (INT_PTR i = 0; i < stars.GetSize() && i < 5; ++i) {
        CRect place = stars[i];
        place.OffsetRect(cell.left, cell.top);
        LtUserMemBitmapPtr star = i < lit ? helper->GetRatingStar() : helper->GetHoverStar();
        BlendPicture(target.GetPtr(), star.GetPtr(), place);
    }
}
