/*
 * Keeps the before/after split line working under whichever tool of the studio's views is current.
 * A hit-test tracker, created on activation, follows the pointer and stores whether it is on the
 * line; that stored hit code picks the cursor and decides at the press whether a drag moves the
 * line. During such a drag the pointer's place becomes a fraction of the view rectangle, which the
 * view itself stores, so the tool keeps only a dragging flag. Derived tools build on these
 * overrides and have to call them for the line to stay draggable.
 */
#include "src/fixphoto/tools/FixPhotoBitmapWndSplitTool.h"

#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/document/Cmd.h"
#include "src/fixphoto/commands/CmdFixPhoto.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "resources/ResourceIds.h"
#include "src/imaging/BitmapFill.h"

#include <algorithm>

namespace {

// The white dash and its black shadow together stay visible on light and on dark parts of a
// picture.
constexpr AlphaColorRef kDashColour = 0x80FFFFFF;
constexpr AlphaColorRef kShadowColour = 0x80000000;
constexpr int kDashLength = 5;
constexpr int kDashPeriod = 8;

} // namespace

FixPhotoBitmapWndTool::FixPhotoBitmapWndTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view)
    : BitmapWndTool(view), m_dlg(dlg)
{
    SetKind(KindFixPhotoBitmapWndTool);
}

FixPhotoBitmapWnd* FixPhotoBitmapWndTool::GetView() const
{
    // The cast is unchecked: it relies on the constructor, which accepts only a FixPhotoBitmapWnd.
    return static_cast<FixPhotoBitmapWnd*>(GetBitmapWnd());
}

void FixPhotoBitmapWndTool::IssueCmd(Cmd* cmd)
{
    if (cmd == nullptr)
        return;
    // Holds a reference until the method returns, so the command outlives both uses below.
    const Kernel::CPtr<Cmd> held(cmd);
    cmd->SetMergeable(FALSE);
    IssueFixPhotoCmd(m_dlg, cmd);
}

FixPhotoWndSplitHitTestTracker::FixPhotoWndSplitHitTestTracker(FixPhotoBitmapWndSplitTool* tool) : m_tool(tool) {}

int FixPhotoWndSplitHitTestTracker::SplitHitAt(const FixPhotoBitmapWnd& view, const CPoint& point)
{
    int orientation = 0;
    double position = 0.0;
    view.GetSplit(orientation, position);
    if (orientation == 0 || view.GetSafeHwnd() == nullptr)
        return HitNone;
    CRect client;
    view.GetClientRect(&client);
    const CPoint split = view.GetSplitPoint();
    CRect band = orientation == 1 ? CRect(client.left, split.y, client.right, split.y)
                                  : CRect(split.x, client.top, split.x, client.bottom);
    // The band starts with no thickness and grows only across the line: with a horizontal split at
    // y = 100 it covers y = 95 to 104, since PtInRect leaves out the bottom edge.
    band.InflateRect(orientation == 1 ? 0 : Margin, orientation == 1 ? Margin : 0);
    return band.PtInRect(point) ? HitSplitLine : HitNone;
}

int FixPhotoWndSplitHitTestTracker::HitTest(const CPoint& point, int& kind)
{
    // Starting from HitNone means that a refusal by the base test counts as leaving the line. The
    // result tells whether the kind differs from the stored one, not whether the line was hit.
    kind = HitNone;
    FixPhotoBitmapWnd* view = m_tool != nullptr ? m_tool->GetView() : nullptr;
    if (view != nullptr && HitTestTracker::HitTest(point, kind) != 0)
        kind = SplitHitAt(*view, point);
    return kind != m_hitKind ? 1 : 0;
}

void FixPhotoWndSplitHitTestTracker::OnHitChanged()
{
    if (m_tool != nullptr)
        m_tool->OnTrackerHitChanged();
}

CPoint FixPhotoWndSplitHitTestTracker::GetPointerPosition()
{
    POINT point{};
    ::GetCursorPos(&point);
    // Without an owner window the point stays in screen coordinates.
    if (m_owner != nullptr)
        ::ScreenToClient(m_owner, &point);
    return point;
}

