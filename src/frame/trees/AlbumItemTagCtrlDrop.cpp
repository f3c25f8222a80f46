// The tag tree's drags: a tag row dragged to another place in the hierarchy (drag image, drop
// marker, the hover-expand and auto-scroll timers, the move with the re-tagging of its items)
// and album items dropped onto a tag.
#include "src/frame/trees/AlbumItemTagCtrl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "outside/kernel/RefCount.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/DataObject.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/DesktopWindow.h"
#include "platform/uihost/host/DragImage.h"
#include "platform/uihost/host/ImageList.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/trees/AlbumItemTagCtrlHitTestTracker.h"
#include "src/frame/trees/TagCtrlDropTarget.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"

namespace {

constexpr int ManualTagOrder = 2;
// A COLORREF keeps red in its low byte, so the marker is pure red.
constexpr COLORREF DropMarkerColour = 0x0000FF;

// The one test of whether a tag may take part in a drag or take dropped items.
// ComputeDropPosition, MoveTag and GetItemDropEffect all ask it, so the marker shown and the drop
// carried out agree. A null tag counts as not movable.
BOOL IsMovableTag(const AlbumItemTag* tag)
{
    return tag != nullptr && !tag->IsSmart() && !tag->IsUnassigned() ? TRUE : FALSE;
}

// The tag's place among its parent's children, or among the top-level tags.
int PlaceOfTag(AlbumItemTag* tag, AlbumItemTag* parent)
{
    // Stays -1 when there is neither a parent nor an open document.
    int index = -1;
    if (parent != nullptr)
        parent->FindChild(tag, index);
    else if (g_pAlbumDoc != nullptr)
        g_pAlbumDoc->FindTopLevelTagIndex(tag, index);
    return index;
}

// The row's place among its parent row's children; a top-level row by its tag's top-level place.
int PlaceOfRow(AlbumItemTagCtrlItem* row)
{
    int index = -1;
    if (row->GetParent() != nullptr)
        row->GetParent()->FindChild(row, index);
    else
        index = PlaceOfTag(row->GetTag(), nullptr);
    return index;
}

// Empties the list first, so a reused list keeps no old entries; without an open document it comes
// back empty.
void ItemsWithTag(AlbumItemTag* tag, CPtrArray& out)
{
    out.RemoveAll();
    if (g_pAlbumDoc == nullptr)
        return;
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
        if (AlbumItem* item = g_pAlbumDoc->GetItemAt(i); item != nullptr && ItemCarriesTag(item, tag))
            out.Add(item);
}

} // namespace

// --- searching the drop slots ---

BOOL TagVerticalRectInsersionSearch::IsLess(const AlbumItemTagCtrl::tagLogicalDragRect* row)
{
    // A y equal to the bottom already counts as past the slot, which keeps the slots half-open: a
    // point on the edge belongs to one slot at most.
    return m_key.y >= row->rect.bottom ? TRUE : FALSE;
}

BOOL TagVerticalRectInsersionSearch::IsGreater(const AlbumItemTagCtrl::tagLogicalDragRect* row)
{
    return m_key.y < row->rect.top ? TRUE : FALSE;
}

