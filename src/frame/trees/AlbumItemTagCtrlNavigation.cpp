// The tag tree's scrolling, wheel, keys, double click, context menu, tool-tips and the tree-wide
// operations of the tag pane: expand and collapse all, revealing tags, the kept expanded state,
// the display mode and the sort.
#include <algorithm>
#include <cstdlib>

#include "outside/ui/MenuMgr.h"
#include "outside/ui/MouseWheel.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/ScrollBars.h"
#include "resources/ResourceIds.h"
#include "src/base/StringAndGuidSort.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/frame/trees/AlbumItemTagCtrlHitTestTracker.h"
#include "src/frame/trees/TagCtrlDropTarget.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/swatch/PhotowellInfoMode.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

namespace {

// The wheel delta Windows reports for one full notch.
constexpr int WheelNotch = 120;

// The new position for a scroll-bar code; line is the step of one line.
int ScrolledPosition(UINT code, const SCROLLINFO& info, int line)
{
    const int pos = info.nPos;
    const int page = static_cast<int>(info.nPage);
    // The furthest position that still fills the page: with nMax 1000 and a page of 300 it is 700.
    // A line down from 690 with a step of 20 therefore stops at 700. It turns negative when the
    // page exceeds nMax; Scroll raises such results to 0.
    const int last = info.nMax - page;
    switch (code) {
    case SB_LINEUP: return pos - line > 0 ? pos - line : 0;
    case SB_LINEDOWN: return pos < last - line ? pos + line : last;
    case SB_PAGEUP: return pos >= page ? pos - page : 0;
    case SB_PAGEDOWN:
        return static_cast<unsigned>(pos + page) < static_cast<unsigned>(last) ? pos + page : last;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return std::min(info.nTrackPos, last);
    case SB_TOP: return 0;
    case SB_BOTTOM: return last;
    default: return pos;
    }
}

SCROLLINFO ReadScrollInfo(HWND window, int bar)
{
    // SIF_ALL also fetches nTrackPos, which the thumb codes use. If the call fails, the other
    // fields stay zero.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL};
    ::GetScrollInfo(window, bar, &info);
    return info;
}

CurrentUser* TheUser()
{
    return MainFrame::GetAppSeam().GetCurrentUser();
}

} // namespace

// --- scrolling ---

void AlbumItemTagCtrl::ScrollVertically(UINT code, const SCROLLINFO& info)
{
    // One line is a row together with the gap below it, so a line step moves the tree by a whole
    // row.
    Scroll(SB_VERT, code, info, RowHeight + RowGap);
}

void AlbumItemTagCtrl::ScrollHorizontally(UINT code, const SCROLLINFO& info)
{
    Scroll(SB_HORZ, code, info, 1);
}

void AlbumItemTagCtrl::Scroll(int bar, UINT code, const SCROLLINFO& info, int line)
{
    if (!HasScrollBar(bar))
        return;
    // Content shorter than the page gives a negative last position, for example 200 - 300 = -100,
    // which becomes 0 here.
    const int position = std::max(ScrolledPosition(code, info, line), 0);
    // At either end of the range nothing changes, so the repaint and the hover update are skipped.
    if (position == info.nPos)
        return;
    ::SetScrollPos(m_hWnd, bar, position, TRUE);
    Invalidate(TRUE);
    // The rows have moved under a mouse that may be at rest, so the hovered row has to be found
    // again without a mouse message.
    RefreshHover();
}

void AlbumItemTagCtrl::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    (void)position;
    (void)scrollBar;
    Default();
    // The position is read from the scroll bar and not from the message, whose position holds only
    // 16 bits.
    ScrollVertically(code, ReadScrollInfo(m_hWnd, SB_VERT));
}

void AlbumItemTagCtrl::RefreshHover()
{
    // Uses the last tracked point, not the current cursor position; a negative x means there is no
    // point to update with.
    if (m_hoverTracker && m_lastTracked.x >= 0)
        m_hoverTracker->Update(m_lastTracked);
}

