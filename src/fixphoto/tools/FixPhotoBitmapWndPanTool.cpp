/*
 * Holds two mouse tools that build on the split tool and give way to it when its line is grabbed.
 * The pan tool remembers the scroll positions at the press and turns pointer travel into scroll
 * commands. The straighten tool shows a line while the button is down, and at the release turns
 * its slope into a rotation command and scrolls back to the part the user was looking at.
 */
#include "src/fixphoto/tools/FixPhotoBitmapWndPanTool.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/fixphoto/commands/CmdFixPhotoGeometry.h"
#include "src/fixphoto/commands/CmdFixPhotoView.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"

#include <algorithm>
#include <cmath>

FixPhotoBitmapWndPanTool::FixPhotoBitmapWndPanTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view)
    : FixPhotoBitmapWndSplitTool(dlg, view)
{
    SetKind(KindPanTool);
    m_openHand = AppCursor(IDCUR_OPEN_HAND);
    m_closedHand = AppCursor(IDCUR_CLOSED_HAND);
}

BOOL FixPhotoBitmapWndPanTool::CanScroll() const
{
    const FixPhotoBitmapWnd* view = GetView();
    // One scroll bar is enough: a photo that overflows in one direction only can still be dragged
    // that way.
    return view != nullptr && (view->HasHScrollBar() || view->HasVScrollBar());
}

void FixPhotoBitmapWndPanTool::UpdateCursor()
{
    FixPhotoBitmapWndSplitTool::UpdateCursor();
    if (GetHitCode() == 0 && CanScroll())
        ::SetCursor(IsTracking() ? m_closedHand : m_openHand);
}

BOOL FixPhotoBitmapWndPanTool::BeginTrack()
{
    const BOOL begun = FixPhotoBitmapWndSplitTool::BeginTrack();
    // Cleared first, so a track that grabs the split line or has nothing to scroll cannot pan on a
    // flag left from before.
    m_canPan = FALSE;
    if (!IsDraggingSplit() && CanScroll()) {
        m_canPan = TRUE;
        const HWND hwnd = GetWindow();
        m_startH = GetView()->HasHScrollBar() ? ::GetScrollPos(hwnd, SB_HORZ) : 0;
        m_startV = GetView()->HasVScrollBar() ? ::GetScrollPos(hwnd, SB_VERT) : 0;
    }
    // Refreshes the cursor at the press itself, without waiting for the first move.
    UpdateCursor();
    return begun;
}

void FixPhotoBitmapWndPanTool::MoveSplitToPointer()
{
    FixPhotoBitmapWndSplitTool::MoveSplitToPointer();
    // Also once more at the release, so the photo ends where the hand let go.
    if (!m_canPan)
        return;
    // Measured from the press, not from the last move, so steps do not add up errors. The photo
    // follows the hand: from a start position of 200, a drag 30 pixels to the right scrolls to
    // 170.
    const CPoint delta = GetMessagePoint() - GetPressPoint();
    RunFixPhotoCmd(new CmdFixPhotoBitmapWndScrollPos(m_dlg, GetView(), TRUE, IDS_SCROLL_POSITION, FALSE,
                                                     m_startH - delta.x, m_startV - delta.y));
}

void FixPhotoBitmapWndPanTool::EndTrack()
{
    // The base class goes first because the release still pans through MoveSplitToPointer, which
    // needs the flag and the start positions cleared below.
    FixPhotoBitmapWndSplitTool::EndTrack();
    m_canPan = FALSE;
    m_startH = m_startV = 0;
}

void FixPhotoBitmapWndPanTool::Reset()
{
    FixPhotoBitmapWndSplitTool::Reset();
    m_canPan = FALSE;
    m_startH = m_startV = 0;
}

FixPhotoBitmapWndStraightenTool::FixPhotoBitmapWndStraightenTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view)
    : FixPhotoBitmapWndSplitTool(dlg, view)
{
    SetKind(KindFixPhotoBitmapWndStraightenTool);
    m_cursor = AppCursor(IDCUR_CROSSHAIR);
}

void FixPhotoBitmapWndStraightenTool::UpdateCursor()
{
    FixPhotoBitmapWndSplitTool::UpdateCursor();
    if (GetHitCode() == 0)
        ::SetCursor(m_cursor);
}

BOOL FixPhotoBitmapWndStraightenTool::BeginTrack()
{
    const BOOL begun = FixPhotoBitmapWndSplitTool::BeginTrack();
    if (GetHitCode() == 0)
        m_drawing = TRUE;
    return begun;
}

void FixPhotoBitmapWndStraightenTool::TrackMove()
{
    FixPhotoBitmapWndSplitTool::TrackMove();
    // The line may shrink or swing in any direction, so the whole view is repainted instead of
    // tracking its old place.
    if (m_drawing)
        Invalidate(nullptr);
}

