#include "src/frame/trees/AlbumItemTagCtrlHitTestTracker.h"

#include "src/frame/trees/AlbumItemTagCtrl.h"

IMPLEMENT_DYNAMIC(AlbumItemTagCtrlHitTestTracker, HitTestTracker)

void AlbumItemTagCtrlHitTestTracker::Attach(UINT intervalMs)
{
    SetWindow(m_control->GetSafeHwnd(), intervalMs);
}

int AlbumItemTagCtrlHitTestTracker::HitTest(const CPoint& point, int& kind)
{
    const BOOL over = HitTestTracker::HitTest(point, kind) != 0 ? TRUE : FALSE;
    m_previousNode = m_node;
    m_node = nullptr;
    kind = HitNone;
    if (over)
        kind = m_control->HitTestParts(point, m_node);
    return kind != m_hitKind || m_node != m_previousNode ? 1 : 0;
}

void AlbumItemTagCtrlHitTestTracker::OnHitChanged()
{
    m_control->OnHoverChanged(m_previousNode, m_node, m_previousHitKind, m_hitKind);
}

void AlbumItemTagCtrlHitTestTracker::ForgetNode(const AlbumItemTagCtrlItem* node)
{
    auto within = [node](const AlbumItemTagCtrlItem* row) {
        return row != nullptr && (row == node || node->IsAncestorOf(row));
    };
    if (within(m_node)) {
        m_node = nullptr;
        m_hitKind = HitNone;
    }
    if (within(m_previousNode))
        m_previousNode = nullptr;
}