BOOL AlbumItemTagCtrl::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // The tree scrolls itself only while OUIMouseWheel reports that it is handling a message.
    // Otherwise the message goes to HandleMessage, whose result is returned unchanged.
    if (!OUIMouseWheel::Instance().IsHandling())
        return OUIMouseWheel::HandleMessage(flags, delta, point, *this);
    ScrollByWheel(delta);
    return CWnd::OnMouseWheel(flags, delta, point);
}

void AlbumItemTagCtrl::ScrollByWheel(int delta)
{
    // Fine wheels and touchpads send parts of a notch: they add up, per direction, until they
    // make whole notches.
    if ((m_wheelRemainder > 0 && delta < 0) || (m_wheelRemainder < 0 && delta > 0))
        m_wheelRemainder = 0;
    // Three deltas of 50 add up to 50, 100 and 150: the third scrolls one line and leaves 30. A
    // following -40 first drops the 30 and starts again from -40.
    m_wheelRemainder += delta;
    const int lines = std::abs(m_wheelRemainder) / WheelNotch;
    // The remainder keeps its sign (-150 leaves -30), which the direction test above relies on.
    m_wheelRemainder %= WheelNotch;
    const UINT code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    // The scroll information is read anew for each line, because every step starts from the
    // position the one before it set.
    for (int i = 0; i < lines; ++i)
        ScrollVertically(code, ReadScrollInfo(m_hWnd, SB_VERT));
}

void AlbumItemTagCtrl::EnsureItemVisible(AlbumItemTagCtrlItem* row)
{
    if (row == nullptr || m_hWnd == nullptr)
        return;
    CRect view;
    GetClientRect(&view);
    const CPoint scroll = GetScrollPosition();
    // Row rectangles are in the coordinates of the whole tree, so the client area is shifted by
    // the scroll position before the two are compared.
    view.OffsetRect(scroll.x, scroll.y);
    const CRect rect = row->GetRect();
    CRect common;
    common.IntersectRect(&rect, &view);
    // Nothing scrolls when the whole row already lies in view; a partly covered row goes on.
    if (common.Width() == rect.Width() && common.Height() == rect.Height())
        return;
    SCROLLINFO vertical = ReadScrollInfo(m_hWnd, SB_VERT);
    if (rect.top < view.top) {
        // Scrolls just far enough to bring the top edge in: at position 100, with the view
        // starting at 100 and the row at 60, the target is 60.
        vertical.nTrackPos = vertical.nPos + rect.top - view.top;
        ScrollVertically(SB_THUMBPOSITION, vertical);
    } else if (rect.bottom > view.bottom) {
        // The same for the bottom edge: at position 100, a view ending at 400 and a row ending at
        // 430 give 130.
        vertical.nTrackPos = vertical.nPos + rect.bottom - view.bottom;
        ScrollVertically(SB_THUMBPOSITION, vertical);
    }
    // Only a row starting left of the view scrolls sideways; one that merely runs past the right
    // edge does not.
    if (rect.left < view.left) {
        SCROLLINFO horizontal = ReadScrollInfo(m_hWnd, SB_HORZ);
        horizontal.nTrackPos = horizontal.nPos + rect.left - view.left;
        ScrollHorizontally(SB_THUMBPOSITION, horizontal);
    }
}

void AlbumItemTagCtrl::SelectRow(AlbumItemTagCtrlItem* row)
{
    // Both steps go into one session, the selection ahead of the scrolling. It is run with Do, not
    // through RunUndoable as the tag changes in HandleKey are.
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_TAG_CTRL_SELECTION);
    session->Add(new CmdAlbumItemTagCtrlSelection(IDS_TAG_CTRL_SELECTION, FALSE, this, row), TRUE);
    session->Add(new CmdAlbumItemTagCtrlEnsureVisible(IDS_TAG_CTRL_ENSURE_VISIBLE, FALSE, this, row), TRUE);
    session->Do();
}

// --- visible order ---

