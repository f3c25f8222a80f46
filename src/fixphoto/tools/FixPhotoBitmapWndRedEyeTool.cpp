/*
 * Lets the user mark red eyes on the after view: a click adds a point area, a drag draws a new
 * one, and existing areas can be moved, resized or deleted. Drags work on a private clone of the
 * studio's filter, and finished changes leave through Issue as a command. Separately, the tool
 * keeps a sorted set of the areas near the pointer, whose outlines are shown; areas that leave the
 * set fade out on a timer. Draw combines that set, the fading list and the current area, so
 * changes to them have to invalidate the places concerned.
 */
#include "src/fixphoto/tools/FixPhotoBitmapWndRedEyeTool.h"

#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/base/StringAndGuidSort.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndCropTool.h"
#include "src/imaging/BitmapFill.h"

#include <algorithm>
#include <cmath>

namespace {

// Handles are centred on the outline and reach past it by half their size, so a repaint of the
// bare area would leave parts of them standing.
constexpr int kInvalidateMargin = FixPhotoBitmapWndRedEyeTool::HandleSize + 1;

// The alpha goes into the top byte and red sits in the lowest: 255 gives 0xFF0000FF. The value
// must be 0 to 255.
AlphaColorRef Red(int alpha)
{
    return (static_cast<AlphaColorRef>(alpha) << 24) | 0xFF;
}

void SortIds(std::vector<GUID>& ids)
{
    if (!ids.empty())
        UUIDSort().Sort(TRUE, ids.data(), static_cast<int>(ids.size()));
}

// A binary search, so the list must have gone through SortIds first; in an unsorted one present
// ids could be missed.
bool Contains(const std::vector<GUID>& sorted, const GUID& id)
{
    return std::binary_search(sorted.begin(), sorted.end(), id);
}

} // namespace

// Takes over the area only. The fade counters and alpha keep the values of this object, so a newly
// built one starts its fade from the beginning.
AnimatedRedEyeArea& AnimatedRedEyeArea::operator=(const RedEyeArea& area)
{
    RedEyeArea::operator=(area);
    return *this;
}

// One tick of the fade. With m_total at 5 and m_remaining at 4, the count drops to 3 and the alpha
// becomes 3 / 4 * 255, rounded to 191. m_total must be above 1, or the division has a zero
// divisor.
void AnimatedRedEyeArea::Step()
{
    if (m_remaining > 0) {
        --m_remaining;
        m_alpha = static_cast<int>(std::nearbyint(static_cast<double>(m_remaining) / (m_total - 1) * 255.0));
    } else {
        m_alpha = 0;
    }
}

BOOL AnimatedRedEyeSearch::Find(BOOL ascending, const AnimatedRedEyeArea* data, const GUID& key, int count,
                                int* index)
{
    m_key = key;
    return ArraySearch<AnimatedRedEyeArea, GUID>::Find(ascending, data, key, count, index);
}

FixPhotoBitmapWndRedEyeTool::FixPhotoBitmapWndRedEyeTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view)
    : FixPhotoBitmapWndSplitTool(dlg, view)
{
    SetKind(KindFixPhotoBitmapWndRedEyeTool);
    // Tells a click from a drag: pointer travel that rounds to less than this counts as a click in
    // OnButtonUp.
    SetDragThreshold(2);
}

FixPhotoBitmapWndRedEyeTool::~FixPhotoBitmapWndRedEyeTool() = default;