// Bisects with IsLess alone, so the slots must be sorted top to bottom. With slots from 4 to 26
// and from 27 to 49, y = 26 gives 1, since the gap falls to the slot after it, and y = 60 gives 2,
// one past the last index. The caller has to clamp that and check that the point really lies in
// the slot.
int TagVerticalRectInsersionSearch::FindRow(const CArray<AlbumItemTagCtrl::tagLogicalDragRect>& rows,
                                            const CPoint& key)
{
    m_key = key;
    // The rows lie top to bottom without overlapping: count those wholly above the key.
    int low = 0;
    int high = static_cast<int>(rows.GetSize());
    while (low < high) {
        const int middle = (low + high) / 2;
        if (IsLess(&rows[middle]))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// --- the drag of a tag row ---

void AlbumItemTagCtrl::BuildDropSlots()
{
    // Walks the open rows depth first with a list used as a stack. Roots and children are pushed
    // last to first, so they are popped in the order they are shown: for A with open children B
    // and C, then D, the slots come out as A, B, C, D. FindRow depends on that order. The slots
    // copy the rectangles, so they go stale as soon as a row expands.
    m_dropSlots.RemoveAll();
    CPtrArray rows;
    for (int i = GetRootCount() - 1; i >= 0; --i)
        rows.Add(m_roots[i]);
    while (rows.GetSize() > 0) {
        auto* row = static_cast<AlbumItemTagCtrlItem*>(rows[rows.GetSize() - 1]);
        rows.RemoveAt(rows.GetSize() - 1);
        tagLogicalDragRect slot;
        slot.rect = row->GetRect();
        slot.node = row;
        m_dropSlots.Add(slot);
        if (row->IsExpanded())
            for (int c = row->GetChildCount() - 1; c >= 0; --c)
                rows.Add(row->GetChild(c));
    }
}

// A member that is not 0 means its timer is running, so a running timer is not restarted here. If
// SetTimer fails it returns 0, and the next call tries again.
void AlbumItemTagCtrl::StartDragTimers()
{
    if (m_hWnd == nullptr)
        return;
    if (m_hoverExpandTimer == 0)
        m_hoverExpandTimer = SetTimer(HoverExpandTimer, DragTimerInterval, nullptr);
    if (m_autoScrollTimer == 0)
        m_autoScrollTimer = SetTimer(AutoScrollTimer, DragTimerInterval, nullptr);
}

// Each flag picks one timer. The member goes back to 0 even when the window is gone, so that a
// later StartDragTimers can set the timer again.
void AlbumItemTagCtrl::StopDragTimers(BOOL hoverExpand, BOOL autoScroll)
{
    if (hoverExpand && m_hoverExpandTimer != 0) {
        if (m_hWnd != nullptr)
            KillTimer(HoverExpandTimer);
        m_hoverExpandTimer = 0;
    }
    if (autoScroll && m_autoScrollTimer != 0) {
        if (m_hWnd != nullptr)
            KillTimer(AutoScrollTimer);
        m_autoScrollTimer = 0;
    }
}

int AlbumItemTagCtrl::ComputeDropPosition(AlbumItemTagCtrlItem* target, const CRect& slot, const CPoint& treePoint) const
{
    // Both ends must be movable: a tag can be placed neither onto nor beside a smart tag or
    // "Unassigned".
    if (target == nullptr || m_dragged == nullptr || !IsMovableTag(target->GetTag()) ||
        !IsMovableTag(m_dragged->GetTag()))
        return TagDropNone;
    if (target == m_dragged && m_dropPosition != TagDropChild)
        return TagDropNone;
    // A tag never goes below one of its own descendants: the hierarchy would become a cycle.
    if (target != m_dragged && target->GetTag()->IsDescendantOf(m_dragged->GetTag()))
        return TagDropNone;
    // The slot found may not hold the point: DragTagMove clamps to the last slot, a gap counts to
    // the slot below it, and the search ignores x.
    if (!slot.PtInRect(treePoint))
        return TagDropNone;
    // The top third means before, the bottom third after, and the middle onto the row. For a slot
    // from 27 to 49 the third is 22 / 3 = 7: y from 27 to 33 is before, 34 to 42 is child, and 43
    // to 48 is after.
    const int third = slot.Height() / 3;
    if (treePoint.y < slot.top + third)
        return TagDropBefore;
    if (treePoint.y > slot.bottom - third)
        return TagDropAfter;
    return TagDropChild;
}

// Works out the target row and position from m_pointer, moves the drag image and repaints the
// marker if either changed. The caller sets m_pointer first, as OnAutoScrollTimer does after a
// scroll.
void AlbumItemTagCtrl::DragTagMove()
{
    if (m_dragged == nullptr || m_dropSlots.GetSize() == 0)
        return;
    const CPoint scroll = GetScrollPosition();
    // The slots are in tree coordinates and the pointer in client coordinates, so the scroll
    // position is added here and taken off again for the drag image.
    const CPoint treePoint(m_pointer.x + scroll.x, m_pointer.y + scroll.y);
    TagVerticalRectInsersionSearch search;
    const int last = static_cast<int>(m_dropSlots.GetSize()) - 1;
    // Below the last row FindRow returns the number of slots, which is no valid index.
    const int index = std::min(search.FindRow(m_dropSlots, treePoint), last);
    const CRect slot = m_dropSlots[index].rect;
    CRect clientSlot = slot;
    clientSlot.OffsetRect(-scroll.x, -scroll.y);
    AlbumItemTagCtrlItem* const oldTarget = m_dropTarget;
    const int oldPosition = m_dropPosition;
    m_dropTarget = m_dropSlots[index].node;
    m_dropPosition = ComputeDropPosition(m_dropTarget, slot, treePoint);

    if (m_dragImage) {
        // DragMove takes the place of the hot spot, so adding its x lines the image's left edge up
        // with the slot instead of the pointer. Only y follows the pointer; a drop onto the row
        // shifts the image right by one indent, as the marker does.
        CPoint at(clientSlot.left + m_hotSpot.cx + (m_dropPosition == TagDropChild ? m_indent : 0), m_pointer.y);
        ClientToScreen(&at);
        CImageList::DragMove(at);
    }
    // Restarting both timers on each move makes them count from the last one: a row expands or the
    // tree scrolls only after the pointer has rested for 250 ms.
    StopDragTimers(TRUE, TRUE);
    StartDragTimers();
    if (oldTarget != m_dropTarget || oldPosition != m_dropPosition) {
        // The drag image is drawn straight over the screen, so it is hidden while the window
        // repaints under it; otherwise it would leave remains behind. UpdateWindow makes the paint
        // happen before the image is shown again.
        ImageList_DragShowNolock(FALSE);
        Invalidate();
        UpdateWindow();
        ImageList_DragShowNolock(TRUE);
        UpdateCursor();
    }
}

void AlbumItemTagCtrl::BeginTagDrag()
{
    m_tagDrag = TRUE;
    CaptureMouse();
    // The row dragged is the selected one, so the selection must be on the pressed row before this
    // is called.
    m_dragged = m_selected;
    m_dragTracker = std::make_unique<AlbumItemTagCtrlHitTestTracker>(this);
    m_dragTracker->Attach(TrackerInterval);
    UpdateCursor();
    Invalidate();
    CreateDragImage();
    // The drag tracker follows the pointer from here on.
    if (m_hoverTracker)
        m_hoverTracker->StopTimer();
    if (m_dragImage && m_dragged != nullptr) {
        const CRect row = GetClientRowRect(m_dragged);
        // The hot spot is where in the row the button went down: a press at (50, 40) on a row
        // whose corner is (3, 27) gives (47, 13).
        m_hotSpot = CSize(m_pressPoint.x - row.left, m_pressPoint.y - row.top);
        m_dragImage->BeginDrag(0, CPoint(m_hotSpot.cx, m_hotSpot.cy));
        // This adds up to the press point again, so the image first appears exactly over its row.
        CPoint corner(row.left + m_hotSpot.cx, row.top + m_hotSpot.cy);
        ClientToScreen(&corner);
        CImageList::DragEnter(CWnd::FromHandle(::GetDesktopWindow()), corner);
    }
    // Without slots DragTagMove returns at once, so they must exist before the first move or timer
    // tick.
    BuildDropSlots();
    StartDragTimers();
}

void AlbumItemTagCtrl::EndTagDrag(BOOL drop)
{
    // The drop is copied to locals because the drag state is cleared before the move uses it.
    AlbumItemTagCtrlItem* const dragged = m_dragged;
    AlbumItemTagCtrlItem* const target = m_dropTarget;
    const int position = m_dropPosition;
    m_tagDrag = FALSE;
    ReleaseMouse();
    m_dragged = nullptr;
    Invalidate();
    m_dragTracker.reset();
    // The image list is taken off the screen and its drag ended while it still exists;
    // DeleteDragImage below destroys it.
    if (m_dragImage) {
        CImageList::DragLeave(CWnd::FromHandle(::GetDesktopWindow()));
        CImageList::EndDrag();
    }
    m_hotSpot = CSize(0, 0);
    m_dropTarget = nullptr;
    m_dropPosition = TagDropNone;
    DeleteDragImage();
    StopDragTimers(TRUE, TRUE);
    m_dropSlots.RemoveAll();
    UpdateTracker();
    UpdateCursor();
    // The move comes last, when no member points at a dragged or target row any more, so changes
    // to the rows cannot meet a drag in progress. MoveTag itself turns down null rows and
    // TagDropNone.
    if (drop)
        MoveTag(dragged, target, position);
}

// Works without a drag as well: a press still waiting for its double-click is dropped too, since
// the button flags and the wait are reset in both cases.
void AlbumItemTagCtrl::CancelTagDrag()
{
    if (m_tagDrag)
        EndTagDrag(FALSE);
    m_leftButtonDown = FALSE;
    m_sawButtonUp = m_sawDoubleClick = m_sawMove = FALSE;
    StopDoubleClickWait();
    UpdateTracker();
}

void AlbumItemTagCtrl::CaptureMouse()
{
    if (m_captured || m_hWnd == nullptr)
        return;
    SetCapture();
    m_captured = TRUE;
    Invalidate();
}

void AlbumItemTagCtrl::ReleaseMouse()
{
    if (!m_captured)
        return;
    // Windows sends WM_CAPTURECHANGED during ReleaseCapture, so the flag is set around the call to
    // tell the tree's own release from a capture taken by another window.
    m_releasingCapture = TRUE;
    ::ReleaseCapture();
    m_releasingCapture = FALSE;
    m_captured = FALSE;
    Invalidate();
}

// --- the drag image and the drop marker ---

void AlbumItemTagCtrl::CreateDragImage()
{
    // Each early return below leaves m_dragImage null. The drag then goes on without a picture,
    // since the other drag methods test the pointer before they use it.
    DeleteDragImage();
    PhotowellMode* mode = GetActivePhotowellMode();
    auto* helper = mode != nullptr ? dynamic_cast<PhotowellModeContentHelper*>(mode->GetContentHelper()) : nullptr;
    if (m_dragged == nullptr || helper == nullptr || m_hWnd == nullptr)
        return;
    const CRect row = GetClientRowRect(m_dragged);
    if (row.IsRectEmpty())
        return;
    const CRect place(0, 0, row.Width(), row.Height());
    Kernel::CPtr<LtUserMemBitmap> picture = new LtUserMemBitmap;
    if (!picture->Create(CSize(row.Width(), row.Height()), 24, Kernel::kColourOrderBGR, 1))
        return;
    // The row is painted over the photowell's face colour, which is why there is no drag image
    // without an active mode that has such a helper.
    FillRect24(picture.GetPtr(), &place, helper->m_face);
    // FALSE leaves out the children: only the dragged row itself is in the picture, even when it
    // is expanded.
    PaintRow(picture.GetPtr(), m_dragged, place, place, FALSE);

    CWnd* desktop = CWnd::FromHandle(::GetDesktopWindow());
    CClientDC screen(desktop);
    CBitmap colour;
    if (!colour.Attach(picture->ConvertToDDB(screen.m_hDC)))
        return;
    // Every pixel of the row is opaque.
    CBitmap mask;
    // CreateBitmap wants each one-bit scan line padded to whole 16-bit words. A row 100 pixels
    // wide takes 115 / 16 = 7 words, or 14 bytes, so 22 lines need 308 bytes.
    std::vector<BYTE> black(static_cast<std::size_t>((row.Width() + 15) / 16 * 2 * row.Height()), 0);
    if (!mask.CreateBitmap(row.Width(), row.Height(), 1, 1, black.data()))
        return;
    // The list is handed over only once it is complete. Add copies the pixels, so both bitmaps may
    // go at the end of this method.
    auto images = std::make_unique<CImageList>();
    if (!images->Create(row.Width(), row.Height(), ILC_COLOR32 | ILC_MASK, 0, 0) || images->Add(&colour, &mask) < 0)
        return;
    m_dragImage = std::move(images);
}

void AlbumItemTagCtrl::DeleteDragImage()
{
    m_dragImage.reset();
}

// Draws a bar with an upright tick at each end. For a row 22 high the tick is 5.5 rounded to 6,
// reaching from 3 above the edge to 3 below it. A drop before uses the row's top edge; after and
// child both use the bottom, and only the start of the marker tells them apart.
void AlbumItemTagCtrl::DrawDropMarker(LtUserMemBitmap* bitmap)
{
    if (bitmap == nullptr || m_dropTarget == nullptr || m_dragged == nullptr || m_dropPosition == TagDropNone)
        return;
    const CRect row = GetClientRowRect(m_dropTarget);
    const int tick = static_cast<int>(std::lround(row.Height() * 0.25));
    const int y = m_dropPosition == TagDropBefore ? row.top : row.bottom;
    CRect left(row.left, y - tick / 2, row.left + 3, y - tick / 2 + tick);
    // Copied before the left tick is indented, so that the right one stays at the row's edge.
    CRect right = left;
    right.OffsetRect(row.Width() - 3, 0);
    // Onto a row: the marker starts one level deeper and still ends at the row's right edge.
    if (m_dropPosition == TagDropChild)
        left.OffsetRect(m_indent, 0);
    const CRect bar(left.right, y - 1, right.left, y + 2);
    for (const CRect& part : {left, right, bar})
        FillRect24(bitmap, &part, DropMarkerColour);
}

// --- the drag timers ---

void AlbumItemTagCtrl::OnTimer(UINT_PTR id)
{
    switch (id) {
    case HoverExpandTimer: OnHoverExpandTimer(); break;
    case AutoScrollTimer: OnAutoScrollTimer(); break;
    case DoubleClickWaitTimer: EndDoubleClickWait(); break;
    default: CWnd::OnTimer(id); break;
    }
}

void AlbumItemTagCtrl::OnHoverExpandTimer()
{
    // The tracker exists during tag drags and item drags alike, so a closed row opens in both. The
    // timer keeps ticking, but a row already open or without children is passed over.
    AlbumItemTagCtrlItem* row = m_dragTracker ? m_dragTracker->GetNode() : nullptr;
    if (row == nullptr || row->GetChildCount() == 0 || row->IsExpanded())
        return;
    if (m_dragImage)
        ImageList_DragShowNolock(FALSE);
    Expand(row);
    UpdateWindow();
    if (m_dragImage)
        ImageList_DragShowNolock(TRUE);
    // Opening a row moves those below it and adds new ones, so the old slots no longer match.
    BuildDropSlots();
}

void AlbumItemTagCtrl::OnAutoScrollTimer()
{
    CRect client;
    GetClientRect(&client);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Looks at x alone: a pointer above or below the client area still counts as inside, and that
    // is where scrolling happens.
    const BOOL inside = client.left <= cursor.x && cursor.x <= client.right;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_hWnd, SB_VERT, &info);
    // Holds the scroll code plus one, because SB_LINEUP is itself 0 and 0 here has to mean no
    // scrolling.
    UINT code = 0;
    if (inside && cursor.y < client.top) {
        if (info.nPos > 0)
            code = SB_LINEUP + 1;
    } else if (inside && cursor.y >= client.bottom) {
        // The limit leaves room for one more row step of 22 + 1: with nMax 500 and nPage 200 it
        // scrolls while nPos is below 323.
        if (info.nPos < info.nMax - static_cast<int>(info.nPage) + RowHeight + RowGap)
            code = SB_LINEDOWN + 1;
    } else if (!inside && !m_tagDrag) {
        // An item drag that went off to the side ends the timers, and OnDataDragOver starts them
        // again if it returns. A tag drag holds the mouse capture and keeps them.
        StopDragTimers(TRUE, TRUE);
        return;
    }
    if (code == 0)
        return;
    if (m_dragImage)
        ImageList_DragShowNolock(FALSE);
    ScrollVertically(code - 1, info);
    UpdateWindow();
    if (m_dragImage)
        ImageList_DragShowNolock(TRUE);
    // The rows moved under a resting pointer, so the drop target is worked out again. For album
    // items this does nothing more, as DragTagMove returns when no tag is dragged.
    m_pointer = cursor;
    DragTagMove();
}

// --- moving a tag ---

void AlbumItemTagCtrl::MoveTag(AlbumItemTagCtrlItem* drag, AlbumItemTagCtrlItem* target, int position)
{
    if (GetActivePhotowellMode() == nullptr || drag == nullptr || target == nullptr || position == TagDropNone)
        return;
    if (drag == target && position != TagDropChild)
        return;
    AlbumItemTag* const tag = drag->GetTag();
    AlbumItemTag* const targetTag = target->GetTag();
    if (!IsMovableTag(tag) || !IsMovableTag(targetTag))
        return;
    // Below one of its own descendants the tag would become its own ancestor.
    if (drag != target && targetTag->IsDescendantOf(tag))
        return;
    AlbumItemTag* newParent = nullptr;
    // A tag dropped onto a row goes in at place 0 among that row's children.
    int index = 0;
    if (position == TagDropChild) {
        newParent = targetTag;
    } else {
        newParent = targetTag->GetParent();
        index = PlaceOfTag(targetTag, newParent);
        const int di = PlaceOfRow(drag);
        const int ti = PlaceOfRow(target);
        // The index is the place with the tag already taken out of its old one, so it matters
        // whether the tag stood ahead of the target among the same siblings. In A, B, C, D, moving
        // A after C keeps C's index 2 and gives B, C, A, D; moving A before C gives 2 - 1 = 1, so
        // B, A, C, D; moving D after A gives 0 + 1 = 1, so A, D, B, C. Coming from another parent,
        // after adds one and before keeps the index.
        const BOOL sameParent = drag->GetParent() == target->GetParent() ? TRUE : FALSE;
        if (position == TagDropAfter && (!sameParent || ti < di))
            ++index;
        else if (position == TagDropBefore && sameParent && ti > di)
            --index;
    }
    // A drop that changes nothing ends here, before any command is made.
    if (tag->GetParent() == newParent && PlaceOfTag(tag, newParent) == index)
        return;
    // Nothing goes before the first top-level tag, "Unassigned".
    if (newParent == nullptr && index == 0)
        return;
    // The manual order is applied by a command of its own, ahead of the session and not as part of
    // it.
    Kernel::CPtr<CmdAlbumItemTagSort> sort = new CmdAlbumItemTagSort(IDS_TAG_SORT, TRUE, ManualTagOrder);
    sort->Do();
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_ITEM_TAG_REPARENT);
    session->Add(new CmdItemTagReParent(IDS_ITEM_TAG_REPARENT, TRUE, tag, newParent, index), TRUE);
    // Reads the tag's present parent and ancestors, so it must be called while the tag still hangs
    // in its old place, before the session runs.
    AddReattachCommands(session.GetPtr(), tag, newParent, index);
    RunUndoable(session.GetPtr());
    // Opens the new parent so that the moved row can be seen. The row is looked up by its tag
    // instead of reusing the target pointer from before the change.
    if (newParent != nullptr)
        Expand(FindNode(newParent));
}