namespace {

// The row's siblings: its parent's children, or the top-level rows.
int IndexAmongSiblings(const CTypedPtrArray<CPtrArray, AlbumItemTagCtrlItem*>& roots, AlbumItemTagCtrlItem* row)
{
    int index = -1;
    if (row->GetParent() != nullptr) {
        row->GetParent()->FindChild(row, index);
        return index;
    }
    for (INT_PTR i = 0; i < roots.GetSize(); ++i)
        if (roots[i] == row)
            return static_cast<int>(i);
    return -1;
}

} // namespace

AlbumItemTagCtrlItem* AlbumItemTagCtrl::GetLastVisibleDescendant(AlbumItemTagCtrlItem* row) const
{
    // Follows the last child as long as rows are expanded. A collapsed or childless row is its own
    // answer, and null gives null.
    if (row != nullptr && row->IsExpanded() && row->GetChildCount() > 0)
        return GetLastVisibleDescendant(row->GetChild(row->GetChildCount() - 1));
    return row;
}

AlbumItemTagCtrlItem* AlbumItemTagCtrl::GetPrevVisibleItem(AlbumItemTagCtrlItem* row) const
{
    if (row == nullptr)
        return nullptr;
    const int index = IndexAmongSiblings(m_roots, row);
    // The row above a first child is its parent; the first top-level row has nothing above it and
    // is returned itself.
    if (index <= 0)
        return row->GetParent() != nullptr ? row->GetParent() : row;
    AlbumItemTagCtrlItem* previous = row->GetParent() != nullptr ? row->GetParent()->GetChild(index - 1)
                                                                 : m_roots[index - 1];
    // The row directly above is the end of the previous sibling's open subtree. With A expanded
    // over B and C, and D after A, the row before D is C, not A.
    return GetLastVisibleDescendant(previous);
}

// Returns the row itself when there is none below. enterChildren is FALSE while climbing: with A
// expanded over B, and C after A, the search from B asks for the row after A without entering A's
// children again, and so reaches C.
AlbumItemTagCtrlItem* AlbumItemTagCtrl::GetNextVisibleItem(AlbumItemTagCtrlItem* row, BOOL enterChildren) const
{
    if (row == nullptr)
        return nullptr;
    if (enterChildren && row->IsExpanded())
        return row->GetChildCount() > 0 ? row->GetChild(0) : row;
    const int index = IndexAmongSiblings(m_roots, row);
    const int count = row->GetParent() != nullptr ? row->GetParent()->GetChildCount() : GetRootCount();
    if (index >= 0 && index < count - 1)
        return row->GetParent() != nullptr ? row->GetParent()->GetChild(index + 1) : m_roots[index + 1];
    if (row->GetParent() != nullptr) {
        AlbumItemTagCtrlItem* next = GetNextVisibleItem(row->GetParent(), FALSE);
        // The parent's own last place has no successor: the row stays where it is.
        return next == row->GetParent() ? row : next;
    }
    return row;
}

// --- keys ---

void AlbumItemTagCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    CWnd::OnKeyDown(key, repeat, flags);
    HandleKey(key);
}