void FixPhotoBitmapWndRedEyeTool::SetFilter(const Kernel::CPtr<FixPhotoFilter>& filter)
{
    // Holds on to the previous filter, because the checks below compare its areas with those of
    // the new one.
    const Kernel::CPtr<FixPhotoFilter> old = m_filter;
    m_filter = filter ? filter->Clone() : Kernel::CPtr<FixPhotoFilter>();
    const int oldCount = old ? old->GetRedEyeAreaCount() : 0;
    const int newCount = m_filter ? m_filter->GetRedEyeAreaCount() : 0;
    // Areas have gone, perhaps the current one. The hover set is rebuilt first, so that a
    // replacement taken from it exists in the new filter; with nothing hovered the current id
    // becomes null.
    if (newCount < oldCount) {
        RefreshHover();
        if (!m_filter || m_filter->FindRedEyeArea(m_current) < 0)
            m_current = m_hover.empty() ? GUID{} : m_hover.back();
    }
    // A change of another step leaves the outlines as they are: no repaint of the whole photo.
    if (!old || !m_filter || !m_filter->HasSameRedEyeAreas(*old))
        Invalidate(nullptr);
}

void FixPhotoBitmapWndRedEyeTool::SetShowAll(BOOL showAll)
{
    m_showAll = showAll;
    RefreshHover();
    UpdateFading();
    Invalidate(nullptr);
}

CRect FixPhotoBitmapWndRedEyeTool::ClientRectOf(const CRect& bitmapRect) const
{
    return GetView() != nullptr ? NormalizeRect(GetView()->BitmapToWindow(bitmapRect)) : CRect();
}

void FixPhotoBitmapWndRedEyeTool::InvalidateArea(const CRect& bitmapRect)
{
    if (GetView() == nullptr || GetView()->GetSafeHwnd() == nullptr)
        return;
    CRect area = ClientRectOf(bitmapRect);
    area.InflateRect(kInvalidateMargin, kInvalidateMargin);
    Invalidate(&area);
}

// Needs a view, which the caller has checked. Working in bitmap coordinates ties the handle
// numbers to the picture's edges, so TrackMove moves the right ones in a turned or flipped view
// too.
std::array<CRect, 8> FixPhotoBitmapWndRedEyeTool::BitmapHandles(const CRect& rect) const
{
    const CSize size = GetView()->WindowToBitmap(CSize(HandleSize, HandleSize));
    return FixPhotoBitmapWndCropTool::HandlesAround(rect, CSize(std::abs(size.cx), std::abs(size.cy)));
}

CPoint FixPhotoBitmapWndRedEyeTool::PointerInView() const
{
    // Asks the system for the pointer instead of using the last message, because the hover set is
    // also rebuilt when no mouse message has come, as after a filter change.
    POINT point{};
    ::GetCursorPos(&point);
    if (GetView() != nullptr && GetView()->GetSafeHwnd() != nullptr)
        ::ScreenToClient(GetView()->GetSafeHwnd(), &point);
    return point;
}

std::vector<GUID> FixPhotoBitmapWndRedEyeTool::AreasUnderPointer() const
{
    std::vector<GUID> under;
    if (!m_filter || GetView() == nullptr)
        return under;
    const CPoint pointer = PointerInView();
    for (int i = 0; i < m_filter->GetRedEyeAreaCount(); ++i) {
        RedEyeArea area;
        m_filter->GetRedEyeArea(i, area);
        // Tests the area's rectangle with a margin round it, not the ellipse drawn inside, so an
        // outline already shows when the pointer comes near.
        CRect near = ClientRectOf(area.GetRect());
        near.InflateRect(HoverMargin, HoverMargin);
        if (near.PtInRect(pointer))
            under.push_back(area.GetId());
    }
    return under;
}

BOOL FixPhotoBitmapWndRedEyeTool::InHover(const GUID& id) const
{
    return Contains(m_hover, id) ? TRUE : FALSE;
}