// Keeps items tagged with the whole path of their tag. When "Paris" moves from "France" to
// "Trips", its items lose "France" and gain "Trips" with everything above it. A move among the
// same siblings changes no path and adds nothing.
void AlbumItemTagCtrl::AddReattachCommands(CmdSession* session, AlbumItemTag* tag, AlbumItemTag* newParent, int)
{
    if (session == nullptr || tag == nullptr || tag->GetParent() == newParent)
        return;
    CPtrArray items;
    ItemsWithTag(tag, items);
    if (items.IsEmpty())
        return;
    CPtrArray ancestors;
    tag->GetAncestors(ancestors);
    // The detach goes in ahead of the attach: an ancestor shared by the old and new place is
    // removed and then put back, where the other order would leave the items without it.
    session->Add(new CmdItemTagDetach(IDS_ITEM_TAG_DETACH, TRUE, items, ancestors, TRUE), TRUE);
    if (newParent != nullptr) {
        CPtrArray chain;
        CollectTagChain(newParent, chain, TRUE);
        session->Add(new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, items, chain, FALSE, TRUE), TRUE);
    }
}

// Collects the items carrying the tag or one of its descendants, and takes all those tags off them
// in a single command.
void AlbumItemTagCtrl::AddDetachFromItems(CmdSession* session, AlbumItemTag* tag)
{
    if (session == nullptr || tag == nullptr || g_pAlbumDoc == nullptr)
        return;
    // GetDescendants empties its list first, so the tag itself goes in front afterwards.
    CPtrArray tags;
    tag->GetDescendants(tags);
    tags.InsertAt(0, tag);
    CPtrArray items;
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i) {
        AlbumItem* item = g_pAlbumDoc->GetItemAt(i);
        for (void* entry : tags)
            if (item != nullptr && ItemCarriesTag(item, static_cast<AlbumItemTag*>(entry))) {
                items.Add(item);
                // An item with several of the tags goes into the list once.
                break;
            }
    }
    if (!items.IsEmpty())
        session->Add(new CmdItemTagDetach(IDS_ITEM_TAG_DETACH, TRUE, items, tags, TRUE), TRUE);
}