void AlbumItemTagCtrl::HandleKey(UINT key)
{
    AlbumItemTagCtrlItem* cur = m_selected;
    // target equal to cur means that the key moves nothing; the cases below change target only
    // when there is somewhere to go.
    AlbumItemTagCtrlItem* target = cur;
    const AlbumItemTagCtrlItem* first = GetRoot(0);
    BOOL deleted = FALSE;
    switch (key) {
    case VK_HOME:
        if (GetRootCount() > 0)
            target = m_roots[0];
        break;
    case VK_END:
        // End goes to the last top-level row even when that row is expanded and shows children
        // below it.
        if (GetRootCount() > 0)
            target = m_roots[GetRootCount() - 1];
        break;
    case VK_UP: target = cur != nullptr ? GetPrevVisibleItem(cur) : const_cast<AlbumItemTagCtrlItem*>(first); break;
    case VK_DOWN:
        target = cur != nullptr ? GetNextVisibleItem(cur, TRUE) : const_cast<AlbumItemTagCtrlItem*>(first);
        break;
    case VK_LEFT:
        if (cur == nullptr)
            break;
        // Left first closes an open row; on a closed one it goes to the row above, which may be a
        // sibling or a sibling's descendant and not the parent.
        if (cur->IsExpanded()) {
            Collapse(cur);
            return;
        }
        target = GetPrevVisibleItem(cur);
        break;
    case VK_RIGHT:
        if (cur == nullptr)
            break;
        // Right opens a closed row that has children; otherwise it moves on to the next visible
        // row.
        if (!cur->IsExpanded() && cur->GetChildCount() > 0) {
            Expand(cur);
            return;
        }
        target = GetNextVisibleItem(cur, TRUE);
        break;
    case VK_BACK:
    case VK_DELETE:
        if (cur != nullptr && cur->IsOrdinary()) {
            Kernel::CPtr<CmdSession> session = new CmdSession(IDS_DELETE_TAG);
            // The release from the search is added ahead of the delete, and both run as one
            // undoable session.
            AddSearchReleaseForDelete(session.GetPtr(), cur->GetTag());
            session->Add(new CmdItemTagDelete(IDS_DELETE_TAG, TRUE, cur->GetTag()), TRUE);
            RunUndoable(session.GetPtr());
            deleted = TRUE;
        }
        break;
    case VK_ESCAPE: CancelTagDrag(); return;
    default: break;
    }
    // After a delete neither cur nor target is used again, so nothing below depends on the deleted
    // tag's row.
    if (deleted)
        return;
    // The selection moves only while a photowell mode is active. The immediate repaint lets each
    // step show while a key is held down.
    if (target != cur && GetActivePhotowellMode() != nullptr) {
        SelectRow(target);
        UpdateWindow();
    }
    // Shift moves the selected tag to the target's place; the built-in tags keep theirs.
    if ((GetKeyState(VK_SHIFT) & 0x8000) == 0 || cur == nullptr || target == nullptr || cur == target ||
        !target->IsOrdinary() || !cur->IsOrdinary())
        return;
    // A null parent tag stands for the top level.
    AlbumItemTag* newParent = target->GetParent() != nullptr ? target->GetParent()->GetTag() : nullptr;
    // Read before the command runs, so the index counts the target's place with the moved tag
    // still where it was.
    const int index = IndexAmongSiblings(m_roots, target);
    // The tag is held in its own pointer across the command, because the row is looked up again by
    // tag afterwards and cur is not reused.
    Kernel::CPtr<AlbumItemTag> moved = cur->GetTag();
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_ITEM_TAG_REPARENT);
    session->Add(new CmdItemTagReParent(IDS_ITEM_TAG_REPARENT, TRUE, moved.GetPtr(), newParent, index), TRUE);
    RunUndoable(session.GetPtr());
    // The target was selected above, so the selection is brought back to the moved tag at its new
    // place.
    if (AlbumItemTagCtrlItem* again = FindNode(moved.GetPtr()))
        SelectRow(again);
}

void AlbumItemTagCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    CWnd::OnLButtonDblClk(flags, point);
    // The double click is noted only while the wait timer runs, and it is noted even when no row
    // lies under the point.
    if (m_waitTimer != 0)
        m_sawDoubleClick = TRUE;
    AlbumItemTagCtrlItem* row = NodeAtPoint(point);
    if (row == nullptr)
        return;
    if (row->IsExpanded())
        Collapse(row);
    else
        Expand(row);
}

void AlbumItemTagCtrl::OnContextMenu(CWnd* window, CPoint point)
{
    CWnd::OnContextMenu(window, point);
    CRect client;
    GetClientRect(&client);
    // The point arrives in screen coordinates, so the client rectangle is converted before the
    // test.
    ClientToScreen(&client);
    if (!client.PtInRect(point))
        return;
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenu(u"TagCtrl");
    CWnd* frame = AfxGetMainWnd();
    if (menu == nullptr || menu->GetMenuItemCount() < 1 || frame == nullptr)
        return;
    // TPM_RETURNCMD makes the call return the chosen command, or 0 if the menu is dismissed. The
    // command is then sent to the main window, so it is handled there like any other menu command.
    const UINT command =
        static_cast<UINT>(menu->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, frame));
    if (command != 0)
        frame->SendMessage(WM_COMMAND, command, 0);
}