// Finds the target of a press in two passes: the first area whose body contains the point, then
// the handles, which overrule the body found. Both flags may end up set; BeginTrack and
// UpdateCursor look at the handle first.
void FixPhotoBitmapWndRedEyeTool::OnHover(const CPoint& point)
{
    FixPhotoBitmapWndSplitTool::OnHover(point);
    m_overBody = m_overHandle = FALSE;
    m_hoveredArea = m_hoveredHandle = -1;
    // On the split line the flags just cleared stay cleared, so a press there starts no area edit.
    if (GetHitCode() != 0 || !m_filter || GetView() == nullptr)
        return;
    for (int i = 0; i < m_filter->GetRedEyeAreaCount(); ++i) {
        RedEyeArea area;
        m_filter->GetRedEyeArea(i, area);
        if (ClientRectOf(area.GetRect()).PtInRect(point)) {
            m_hoveredArea = i;
            m_overBody = TRUE;
            break;
        }
    }
    // The last area whose handle is hit wins, shown handles or not.
    for (int i = 0; i < m_filter->GetRedEyeAreaCount(); ++i) {
        RedEyeArea area;
        m_filter->GetRedEyeArea(i, area);
        const std::array<CRect, 8> handles = BitmapHandles(area.GetRect());
        for (int h = 0; h < 8; ++h) {
            CRect grown = ClientRectOf(handles[h]);
            grown.InflateRect(m_hitMargin, m_hitMargin);
            if (grown.PtInRect(point)) {
                m_overHandle = TRUE;
                m_hoveredHandle = h;
                m_hoveredArea = i;
                // Leaves only the loop over the handles; the search goes on with the next area.
                break;
            }
        }
    }
}

void FixPhotoBitmapWndRedEyeTool::OnMouseMove(UINT flags, const CPoint& point)
{
    FixPhotoBitmapWndSplitTool::OnMouseMove(flags, point);
    RefreshHover();
}

void FixPhotoBitmapWndRedEyeTool::OnButtonDown(UINT flags, const CPoint& point)
{
    // Refreshes the hit at the press point itself, so the press does not depend on an earlier
    // move.
    OnHover(point);
    // A press on a body uses a threshold of its own, set before the base class handles the press.
    // EndTrack and Reset put the usual one back.
    if (m_overBody && !m_overHandle)
        SetDragThreshold(m_bodyThreshold);
    FixPhotoBitmapWndSplitTool::OnButtonDown(flags, point);
}

void FixPhotoBitmapWndRedEyeTool::OnButtonUp(UINT flags, const CPoint& point)
{
    FixPhotoBitmapWndSplitTool::OnButtonUp(flags, point);
    const CPoint now = GetMessagePoint();
    // Travel of one pixel each way is 1.41, rounds to 1 and is a click at a threshold of 2; two
    // pixels straight are a drag and add nothing here.
    const double distance = std::hypot(now.x - GetPressPoint().x, now.y - GetPressPoint().y);
    if (static_cast<int>(std::nearbyint(distance)) >= GetDragThreshold() || !m_filter || GetView() == nullptr)
        return;
    // The change is made on a clone, so the tool's own filter still holds the state before the
    // command.
    Kernel::CPtr<FixPhotoFilter> changed = m_filter->Clone();
    RedEyeArea area;
    area.SetPoint(GetView()->WindowToBitmap(now));
    changed->AddRedEyeArea(area);
    Issue(changed);
}

void FixPhotoBitmapWndRedEyeTool::OnKeyUp(UINT key, UINT repeatCount, UINT flags)
{
    FixPhotoBitmapWndSplitTool::OnKeyUp(key, repeatCount, flags);
    // Deletes only while the current area is in the hover set, so a key press does not remove an
    // area whose outline is not shown.
    if ((key != VK_DELETE && key != VK_BACK) || !m_filter || !InHover(m_current))
        return;
    // Areas are remembered by id and looked up again at use, because an index shifts when another
    // area is removed.
    const int index = m_filter->FindRedEyeArea(m_current);
    if (index < 0)
        return;
    Kernel::CPtr<FixPhotoFilter> changed = m_filter->Clone();
    changed->RemoveRedEyeArea(index);
    Issue(changed);
}

void FixPhotoBitmapWndRedEyeTool::Issue(const Kernel::CPtr<FixPhotoFilter>& filter)
{
    IssueCmd(new CmdFixPhotoFilter(m_dlg, IDS_FIX_PHOTO, TRUE, filter, FixPhotoFilterType::TypeRedEye));
}