void AlbumItemTagCtrl::AddSearchReleaseForDelete(CmdSession* session, AlbumItemTag* tag)
{
    PhotowellMode* mode = GetActivePhotowellMode();
    if (session == nullptr || tag == nullptr || mode == nullptr)
        return;
    CPtrArray tags;
    tag->GetDescendants(tags);
    tags.InsertAt(0, tag);
    // One tag of the subtree in the search is enough. Whether the search includes or excludes it
    // makes no difference, so the exclude result is not used.
    BOOL searched = FALSE;
    for (void* entry : tags) {
        BOOL exclude = FALSE;
        searched = searched || mode->FindSearchTag(static_cast<AlbumItemTag*>(entry), exclude);
    }
    if (!searched)
        return;
    // One entry for each tag in the list, all 0; the same array serves for both of the command's
    // state arguments.
    CArray<int> off;
    off.SetSize(tags.GetSize());
    for (INT_PTR i = 0; i < off.GetSize(); ++i)
        off[i] = 0;
    session->Add(new CmdPhotowellModeEnableTag(mode, IDS_PHOTOWELL_MODE_ENABLE_TAG, FALSE, tags, off, off, 1), TRUE);
}

// Appends without clearing the list. Upward it gives the tag, its parent and so on to the top
// level, as in "Paris", "France", "Europe"; downward it gives the tag followed by its whole
// subtree, each parent ahead of its children.
void AlbumItemTagCtrl::CollectTagChain(AlbumItemTag* tag, CPtrArray& out, BOOL upward)
{
    if (tag == nullptr)
        return;
    out.Add(tag);
    if (upward) {
        CollectTagChain(tag->GetParent(), out, TRUE);
        return;
    }
    for (int i = 0; i < tag->GetChildCount(); ++i)
        CollectTagChain(tag->GetChild(i), out, FALSE);
}

