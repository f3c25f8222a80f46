// The date navigator's input: selection by pointer and keys, the expand and collapse images,
// the pointer's shape, tooltips, scrolling and the wheel, and the context menu.
#include "src/frame/trees/TimelineDateCtrl.h"

#include <algorithm>

#include "outside/ui/MouseWheel.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/views/AlbumViews.h"

namespace {

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace

// The hover tracker.

void TimelineDateCtrlHitTestTracker::OnHitChanged()
{
    if (m_owner != nullptr)
        m_owner->OnHoverChanged();
}

int TimelineDateCtrlHitTestTracker::HitTest(const CPoint& point, int& kind)
{
    // The member is overwritten just below, so the old entry is kept for the comparison in the
    // return value.
    TimelineDateCtrlItem* previous = m_item;
    m_item = nullptr;
    kind = HitNone;
    int over = HitNone;
    // The entry is assigned inside the condition. If there is no owner, the base test fails or no
    // row is hit, it stays null and the kind stays HitNone.
    if (m_owner != nullptr && HitTestTracker::HitTest(point, over) &&
        (m_item = m_owner->HitTestItem(point)) != nullptr) {
        const CRect row = m_owner->LogicalToClient(m_item->GetRect());
        // The part getters answer relative to the row's corner. With a row at (10, 40), a part at
        // (5, 2) is tested at (15, 42).
        const auto contains = [&](CRect part) {
            part.OffsetRect(row.left, row.top);
            return part.PtInRect(point) ? TRUE : FALSE;
        };
        CRect part;
        kind = HitNavigatorEntry;
        m_owner->GetLabelRect(m_item, part);
        if (contains(part))
            kind = HitNavigatorLabel;
        // The first match wins: the label goes before the bar, and the bar before the image. The
        // later tests run only while the kind is still the plain entry.
        m_owner->GetBarRect(m_item, part);
        if (kind == HitNavigatorEntry && contains(part))
            kind = HitNavigatorRight;
        // An entry without children has no image to hit, so the pointer beside its label and bar
        // reports the plain entry.
        if (kind == HitNavigatorEntry && m_item->GetChildCount() > 0) {
            if (m_item->IsExpanded())
                m_owner->GetCollapseImageRect(m_item, part);
            else
                m_owner->GetExpandImageRect(m_item, part);
            if (contains(part))
                kind = m_item->IsExpanded() ? HitNavigatorCollapse : HitNavigatorExpand;
        }
    }
    // Moving to the same part of another row counts as a change too, since the entry differs
    // although the kind does not.
    return kind != m_hitKind || m_item != previous ? 1 : 0;
}

// The navigator's input.

void TimelineDateCtrl::SelectRow(TimelineDateCtrlItem* entry, BOOL byKey)
{
    const UINT selectionText = byKey ? IDS_TAG_CTRL_SELECTION : IDS_DATE_CTRL_SELECTION;
    const UINT ensureText = byKey ? IDS_TAG_CTRL_ENSURE_VISIBLE : IDS_DATE_CTRL_ENSURE_VISIBLE;
    // View state: run at once, announced to the panes, never kept for undo.
    Kernel::CPtr<CmdSession> session = new CmdSession(selectionText);
    session->Add(new CmdTimelineDateCtrlSelection(selectionText, FALSE, this, entry), TRUE);
    session->Add(new CmdTimelineDateCtrlEnsureVisible(ensureText, FALSE, this, entry), TRUE);
    session->Do();
    // Paints any pending invalid area now instead of waiting for the message queue to run dry.
    UpdateWindow();
}

// Keys.

TimelineDateCtrlItem* TimelineDateCtrl::RowBelowTheEnd(TimelineDateCtrlItem* last) const
{
    // With no years the selection has nowhere to go, so the given entry comes back unchanged.
    return m_roots.empty() ? last : m_roots.back();
}

void TimelineDateCtrl::OnContextMenu(CWnd* wnd, CPoint point)
{
    CWnd::OnContextMenu(wnd, point);
    // A menu asked for from the keyboard comes at (-1, -1), outside the window: it opens nothing.
    TreeRowParts::TrackContextMenu(*this, point, u"DateCtrl");
}

// Tooltips.

void TimelineDateCtrl::UpdateToolTip()
{
    TimelineDateCtrlItem* entry = HitTestItem(m_pointer);
    if (entry == nullptr)
        return;
    const CRect row = LogicalToClient(entry->GetRect());
    const auto place = [&row](CRect part) {
        part.OffsetRect(row.left, row.top);
        return part;
    };
    CRect part;
    GetBarRect(entry, part);
    CRect bar = place(part);
    // The tip area takes the full row height, so the pointer just above or below the squares still
    // gets the counts. The hit test above uses the bar's own height.
    bar.top = row.top;
    bar.bottom = row.bottom;
    if (bar.PtInRect(m_pointer)) {
        int count = 0, total = 0;
        // For a month with 3 of its year's 12 items, these are 3 and 12.
        GetCounts(entry, count, total);
        CString text;
        text.Format(LoadText(IDS_OUT_OF_PHOTOS_BAR), static_cast<long>(count), static_cast<long>(total));
        m_tip.Set(m_toolTip, this, ToolTipId, bar, text);
        return;
    }
    // The kind comes from the tracker's last hit test and is not worked out again here. Any kind
    // but the two images leaves the tip as it was.
    const int kind = m_hitTracker != nullptr ? m_hitTracker->GetHitKind() : HitNone;
    if (kind == HitNavigatorExpand) {
        GetExpandImageRect(entry, part);
        m_tip.Set(m_toolTip, this, ToolTipId, place(part), LoadText(IDS_TIP_EXPAND_IMAGE));
    } else if (kind == HitNavigatorCollapse) {
        GetCollapseImageRect(entry, part);
        m_tip.Set(m_toolTip, this, ToolTipId, place(part), LoadText(IDS_TIP_COLLAPSE_IMAGE));
    }
}