void FixPhotoBitmapWndRedEyeTool::UpdateCursor()
{
    FixPhotoBitmapWndSplitTool::UpdateCursor();
    // The handle is asked first because its grown square overlaps the body.
    if (m_overHandle && m_hoveredHandle >= 0)
        ::SetCursor(m_cursors.ForHandle(m_hoveredHandle));
    else if (m_overBody)
        ::SetCursor(IsTracking() ? m_cursors.closedHand : m_cursors.openHand);
}

BOOL FixPhotoBitmapWndRedEyeTool::BeginTrack()
{
    const BOOL begun = FixPhotoBitmapWndSplitTool::BeginTrack();
    m_dragMode = DragNone;
    if (GetHitCode() != 0 || !m_filter)
        return begun;
    RedEyeArea area;
    // A press on an existing area edits it. With nothing under the pointer, or when the area
    // cannot be read, the drag draws a new one.
    if ((m_overHandle || m_overBody) && m_filter->GetRedEyeArea(m_hoveredArea, area)) {
        m_startArea = area.GetRect();
        m_dragMode = m_overHandle ? DragResize : DragMove;
    } else {
        m_dragMode = DragDraw;
    }
    // The state to return to, both for a cancelled drag and before the finished change is issued.
    m_startFilter = m_filter->Clone();
    return begun;
}

void FixPhotoBitmapWndRedEyeTool::TrackMove()
{
    FixPhotoBitmapWndSplitTool::TrackMove();
    FixPhotoBitmapWnd* view = GetView();
    if (m_dragMode == DragNone || view == nullptr || !m_filter)
        return;
    const CPoint press = view->WindowToBitmap(GetPressPoint());
    const CPoint now = view->WindowToBitmap(GetMessagePoint());
    const CSize delta(now.x - press.x, now.y - press.y);
    if (m_dragMode == DragDraw) {
        // The old outline is invalidated before m_newArea changes and the new one after it, each
        // with a pixel to spare, so no trail is left while the shape grows or shrinks.
        CRect old = ClientRectOf(m_newArea);
        old.InflateRect(1, 1);
        Invalidate(&old);
        // Normalising lets the user draw in any direction, also up and to the left of the press.
        m_newArea = NormalizeRect(CRect(press, press + delta));
        CRect shown = ClientRectOf(m_newArea);
        shown.InflateRect(1, 1);
        Invalidate(&shown);
        return;
    }
    // Starts from the rectangle at the press and applies the whole travel, so rounding in the
    // conversion does not add up from move to move.
    CRect rect = m_startArea;
    if (m_dragMode == DragMove) {
        rect.OffsetRect(delta);
    } else {
        const int h = m_hoveredHandle;
        // Groups the handles by the edge they move, in the order of HandlesAround. Handle 5, the
        // bottom right one, adds the travel to the right and the bottom; handle 1 changes the top
        // alone.
        if (h == 0 || h == 3 || h == 6)
            rect.left += delta.cx;
        if (h == 2 || h == 5 || h == 7)
            rect.right += delta.cx;
        if (h == 0 || h == 1 || h == 2)
            rect.top += delta.cy;
        if (h == 3 || h == 4 || h == 5)
            rect.bottom += delta.cy;
        // A handle may be pulled past the opposite edge. Since the next move starts again from
        // m_startArea, this flip does not disturb the handle numbers.
        rect = NormalizeRect(rect);
    }
    RedEyeArea area;
    if (!m_filter->GetRedEyeArea(m_hoveredArea, area))
        return;
    const CRect before = area.GetRect();
    area.SetRect(rect);
    m_filter->SetRedEyeArea(m_hoveredArea, area);
    InvalidateArea(before);
    InvalidateArea(rect);
    // The preview follows the drag.
    if (before != rect && m_dlg != nullptr)
        m_dlg->SetFilter(m_filter->Clone(), TRUE);
}