void AlbumItemTagCtrl::OnDestroy()
{
    // The drop target is revoked while the window still exists, ahead of the base class's
    // handling.
    if (m_dropTargetObject) {
        m_dropTargetObject->Revoke();
        m_dropTargetObject.reset();
    }
    CWnd::OnDestroy();
}

BOOL AlbumItemTagCtrl::PreTranslateMessage(MSG* msg)
{
    // The tool-tip gets to see the messages before they are dispatched to the window.
    RelayToolTipEvent(msg, this, &m_toolTip);
    return CWnd::PreTranslateMessage(msg);
}

// --- tree-wide operations ---

namespace {

// Visits a row before its children. The two predicates are independent: wanted decides whether a
// row is collected, descend whether its children are visited, so a row can be left out while its
// descendants are still collected.
template <class Wanted, class Descend>
void Walk(AlbumItemTagCtrlItem* row, CPtrArray& out, Wanted wanted, Descend descend)
{
    if (wanted(row))
        out.Add(row);
    if (descend(row))
        for (int i = 0; i < row->GetChildCount(); ++i)
            Walk(row->GetChild(i), out, wanted, descend);
}

} // namespace

// With visibleOnly a collapsed row is still collected; only its children are left out.
void AlbumItemTagCtrl::CollectItems(BOOL visibleOnly, CPtrArray& out) const
{
    for (int i = 0; i < GetRootCount(); ++i)
        Walk(
            m_roots[i], out, [](AlbumItemTagCtrlItem*) { return true; },
            [visibleOnly](AlbumItemTagCtrlItem* row) { return !visibleOnly || row->IsExpanded(); });
}

// Stops at collapsed rows, so an expanded row below a collapsed one is not found. CollapseAll,
// GetExpandedCount and SaveExpandState share this limit.
void AlbumItemTagCtrl::CollectExpandedItems(CPtrArray& out) const
{
    for (int i = 0; i < GetRootCount(); ++i)
        Walk(
            m_roots[i], out, [](AlbumItemTagCtrlItem* row) { return row->IsExpanded() != FALSE; },
            [](AlbumItemTagCtrlItem* row) { return row->IsExpanded() != FALSE; });
}

// Searches the whole tree, hidden rows included, and counts childless rows that are not expanded.
// With A collapsed over an expanded B, and C below B, the result is A and C, while
// CollectExpandedItems finds none.
void AlbumItemTagCtrl::CollectCollapsedItems(CPtrArray& out) const
{
    for (int i = 0; i < GetRootCount(); ++i)
        Walk(
            m_roots[i], out, [](AlbumItemTagCtrlItem* row) { return !row->IsExpanded(); },
            [](AlbumItemTagCtrlItem*) { return true; });
}

void AlbumItemTagCtrl::ExpandAll()
{
    CPtrArray rows;
    // The rows are gathered before the first one is expanded, so the walk does not run over a tree
    // that is changing.
    CollectCollapsedItems(rows);
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        Expand(static_cast<AlbumItemTagCtrlItem*>(rows[i]));
}

void AlbumItemTagCtrl::CollapseAll()
{
    CPtrArray rows;
    CollectExpandedItems(rows);
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        Collapse(static_cast<AlbumItemTagCtrlItem*>(rows[i]));
}

int AlbumItemTagCtrl::GetExpandedCount() const
{
    CPtrArray rows;
    CollectExpandedItems(rows);
    return static_cast<int>(rows.GetSize());
}

int AlbumItemTagCtrl::GetCollapsedCount() const
{
    CPtrArray rows;
    CollectCollapsedItems(rows);
    return static_cast<int>(rows.GetSize());
}