HandleCursors::HandleCursors()
{
    openHand = FixPhotoBitmapWndSplitTool::AppCursor(IDCUR_OPEN_HAND);
    closedHand = FixPhotoBitmapWndSplitTool::AppCursor(IDCUR_CLOSED_HAND);
    sizes[0] = ::LoadCursor(nullptr, IDC_SIZENWSE);
    sizes[1] = ::LoadCursor(nullptr, IDC_SIZENS);
    sizes[2] = ::LoadCursor(nullptr, IDC_SIZENESW);
    sizes[3] = ::LoadCursor(nullptr, IDC_SIZEWE);
}

HCURSOR HandleCursors::ForHandle(int handle) const
{
    // Opposite handles share an arrow: top-left (0) and bottom-right (5) both take the NW-SE one,
    // left (6) and right (7) the horizontal one.
    static constexpr int kSizeOf[8] = {0, 1, 2, 2, 1, 0, 3, 3};
    return handle >= 0 && handle < 8 ? sizes[kSizeOf[handle]] : nullptr;
}

FixPhotoBitmapWndSplitTool::FixPhotoBitmapWndSplitTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view)
    : FixPhotoBitmapWndTool(dlg, view)
{
    SetKind(KindFixPhotoBitmapWndSplitTool);
    m_verticalResize = ::LoadCursor(nullptr, IDC_SIZENS);
    m_horizontalResize = ::LoadCursor(nullptr, IDC_SIZEWE);
}

FixPhotoBitmapWndSplitTool::~FixPhotoBitmapWndSplitTool() = default;

HCURSOR FixPhotoBitmapWndSplitTool::AppCursor(UINT id)
{
    HCURSOR cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
    return cursor != nullptr ? cursor : ::LoadCursor(nullptr, IDC_ARROW);
}

void FixPhotoBitmapWndSplitTool::Activate()
{
    FixPhotoBitmapWndTool::Activate();
    CreateTracker();
}

void FixPhotoBitmapWndSplitTool::Deactivate()
{
    // Read before the base class runs, so the answer does not depend on what its deactivation does
    // to the drag.
    const BOOL tracking = IsTracking();
    FixPhotoBitmapWndTool::Deactivate();
    if (tracking)
        m_draggingSplit = FALSE;
    m_tracker.reset();
}

void FixPhotoBitmapWndSplitTool::CreateTracker()
{
    // The tracker keeps a plain pointer to this tool, which is sound because the tool owns it and
    // drops it in Deactivate.
    m_tracker = std::make_unique<FixPhotoWndSplitHitTestTracker>(this);
    m_tracker->SetWindow(GetWindow(), HoverPeriod);
}

int FixPhotoBitmapWndSplitTool::GetHitCode() const
{
    return m_tracker ? m_tracker->GetHitKind() : HitNone;
}

void FixPhotoBitmapWndSplitTool::UpdateCursor()
{
    if (GetHitCode() != HitSplitLine || GetView() == nullptr)
        return;
    int orientation = 0;
    double position = 0.0;
    GetView()->GetSplit(orientation, position);
    ::SetCursor(orientation == 1 ? m_verticalResize : m_horizontalResize);
}

void FixPhotoBitmapWndSplitTool::OnHover(const CPoint& point)
{
    // Hovering does not refresh the hit code during a drag; EndTrack and Reset bring it up to date
    // afterwards.
    if (!IsTracking() && m_tracker)
        m_tracker->Update(point);
}

BOOL FixPhotoBitmapWndSplitTool::BeginTrack()
{
    const BOOL begun = FixPhotoBitmapWndTool::BeginTrack();
    if (m_dlg != nullptr)
        m_dlg->SetViewsDrawMode(0);
    if (m_tracker)
        m_tracker->StopTimer();
    // The hit code at the press settles the whole drag: a pointer that crosses the line later does
    // not pick it up.
    if (GetHitCode() == HitSplitLine)
        m_draggingSplit = TRUE;
    UpdateWindow();
    return begun;
}