void FixPhotoBitmapWndRedEyeTool::EndTrack()
{
    FixPhotoBitmapWndSplitTool::EndTrack();
    Kernel::CPtr<FixPhotoFilter> changed;
    // Both sides must exceed the minimum, so a thin or tiny shape is dropped without a command.
    if (m_dragMode == DragDraw && m_startFilter && m_newArea.Width() > m_minimumArea.cx &&
        m_newArea.Height() > m_minimumArea.cy) {
        changed = m_filter->Clone();
        m_filter = m_startFilter->Clone();
        RedEyeArea area;
        area.SetRect(m_newArea);
        changed->AddRedEyeArea(area);
        // The id is noted before the command goes out, so the new area is the current one once a
        // filter containing it arrives.
        m_current = area.GetId();
    } else if ((m_dragMode == DragMove || m_dragMode == DragResize) && m_startFilter) {
        // The drag has already been previewed through the dialog, so the dialog also goes back to
        // the start filter. The command then sets out from the state before the drag, not from the
        // preview.
        changed = m_filter->Clone();
        m_filter = m_startFilter->Clone();
        if (m_dlg != nullptr)
            m_dlg->SetFilter(m_filter->Clone(), TRUE);
    }
    // The drawn shape has to vanish even if it was too small to keep, and m_newArea must still
    // hold its place here.
    if (m_dragMode == DragDraw) {
        CRect shown = ClientRectOf(m_newArea);
        shown.InflateRect(1, 1);
        Invalidate(&shown);
    }
    if (changed)
        Issue(changed);
    m_dragMode = DragNone;
    m_newArea.SetRectEmpty();
    m_startArea.SetRectEmpty();
    SetDragThreshold(2);
}

void FixPhotoBitmapWndRedEyeTool::Reset()
{
    FixPhotoBitmapWndSplitTool::Reset();
    if (m_startFilter) {
        m_filter = m_startFilter->Clone();
        // Only moving and resizing were previewed in the dialog; a shape being drawn lived in the
        // tool alone and needs no call.
        if ((m_dragMode == DragMove || m_dragMode == DragResize) && m_dlg != nullptr)
            m_dlg->SetFilter(m_filter->Clone(), TRUE);
    }
    m_dragMode = DragNone;
    m_newArea.SetRectEmpty();
    m_startArea.SetRectEmpty();
    // As after a finished drag: with 0 no click would add a point area until the next drag.
    SetDragThreshold(2);
    Invalidate(nullptr);
}

// Rebuilds the set of shown areas and compares it with the previous one, to repaint just the areas
// that came or went and to start the fade of those that went. With all areas shown nothing leaves
// the set by pointer movement, so that part is skipped.
void FixPhotoBitmapWndRedEyeTool::RefreshHover()
{
    const std::vector<GUID> old = m_hover;
    m_hover.clear();
    if (m_showAll) {
        for (int i = 0; m_filter && i < m_filter->GetRedEyeAreaCount(); ++i) {
            RedEyeArea area;
            m_filter->GetRedEyeArea(i, area);
            m_hover.push_back(area.GetId());
        }
    } else {
        m_hover = AreasUnderPointer();
    }
    // Contains and InHover rely on this order, so the sorting comes before the comparison below.
    SortIds(m_hover);
    if (!m_showAll && m_filter) {
        BOOL appended = FALSE;
        for (int i = 0; i < m_filter->GetRedEyeAreaCount(); ++i) {
            RedEyeArea area;
            m_filter->GetRedEyeArea(i, area);
            const bool now = Contains(m_hover, area.GetId());
            const bool before = Contains(old, area.GetId());
            if (now != before)
                InvalidateArea(area.GetRect());
            // The area is copied into the fading list, so its outline can still be drawn after it
            // has left the hover set.
            if (before && !now) {
                AnimatedRedEyeArea fading;
                fading = area;
                m_fading.push_back(fading);
                appended = TRUE;
            }
        }
        // Draw looks areas up with a sorted search, so the list is put in order again after
        // additions.
        if (appended)
            AnimatedRedEyeSort().Sort(TRUE, m_fading.data(), static_cast<int>(m_fading.size()));
    }
    UpdateCurrent();
    UpdateFading();
}