void AlbumItemTagCtrl::UpdateLastVisibleItem()
{
    m_lastVisible = nullptr;
    AlbumItemTagCtrlItem* row = nullptr;
    // Smart tags and rows without a tag are passed over, so the result is the end of the last
    // other top-level row's open subtree, or null if there is no such row.
    for (int i = GetRootCount() - 1; i >= 0; --i)
        if (m_roots[i]->GetTag() != nullptr && !m_roots[i]->GetTag()->IsSmart()) {
            row = m_roots[i];
            break;
        }
    while (row != nullptr && row->IsExpanded() && row->GetChildCount() > 0)
        row = row->GetChild(row->GetChildCount() - 1);
    m_lastVisible = row;
}

// The widest row is chosen with its indent counted, but width is returned without it. With an
// indent of 16, a name of 80 at depth 2 reaches 112 and beats one of 100 at depth 0; the result is
// width 80 and depth 2. On a tie the upper row wins, and an empty tree gives 0 and 0.
void AlbumItemTagCtrl::GetWidestName(int& width, int& depth) const
{
    int widest = 0;
    BOOL found = FALSE;
    width = 0;
    depth = 0;
    CPtrArray rows;
    CollectItems(TRUE, rows);
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const auto* row = static_cast<AlbumItemTagCtrlItem*>(rows[i]);
        const int level = row->GetDepth();
        const int extent = row->GetNameExtent().cx + level * m_indent;
        if (!found || extent > widest) {
            found = TRUE;
            widest = extent;
            depth = level;
        }
    }
    width = found ? widest - depth * m_indent : 0;
}

void AlbumItemTagCtrl::RevealTagsOfSelection()
{
    PhotowellMode* mode = GetActivePhotowellMode();
    if (mode == nullptr)
        return;
    CPtrArray items;
    Selection<PhotowellModeItem>& selection = mode->GetSelection();
    for (int i = 0; i < selection.GetCount(); ++i)
        items.Add(selection.GetAt(i));
    // With nothing selected, the tags of all items in the mode are revealed.
    if (items.GetSize() == 0)
        for (int i = 0; i < mode->GetItemCount(); ++i)
            items.Add(mode->GetItem(i));
    CPtrArray tags;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<PhotowellModeItem*>(items[i]);
        AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
        if (albumItem == nullptr)
            continue;
        CPtrArray itemTags;
        albumItem->GetTags(itemTags);
        for (INT_PTR t = 0; t < itemTags.GetSize(); ++t) {
            BOOL seen = FALSE;
            // Many items can carry the same tag; each tag is kept once, so its ancestors are
            // walked only once.
            for (INT_PTR k = 0; k < tags.GetSize() && !seen; ++k)
                seen = tags[k] == itemTags[t];
            if (!seen)
                tags.Add(itemTags[t]);
        }
    }
    for (INT_PTR i = 0; i < tags.GetSize(); ++i) {
        AlbumItemTagCtrlItem* row = FindNode(static_cast<AlbumItemTag*>(tags[i]));
        // Only the ancestors are expanded, which is enough to show the row; its own children stay
        // as they were. A tag without a row is skipped.
        for (AlbumItemTagCtrlItem* up = row != nullptr ? row->GetParent() : nullptr; up != nullptr;
             up = up->GetParent())
            Expand(up);
    }
}

void AlbumItemTagCtrl::SaveExpandState()
{
    CurrentUser* user = TheUser();
    if (user == nullptr)
        return;
    CPtrArray rows;
    CollectExpandedItems(rows);
    CArray<GUID, const GUID&> ids;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (AlbumItemTag* tag = static_cast<AlbumItemTagCtrlItem*>(rows[i])->GetTag())
            ids.Add(tag->GetGuid());
    user->SetExpandedTags(ids);
    // A default GUID is stored when no tag is selected; RestoreExpandState treats it as no
    // selection.
    user->SetSelectedTag(m_selected != nullptr && m_selected->GetTag() != nullptr ? m_selected->GetTag()->GetGuid()
                                                                                  : GUID{});
}

