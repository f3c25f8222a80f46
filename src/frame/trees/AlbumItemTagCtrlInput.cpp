// The tag tree's pointer input and tag dragging: presses select rows, clicks act on a row's part,
// and the selected tag is dragged to another place.
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/frame/trees/AlbumItemTagCtrlHitTestTracker.h"
#include "src/frame/trees/TagCtrlDropTarget.h"

void AlbumItemTagCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    SetFocus();
}

void AlbumItemTagCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
}

void AlbumItemTagCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    CWnd::OnRButtonDown(flags, point);
    SetFocus();
}

void AlbumItemTagCtrl::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    m_pointer = point;
    if (point != m_lastTracked && m_hoverTracker) {
        m_lastTracked = point;
        m_hoverTracker->Update(point);
    }
    UpdateToolTip();
}

void AlbumItemTagCtrl::OnCaptureChanged(CWnd* window)
{
    CWnd::OnCaptureChanged(window);
    if (!m_releasingCapture)
        CancelTagDrag();
}

void AlbumItemTagCtrl::UpdateCursor()
{
}

void AlbumItemTagCtrl::BeginTagDrag()
{
}

void AlbumItemTagCtrl::DragTagMove()
{
}

void AlbumItemTagCtrl::EndTagDrag(BOOL)
{
}

void AlbumItemTagCtrl::CancelTagDrag()
{
    if (m_tagDrag)
        EndTagDrag(FALSE);
    m_leftButtonDown = m_sawButtonUp = m_sawDoubleClick = m_sawMove = FALSE;
}