void FixPhotoBitmapWndStraightenTool::EndTrack()
{
    const CPoint release = GetMessagePoint();
    FixPhotoBitmapWndSplitTool::EndTrack();
    if (m_drawing) {
        // Cleared before the command runs, so that a repaint caused by it no longer draws the
        // line.
        m_drawing = FALSE;
        Straighten(GetPressPoint(), release);
    }
    m_drawing = FALSE;
}

void FixPhotoBitmapWndStraightenTool::Reset()
{
    FixPhotoBitmapWndSplitTool::Reset();
    m_drawing = FALSE;
    Invalidate(nullptr);
}

float FixPhotoBitmapWndStraightenTool::StraightenAngle(const CPoint& from, const CPoint& to)
{
    // Equal x values would divide by zero below, and an exactly level or upright line needs no
    // turn anyway.
    if (from.x == to.x || from.y == to.y)
        return 0.0f;
    // The constant is a shade below 180 / pi; a line at exactly 45 degrees stays unfolded.
    float angle = static_cast<float>(std::atan(static_cast<double>(from.y - to.y) / (to.x - from.x)) *
                                     57.2957763671875);
    // Folding picks the nearer axis. A line from 0,0 to 100,10 gives about -5.71 degrees and
    // stays; one from 0,0 to 10,100 gives about -84.29 and becomes 5.71, treated as an upright.
    if (angle > 45.0f)
        angle -= 90.0f;
    else if (angle < -45.0f)
        angle += 90.0f;
    return angle;
}

int FixPhotoBitmapWndStraightenTool::RotationOf(float angle)
{
    // An angle of -5.71 degrees becomes a turn of 571.
    return static_cast<int>(std::nearbyint(-static_cast<double>(angle) * 100.0));
}

void FixPhotoBitmapWndStraightenTool::Straighten(const CPoint& from, const CPoint& to)
{
    FixPhotoBitmapWnd* view = GetView();
    if (m_dlg == nullptr || view == nullptr)
        return;
    const HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const O2DLtRotate rotate(RotationOf(StraightenAngle(from, to)));
    // Where the part the user looks at goes under the turn, relative to the picture's centre.
    const CPoint visible = view->GetVisibleBitmapRect().CenterPoint();
    // Both centres are taken before the command, which changes the picture they are measured on.
    const CPoint centre = view->GetBitmapRect().CenterPoint();
    double x = visible.x - centre.x, y = visible.y - centre.y;
    rotate.ApplyTo(x, y);
    auto* cmd = new CmdFixPhotoAddTransform(m_dlg, IDS_ADD_FIX_PHOTO_TRANSFORM, TRUE, O2DLtGeneral(rotate), TRUE);
    IssueCmd(cmd);
    FixPhotoMainBitmapWnd* main = m_dlg->GetMainWnd();
    if (FixPhotoBitmapWnd* after = main != nullptr ? main->GetAfterWnd() : nullptr) {
        // The turned picture has a centre of its own, so the turned offset is added to that one to
        // find the same spot of the photo again.
        const CPoint newCentre = after->GetBitmapRect().CenterPoint();
        after->ScrollToCenter(CPoint(newCentre.x + static_cast<int>(std::lround(x)),
                                     newCentre.y + static_cast<int>(std::lround(y))));
    }
    ::SetCursor(previous);
}

void FixPhotoBitmapWndStraightenTool::Draw(LtUserMemBitmap* target, const CRect& clip)
{
    if (m_drawing && IsTracking() && target != nullptr) {
        const CPoint from = GetPressPoint();
        const CPoint to = GetLastMovePoint();
        // Right and bottom edges are exclusive, hence 2 there against 1 on the other sides. A line
        // from 10,20 to 50,40 gives the area 9,19 to 52,42.
        CRect area(std::min(from.x, to.x) - 1, std::min(from.y, to.y) - 1, std::max(from.x, to.x) + 2,
                   std::max(from.y, to.y) + 2);
        if (HDC hdc = target->CreateDC(&area)) {
            // The line is drawn relative to the part of the area that lies inside the bitmap. For
            // a line starting left of the bitmap, placed.left is 0, not the negative edge of the
            // area.
            CRect placed(0, 0, target->GetWidth(), target->GetHeight());
            placed.IntersectRect(&placed, &area);
            {
                CDC* dc = CDC::FromHandle(hdc);
                // White combined by XOR inverts what lies under the line, so it shows on both dark
                // and light parts.
                const int oldMode = dc->SetROP2(R2_XORPEN);
                CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
                CPen* oldPen = dc->SelectObject(&pen);
                const POINT line[2] = {{from.x - placed.left, from.y - placed.top}, {to.x - placed.left, to.y - placed.top}};
                dc->Polyline(line, 2);
                // The old pen goes back before the new one is destroyed at the end of the block,
                // since a pen must not be deleted while selected. The block also ends before the
                // DC is released.
                dc->SelectObject(oldPen);
                dc->SetROP2(oldMode);
            }
            target->ReleaseDC(hdc, TRUE);
        }
    }
    FixPhotoBitmapWndSplitTool::Draw(target, clip);
}