// Chooses the area that carries the handles and that the delete keys act on.
void FixPhotoBitmapWndRedEyeTool::UpdateCurrent()
{
    // During a drag the choice is frozen, so passing over another area does not move the handles
    // there.
    if (IsTracking())
        return;
    std::vector<GUID> candidates = m_showAll ? AreasUnderPointer() : m_hover;
    SortIds(candidates);
    // Away from any area the last current one stays. Where several overlap, the first id in sort
    // order is taken, so the choice does not flicker between them.
    if (candidates.empty() || candidates.front() == m_current)
        return;
    const GUID old = m_current;
    m_current = candidates.front();
    // Both areas are repainted, since the handles disappear from one and appear on the other.
    for (const GUID& id : {old, m_current}) {
        const int index = m_filter ? m_filter->FindRedEyeArea(id) : -1;
        RedEyeArea area;
        if (index >= 0 && m_filter->GetRedEyeArea(index, area))
            InvalidateArea(area.GetRect());
    }
}

void FixPhotoBitmapWndRedEyeTool::UpdateFading()
{
    // Runs from the back so that erasing an entry does not shift the ones still to be visited.
    for (int i = static_cast<int>(m_fading.size()) - 1; i >= 0; --i) {
        if (!m_filter || m_filter->FindRedEyeArea(m_fading[i].GetId()) < 0) {
            // Gone from the filter: it disappears at once.
            InvalidateArea(m_fading[i].GetRect());
            m_fading.erase(m_fading.begin() + i);
        }
    }
    for (int i = static_cast<int>(m_fading.size()) - 1; i >= 0; --i) {
        // The pointer came back before the fade ended: the entry goes and the area is drawn at
        // full strength again.
        if (InHover(m_fading[i].GetId())) {
            InvalidateArea(m_fading[i].GetRect());
            m_fading.erase(m_fading.begin() + i);
        }
    }
    // Keeps the timer window alive exactly as long as something fades, so no ticks arrive while
    // the list is empty.
    if (!m_fading.empty() && !m_timerWnd) {
        m_timerWnd = std::make_unique<BitmapWndToolNotifyWnd>(this);
        m_timerWnd->StartTimer(FadePeriod, FadeTimer);
    } else if (m_fading.empty() && m_timerWnd) {
        m_timerWnd.reset();
    }
}

void FixPhotoBitmapWndRedEyeTool::OnNotify(UINT key)
{
    if (key != FadeTimer)
        return;
    for (int i = static_cast<int>(m_fading.size()) - 1; i >= 0; --i) {
        m_fading[i].Step();
        InvalidateArea(m_fading[i].GetRect());
    }
    // Paints each step at once instead of leaving it to a later paint message, in which several
    // steps could merge into one.
    UpdateWindow();
    for (int i = static_cast<int>(m_fading.size()) - 1; i >= 0; --i)
        if (m_fading[i].GetAlpha() == 0)
            m_fading.erase(m_fading.begin() + i);
    if (m_fading.empty())
        m_timerWnd.reset();
}