void AlbumItemTagCtrl::RestoreExpandState()
{
    CurrentUser* user = TheUser();
    if (user == nullptr)
        return;
    CArray<GUID, const GUID&> ids;
    user->GetExpandedTags(ids);
    UUIDSort sort;
    // The sort direction has to match the TRUE passed to search.Find below, which looks the ids up
    // in this array.
    sort.Sort(TRUE, ids.GetData(), static_cast<int>(ids.GetSize()));
    const GUID selected = user->GetSelectedTag();
    CPtrArray rows;
    // Takes the rows of collapsed branches too; otherwise a remembered row below a still closed
    // parent would be missed. Rows whose ids were not kept are left as they are, not collapsed.
    CollectItems(FALSE, rows);
    AlbumItemTagCtrlItem* remembered = nullptr;
    UUIDSearch search;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        auto* row = static_cast<AlbumItemTagCtrlItem*>(rows[i]);
        if (row->GetTag() == nullptr)
            continue;
        const GUID& id = row->GetTag()->GetGuid();
        if (remembered == nullptr && id == selected && selected != GUID{})
            remembered = row;
        int index = -1;
        if (search.Find(TRUE, ids.GetData(), id, static_cast<int>(ids.GetSize()), &index))
            Expand(row);
    }
    // Selecting comes after all expanding, because SelectRow also scrolls to the row and needs its
    // final place.
    if (remembered != nullptr)
        SelectRow(remembered);
}

void AlbumItemTagCtrl::SetDisplayMode(int mode)
{
    if (mode == m_displayMode)
        return;
    m_displayMode = mode;
    Layout();
    AddSmartTagRows();
    // The layout may have put another row under the mouse, so the hover is renewed before the
    // repaint.
    RefreshHover();
    Invalidate();
}

void AlbumItemTagCtrl::AddSmartTagRows()
{
    if (g_pAlbumDoc == nullptr)
        return;
    CPtrArray smart;
    g_pAlbumDoc->GetSmartTags(smart);
    for (INT_PTR i = 0; i < smart.GetSize(); ++i) {
        auto* tag = static_cast<AlbumItemTag*>(smart[i]);
        // Only smart tags without a parent are added from here.
        if (tag->GetParent() == nullptr)
            AddTag(tag);
    }
}

void AlbumItemTagCtrl::SortItems()
{
    if (g_pAlbumDoc == nullptr || g_pAlbumDoc->GetTagSortOrder() == TagSortManual)
        return;
    const BOOL ascending = g_pAlbumDoc->GetTagSortOrder() == TagSortAscending ? TRUE : FALSE;
    CTypedPtrArray<CPtrArray, AlbumItemTagCtrlItem*> moved;
    // The first top-level row keeps its place, and so do the smart tags' rows relative to one
    // another. Running backwards keeps the remaining indexes valid after each removal, and
    // inserting at 0 preserves the old order.
    for (int i = GetRootCount() - 1; i >= 1; --i)
        if (m_roots[i]->GetTag() == nullptr || !m_roots[i]->GetTag()->IsSmart()) {
            moved.InsertAt(0, m_roots[i]);
            m_roots.RemoveAt(i);
        }
    AlbumItemTagCtrlNameSort sort;
    sort.Sort(ascending, moved.GetData(), static_cast<int>(moved.GetSize()));
    for (INT_PTR i = 0; i < moved.GetSize(); ++i) {
        // The sorted rows go in right after the first one, ahead of the smart tags that stayed:
        // with U first and S smart, U, b, S, a becomes U, a, b, S in ascending order. Only the
        // moved rows have their children sorted.
        m_roots.InsertAt(1 + i, moved[i]);
        moved[i]->SortChildren(ascending, TRUE);
    }
    Layout();
    // Sorting can change which row is at the end, so the last visible row is determined again.
    UpdateLastVisibleItem();
}

// --- tool-tips ---

void AlbumItemTagCtrl::CreateToolTip()
{
    if (m_toolTip.GetSafeHwnd() != nullptr)
        return;
    if (!m_toolTip.Create(this, WS_CHILD))
        return;
    // A maximum width turns on line breaks in the tip's text; this large value keeps it from
    // wrapping long lines early.
    m_toolTip.SetMaxTipWidth(32767);
    m_toolTip.Activate(TRUE);
}