void FixPhotoBitmapWndSplitTool::TrackMove()
{
    FixPhotoBitmapWndTool::TrackMove();
    MoveSplitToPointer();
}

void FixPhotoBitmapWndSplitTool::EndTrack()
{
    FixPhotoBitmapWndTool::EndTrack();
    // Has to come before the flag is cleared, because MoveSplitToPointer does nothing without it
    // and the release position would be lost.
    MoveSplitToPointer();
    m_draggingSplit = FALSE;
    if (m_tracker)
        m_tracker->Update(GetMessagePoint());
    if (m_dlg != nullptr)
        m_dlg->SetViewsDrawMode(4);
}

void FixPhotoBitmapWndSplitTool::Reset()
{
    FixPhotoBitmapWndTool::Reset();
    // No last move is made here, so the line stays where the latest TrackMove put it.
    m_draggingSplit = FALSE;
    if (m_tracker)
        m_tracker->Update(GetMessagePoint());
}

void FixPhotoBitmapWndSplitTool::MoveSplitToPointer()
{
    FixPhotoBitmapWnd* view = GetView();
    if (!m_draggingSplit || view == nullptr)
        return;
    const CPoint pointer = GetMessagePoint();
    int orientation = 0;
    double position = 0.0;
    view->GetSplit(orientation, position);
    const CRect& rect = view->GetViewRect();
    // The cast comes before the division to keep the fraction: a pointer at y = 150 over a
    // rectangle with top 50 and height 400 gives 100 / 400 = 0.25. An empty rectangle is skipped,
    // which avoids dividing by zero.
    if (orientation == 1 && rect.Height() > 0)
        SetSplitPosition(static_cast<double>(pointer.y - rect.top) / rect.Height());
    else if (orientation == 2 && rect.Width() > 0)
        SetSplitPosition(static_cast<double>(pointer.x - rect.left) / rect.Width());
}

void FixPhotoBitmapWndSplitTool::SetSplitPosition(double position)
{
    if (FixPhotoBitmapWnd* view = GetView()) {
        int orientation = 0;
        double old = 0.0;
        view->GetSplit(orientation, old);
        // The orientation is read back only to be passed on unchanged. Clamping lets the pointer
        // run past the picture during a drag: a fraction of -0.1 becomes 0, so the line stops at
        // the edge.
        view->SetSplit(orientation, std::clamp(position, 0.0, 1.0));
    }
}

void FixPhotoBitmapWndSplitTool::Draw(LtUserMemBitmap* target, const CRect& clip)
{
    FixPhotoBitmapWnd* view = GetView();
    if (view == nullptr || target == nullptr)
        return;
    (void)clip;
    int orientation = 0;
    double position = 0.0;
    view->GetSplit(orientation, position);
    if (orientation == 0)
        return;
    const CPoint split = view->GetSplitPoint();
    CRect client;
    view->GetClientRect(&client);
    if (orientation == 1) {
        // Dashes cover x = 0 to 4, 8 to 12 and so on. Counting from the client edge and not from
        // the clip keeps them in step when only part of the view is repainted. The shadow lies one
        // pixel right and down.
        for (int x = 0; x < client.right; x += kDashPeriod) {
            BlendFillRect24(target, CRect(x, split.y, x + kDashLength, split.y + 1), kDashColour);
            BlendFillRect24(target, CRect(x + 1, split.y + 1, x + 1 + kDashLength, split.y + 2), kShadowColour);
        }
    } else {
        for (int y = 0; y < client.bottom; y += kDashPeriod) {
            BlendFillRect24(target, CRect(split.x, y, split.x + 1, y + kDashLength), kDashColour);
            BlendFillRect24(target, CRect(split.x + 1, y + 1, split.x + 2, y + 1 + kDashLength), kShadowColour);
        }
    }
}