// --- album items dragged over the tree ---

DROPEFFECT AlbumItemTagCtrl::OnDataDragEnter(COleDataObject* data)
{
    // The tracker is made only for data that holds album items. Without one OnDataDragOver answers
    // DROPEFFECT_NONE, so other data is refused.
    if (data != nullptr && TagCtrlDropTarget::HasItems(data) && !m_dragTracker) {
        m_dragTracker = std::make_unique<AlbumItemTagCtrlHitTestTracker>(this);
        m_dragTracker->Attach(TrackerInterval);
    }
    return OnDataDragOver();
}

DROPEFFECT AlbumItemTagCtrl::OnDataDragOver()
{
    // Compares the points of the two events before this one, as the new cursor is read further
    // down. Movement restarts the hover wait, while a running auto-scroll timer goes on
    // undisturbed.
    if (m_dragPointer != m_previousDragPointer)
        StopDragTimers(TRUE, FALSE);
    if (m_hoverExpandTimer == 0)
        StartDragTimers();
    m_previousDragPointer = m_dragPointer;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    m_dragPointer = cursor;
    if (!m_dragTracker)
        return DROPEFFECT_NONE;
    AlbumItemTagCtrlItem* const before = m_dragTracker->GetNode();
    m_dragTracker->Update(cursor);
    AlbumItemTagCtrlItem* const row = m_dragTracker->GetNode();
    // The highlighted row changed. A tag drag repaints through DragTagMove instead.
    if (!m_tagDrag && row != before)
        Invalidate();
    return GetItemDropEffect(row);
}