void FixPhotoBitmapWndRedEyeTool::DrawEllipse(LtUserMemBitmap* target, const CRect& e, int alpha)
{
    const int w = e.Width(), h = e.Height();
    if (target == nullptr || w <= 0 || h <= 0)
        return;
    const AlphaColorRef ring = Red(alpha);
    // The interior is much fainter than the ring and fades with it: alpha 255 gives 50, and 128
    // gives 25.
    const AlphaColorRef interior = Red(static_cast<int>(std::nearbyint(alpha / 255.0 * 50.0)));
    // Taking 2 pixels off each side makes the ring about 2 pixels thick. At a width or height of 4
    // or less no inner ellipse remains, and the whole shape is drawn as ring.
    CRect inner = e;
    inner.DeflateRect(2, 2);
    const int cx = (e.left + e.right) / 2, cy = (e.top + e.bottom) / 2;
    const int icx = (inner.left + inner.right) / 2, icy = (inner.top + inner.bottom) / 2;
    // Squared half axes: a width of 20 gives 100, so a point 10 pixels from the centre along that
    // axis is exactly on the edge, at 1.0.
    const double ow = w * static_cast<double>(w) * 0.25, oh = h * static_cast<double>(h) * 0.25;
    const double iw = inner.Width() * static_cast<double>(inner.Width()) * 0.25;
    const double ih = inner.Height() * static_cast<double>(inner.Height()) * 0.25;
    enum State { Outside, Ring, Interior };
    for (int x = e.left; x < e.right; ++x) {
        State state = Outside;
        int runStart = e.top;
        // Collects vertical runs of equal state and fills each with one call. The extra row at
        // e.bottom counts as outside and closes a run that reaches the lower edge.
        for (int y = e.top; y <= e.bottom; ++y) {
            State now = Outside;
            if (y < e.bottom) {
                const double outer = (x - cx) * double(x - cx) / ow + (y - cy) * double(y - cy) / oh;
                if (outer <= 1.0) {
                    // The size checks come first and keep the divisions by iw and ih from having a
                    // zero divisor.
                    const bool inside = inner.Width() > 0 && inner.Height() > 0 &&
                                        (x - icx) * double(x - icx) / iw + (y - icy) * double(y - icy) / ih <= 1.0;
                    now = inside ? Interior : Ring;
                }
            }
            if (now == state)
                continue;
            if (state == Ring)
                BlendFillRect24(target, CRect(x, runStart, x + 1, y), ring);
            else if (state == Interior)
                BlendFillRect24(target, CRect(x, runStart, x + 1, y), interior);
            state = now;
            runStart = y;
        }
    }
}

void FixPhotoBitmapWndRedEyeTool::Draw(LtUserMemBitmap* target, const CRect& clip)
{
    if (m_filter && GetView() != nullptr && target != nullptr) {
        for (int i = 0; i < m_filter->GetRedEyeAreaCount(); ++i) {
            RedEyeArea area;
            m_filter->GetRedEyeArea(i, area);
            // Areas of another kind get no outline or handles.
            if (area.GetKind() != RedEyeArea::kRect)
                continue;
            int alpha = -1;
            if (m_showAll || InHover(area.GetId()))
                alpha = 255;
            int index = -1;
            // Consulted only when the area is not in full view. An area in neither the hover set
            // nor the fading list keeps -1 and is not drawn.
            if (alpha < 0 && !m_fading.empty() &&
                AnimatedRedEyeSearch().Find(TRUE, m_fading.data(), area.GetId(), static_cast<int>(m_fading.size()),
                                            &index))
                alpha = m_fading[index].GetAlpha();
            if (alpha < 0)
                continue;
            const CRect shown = ClientRectOf(area.GetRect());
            DrawEllipse(target, shown, alpha);
            // Handles are laid around the client rectangle, so they have a constant size on
            // screen, and they take the outline's alpha.
            if (area.GetId() == m_current)
                for (const CRect& handle : FixPhotoBitmapWndCropTool::HandlesAround(shown, CSize(HandleSize, HandleSize)))
                    BlendFillRect24(target, handle, Red(alpha));
        }
        // The shape being drawn is not in the filter yet, so it is painted separately.
        if (m_dragMode == DragDraw && IsTracking())
            DrawEllipse(target, ClientRectOf(m_newArea), 255);
    }
    FixPhotoBitmapWndSplitTool::Draw(target, clip);
}