void AlbumItemTagCtrl::SetToolTip(const CRect& rect, const CString& text)
{
    if (m_toolTip.GetSafeHwnd() == nullptr)
        return;
    // The tree uses a single tool that is moved and reworded from place to place. It is added on
    // the first call; later calls pass on only what differs from the remembered rectangle and
    // text.
    if (m_toolTip.GetToolCount() > 0) {
        if (rect != m_toolTipRect)
            m_toolTip.SetToolRect(this, ToolTipId, &rect);
        if (text != m_toolTipText)
            m_toolTip.UpdateTipText(text, this, ToolTipId);
    } else {
        m_toolTip.AddTool(this, text, &rect, ToolTipId);
    }
    m_toolTipRect = rect;
    m_toolTipText = text;
}

void AlbumItemTagCtrl::UpdateToolTip()
{
    // No tip is changed during a tag drag or before the hover tracker exists.
    if (m_tagDrag || !m_hoverTracker)
        return;
    AlbumItemTagCtrlItem* row = NodeAtPoint(m_lastTracked);
    if (row == nullptr)
        return;
    const CRect place = GetClientRowRect(row);
    // The part rectangles are relative to the row, so they are shifted by its client position:
    // with a row at 10, 40, a part starting at 2, 3 starts at 12, 43.
    auto onRow = [&place](CRect part) {
        part.OffsetRect(place.left, place.top);
        return part;
    };
    const CRect meter = onRow(GetMeterRect(row));
    // The meter is tested by its rectangle and not by the tracker's hit kind, and it takes
    // precedence over the parts below.
    if (meter.PtInRect(m_lastTracked)) {
        CString text;
        text.Format(LoadResString(IDS_OUT_OF_PHOTOS_ROW), static_cast<long>(row->GetItemCount()),
                    static_cast<long>(g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemCount() : 0));
        SetToolTip(meter, text);
        return;
    }
    switch (m_hoverTracker->GetHitKind()) {
    case HitTagCheck: SetToolTip(onRow(GetCheckRect(row)), LoadResString(IDS_HIDE_SHOW)); break;
    case HitTagExpand: SetToolTip(onRow(GetExpandImageRect(row)), LoadResString(IDS_TIP_EXPAND_BUTTON)); break;
    case HitTagCollapse: SetToolTip(onRow(GetCollapseImageRect(row)), LoadResString(IDS_TIP_COLLAPSE_BUTTON)); break;
    case HitTagIcon: SetToolTip(onRow(GetIconRect(row)), LoadResString(IDS_CHOOSE_EDIT_ICON)); break;
    // Over any other part the tool keeps its last rectangle and text.
    default: break;
    }
}

void AlbumItemTagCtrl::AddImportSessionTagReset(CmdSession* session)
{
    // While the information view shows one import session, the import-session tag limits the
    // photos; a change of the search from the tree first lets go of it.
    PhotowellMode* mode = GetActivePhotowellMode();
    LumivaultView* view = GetAlbumView();
    const auto* info = view != nullptr ? dynamic_cast<PhotowellInfoMode*>(view->GetMode()) : nullptr;
    // The mode id is tested as a bit mask. The cast gives null when the album view is in another
    // mode, so info is checked before its area is read.
    if (session == nullptr || mode == nullptr || (mode->GetModeId() & ViewModeId::PhotowellInfoSwatch) == 0 ||
        info == nullptr || info->GetCurrentArea() == nullptr || info->GetAreaType() != 2)
        return;
    SmartImportSessionTag* tag = FindSmartImportSessionTag();
    if (tag == nullptr)
        return;
    // The three arrays run in parallel, entry 0 of each belonging to this one tag. The command is
    // only added here; it takes effect when the caller runs the session.
    CPtrArray tags;
    tags.Add(tag);
    CArray<int> enables, exclusions;
    enables.Add(0);
    exclusions.Add(0);
    session->Add(new CmdPhotowellModeEnableTag(mode, IDS_PHOTOWELL_MODE_ENABLE_TAG, FALSE, tags, enables, exclusions, 0),
                 TRUE);
}