DROPEFFECT AlbumItemTagCtrl::GetItemDropEffect(const AlbumItemTagCtrlItem* row) const
{
    return row != nullptr && IsMovableTag(row->GetTag()) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

void AlbumItemTagCtrl::OnDataDragLeave()
{
    m_dragTracker.reset();
    // Auto-scroll stays on, because it works with the pointer above or below the client area,
    // which is already outside the tree. Its own handler stops it once the pointer is off to the
    // side.
    StopDragTimers(TRUE, FALSE);
    if (!m_tagDrag)
        Invalidate();
}

DROPEFFECT AlbumItemTagCtrl::OnDataDrop(COleDataObject* data)
{
    StopDragTimers(TRUE, TRUE);
    m_dragTracker.reset();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // The row is looked up again from the cursor, since the tracker that knew it has just been
    // deleted.
    AlbumItemTagCtrlItem* row = NodeAtPoint(cursor);
    if (data == nullptr || GetItemDropEffect(row) == DROPEFFECT_NONE) {
        Invalidate();
        return DROPEFFECT_NONE;
    }
    CPtrArray items;
    if (!TagCtrlDropTarget::ReadItems(data, items)) {
        Invalidate();
        return DROPEFFECT_NONE;
    }
    CPtrArray tags;
    // The items get the tag and all its ancestors, matching what AddReattachCommands keeps up when
    // a tag moves.
    CollectTagChain(row->GetTag(), tags, TRUE);
    Kernel::CPtr<CmdItemTagAttach> attach =
        new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, items, tags, TRUE, TRUE);
    attach->SetAnimationTag(row->GetTag());
    RunUndoable(attach.GetPtr());
    return DROPEFFECT_COPY;
}
