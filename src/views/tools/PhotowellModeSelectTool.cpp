/*
 * Turns mouse, wheel and key input over the photowell grid into selection, navigation, deletion
 * and scrolling. The tracker supplies the item and part under the pointer; the button handlers
 * read that result, and OnHitChanged uses it to repaint cells and choose the cursor. Selection
 * changes by click or key pass through ApplySelection, which runs them as one command session and
 * then stores the selection for the user. The pan, the track kind and the deferred-selection flag
 * decide how an event is taken, and Reset clears them. Cells are held by plain pointers, so
 * ForgetItems or ForgetAllItems must run before cells are destroyed.
 */
#include "src/views/tools/PhotowellModeSelectTool.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Window.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/Input.h"
#include "resources/ResourceIds.h"
#include "src/commands/CmdItemDelete.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/views/BaseView.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/NativePhotowellOLEDragItem.h"
#include "src/views/photowell/PhotowellDateTimeCtrl.h"
#include "src/views/photowell/PhotowellModeDragSourceHelper.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemHoverPreview.h"
#include "src/views/photowell/PhotowellModeItemLayoutSort.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/tools/PhotowellModeHitTestTracker.h"

#include <cstdlib>

namespace {

HCURSOR ProgramCursor(UINT id)
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

} // namespace

PhotowellModeSelectTool::PhotowellModeSelectTool(CWnd* view, PhotowellMode* mode)
    : AlbumModeTool(view, mode), m_photowellMode(mode),
      m_hoverPreview(std::make_unique<PhotowellModeItemHoverPreview>())
{
    // The repaint margin is taken from the content helper when it is of the photowell kind;
    // otherwise the member keeps its default. The tracker is not made here but in Activate, which
    // is why other methods check it for null.
    if (auto* helper = mode != nullptr ? dynamic_cast<PhotowellModeContentHelper*>(mode->GetContentHelper()) : nullptr)
        m_itemMargin = helper->m_bandWidth;
    m_resizeCursor = ::LoadCursor(nullptr, IDC_SIZENWSE);
    m_editCursor = ProgramCursor(IDCUR_HAND);
    m_ratingCursor = ProgramCursor(IDCUR_HAND);
    m_busyCursor = ::LoadCursor(nullptr, IDC_APPSTARTING);
    m_arrowCursor = ::LoadCursor(nullptr, IDC_ARROW);
}

PhotowellModeSelectTool::~PhotowellModeSelectTool()
{
    // The editors are hidden while m_dateEditor still exists, and the font is released last, after
    // that editor is gone.
    HideDateEditor();
    HideTimeEditor();
    m_dateEditor.reset();
    m_timerWindow.reset();
    m_tracker.reset();
    m_hoverPreview.reset();
    m_bandItems.clear();
    m_bandStartSelection.RemoveAll();
    m_editFont.reset();
}

BOOL PhotowellModeSelectTool::IsKeyHeld(int key)
{
    // The high bit of GetKeyState says the key is down; the low bit is only the toggle state and
    // is masked out.
    return (GetKeyState(key) & 0x8000) != 0 ? TRUE : FALSE;
}

void PhotowellModeSelectTool::CreateHitTestTracker()
{
    m_tracker = std::make_unique<PhotowellModeHitTestTracker>();
    m_tracker->Attach(static_cast<UINT>(m_trackerDelay), GetView(), this);
}

void PhotowellModeSelectTool::Activate()
{
    AlbumModeTool::Activate();
    CreateHitTestTracker();
}

void PhotowellModeSelectTool::OnDocumentCleared()
{
    AlbumModeTool::OnDocumentCleared();
    EndEdits();
    // A tool that has no tracker yet gets none here. An existing one is replaced rather than
    // emptied, so no item, tag or star of the old document remains in it.
    if (m_tracker) {
        m_tracker.reset();
        CreateHitTestTracker();
    }
}

PhotowellModeItem* PhotowellModeSelectTool::GetHitItem() const
{
    return m_tracker ? m_tracker->GetItem() : nullptr;
}

int PhotowellModeSelectTool::HitTest()
{
    // This tests no point itself: it gives the tracker's last result, and 0 when there is no
    // tracker.
    return m_tracker ? m_tracker->GetHitKind() : 0;
}

void PhotowellModeSelectTool::OnHover(const CPoint& point)
{
    // While a track or a pan runs, moves do not reach the tracker from here, so the hit does not
    // follow the pointer through a drag.
    if (!IsTracking() && !m_pan.IsActive() && m_tracker)
        m_tracker->Update(point);
}

BOOL PhotowellModeSelectTool::IsPressed()
{
    return AlbumModeTool::IsPressed() || m_pan.IsActive() ? TRUE : FALSE;
}

BOOL PhotowellModeSelectTool::GetItemWindowRect(PhotowellModeItem* item, CRect& cell) const
{
    PhotowellModeLayout* layout = m_photowellMode != nullptr ? m_photowellMode->GetLayout() : nullptr;
    // An index below 0 means the item has no place in the grid. The cell may be used only when the
    // result is TRUE.
    if (item == nullptr || layout == nullptr || item->GetIndex() < 0 || !layout->GetItemRect(item->GetIndex(), cell))
        return FALSE;
    m_photowellMode->ModeToClientRect(cell);
    return TRUE;
}

void PhotowellModeSelectTool::InvalidateItem(PhotowellModeItem* item)
{
    CRect cell;
    if (!GetItemWindowRect(item, cell))
        return;
    // The margin takes in what is drawn around the cell: with a margin of 4, (100, 100, 200, 200)
    // repaints (96, 96, 204, 204).
    cell.InflateRect(m_itemMargin, m_itemMargin);
    Invalidate(&cell);
}

int PhotowellModeSelectTool::GetScrollPosition(int bar) const
{
    return GetView() != nullptr ? ::GetScrollPos(GetView()->GetSafeHwnd(), bar) : 0;
}

void PhotowellModeSelectTool::RunDocumentCommand(Cmd* command)
{
    // Holds the command for the whole call, so it stays alive while it runs.
    Kernel::CPtr<Cmd> kept = command;
    if (g_pAlbumDoc != nullptr)
        ExecuteCommand(kept.GetPtr(), *g_pAlbumDoc->GetUndoStack(), *g_pAlbumDoc->GetUndoStack(TRUE));
}

BOOL PhotowellModeSelectTool::EndEditsAndPanning()
{
    // Edits end in either case, but only a pan that was ended gives TRUE, so a press that merely
    // closes an editor still goes on to select.
    if (m_photowellMode != nullptr)
        m_photowellMode->EndToolEdits();
    if (!m_pan.IsActive())
        return FALSE;
    EndPan();
    return TRUE;
}

void PhotowellModeSelectTool::OnButtonDown(UINT flags, const CPoint& point)
{
    // A press that ends panning does nothing else.
    if (EndEditsAndPanning() || m_photowellMode == nullptr)
        return;
    const int kind = HitTest();
    PhotowellModeItem* item = GetHitItem();
    const BOOL selected = item != nullptr && m_photowellMode->GetSelection().Contains(item);
    // An unselected item is selected at once. One already in the selection is passed on only for
    // parts that select on press, and SelectAt may then put the change off until the button comes
    // up.
    if (IsSelectableKind(kind) && (!selected || SelectsOnPress(kind)))
        SelectAt(flags, point);
    SetDragThreshold(GetDragThresholdFor(kind));
    AlbumModeTool::OnButtonDown(flags, point);
}

void PhotowellModeSelectTool::OnRightButtonDown(UINT flags, const CPoint& point)
{
    if (EndEditsAndPanning() || m_photowellMode == nullptr)
        return;
    const int kind = HitTest();
    AlbumModeTool::OnRightButtonDown(flags, point);
    PhotowellModeItem* item = GetHitItem();
    // A right press on a selected item leaves the selection whole; on an unselected item it
    // selects that item first.
    if (IsSelectableKind(kind) && item != nullptr && !m_photowellMode->GetSelection().Contains(item))
        SelectAt(flags, point);
}

void PhotowellModeSelectTool::OnButtonUp(UINT flags, const CPoint& point)
{
    // Read before the base handles the release, since the track may be over afterwards.
    const BOOL wasTracking = IsTracking();
    AlbumModeTool::OnButtonUp(flags, point);
    // Completes the click that SelectAt put off at the press. A drag or a double click skips it,
    // and the flag is cleared either way so that it cannot affect the next click.
    if (!wasTracking && m_deferredSelection && !SawDoubleClick())
        SelectAt(flags, point);
    m_deferredSelection = FALSE;
    if (GetHitAtPress() == GetHitAtRelease())
        BeginEdit();
}

void PhotowellModeSelectTool::SelectAt(UINT flags, const CPoint& point)
{
    if (GetWindow() == nullptr || m_photowellMode == nullptr)
        return;
    m_hoverPreview->Hide();
    PhotowellModeLayout* layout = m_photowellMode->GetLayout();
    // The item is looked up afresh from the point, not taken from the tracker.
    PhotowellModeItem* item = layout != nullptr ? m_photowellMode->GetItem(layout->HitTest(point)) : nullptr;
    const BOOL found = item != nullptr && m_photowellMode->GetSelection().Contains(item);
    // With A, B and C selected, a plain press on A stops here and keeps all three. The release
    // calls again with the flag set, passes this test and leaves only A selected. Ctrl and Shift
    // are not put off.
    if (!m_deferredSelection && found && (flags & (MK_CONTROL | MK_SHIFT)) == 0) {
        // The click selects when the button comes up, so that a press on the selection drags it whole.
        m_deferredSelection = TRUE;
        return;
    }
    // The second press of a double click on a selected item leaves the selection as it is.
    if (!found || !SawDoubleClick())
        ApplySelection(flags, item, TRUE);
}

void PhotowellModeSelectTool::ApplySelection(UINT flags, PhotowellModeItem* item, BOOL setKeyboardFocus)
{
    PhotowellMode* mode = m_photowellMode;
    if (mode == nullptr)
        return;
    PhotowellModeItemList current;
    mode->GetSelection().GetItems(current);
    // The selection, both focuses and the scrolling go into one session, so they are run together
    // by a single Do.
    Kernel::CPtr<CmdSession> session = new CmdSession(105);
    auto addFocus = [&](PhotowellModeItem* focus, PhotowellModeItem* visible) {
        session->Add(new CmdPhotowellModeItemSelectionFocus(mode, 106, FALSE, focus), TRUE);
        if (setKeyboardFocus)
            session->Add(new CmdPhotowellModeItemKeyboardFocus(mode, 180, FALSE, focus), TRUE);
        if (visible != nullptr)
            session->Add(new CmdPhotowellModeItemEnsureVisible(mode, 107, FALSE, visible), TRUE);
    };
    // Ctrl is tested before Shift, so with both held the click toggles. On empty space the list is
    // set again unchanged and the focus stays where it was.
    if ((flags & MK_CONTROL) != 0) {
        PhotowellModeItemList list;
        list.Copy(current);
        if (item != nullptr) {
            if (mode->GetSelection().Contains(item)) {
                for (INT_PTR i = 0; i < list.GetSize(); ++i)
                    if (list[i] == item) {
                        list.RemoveAt(i);
                        break;
                    }
            } else {
                list.Add(item);
            }
        }
        session->Add(new CmdPhotowellModeSelectionSet(mode, 105, list, TRUE, FALSE), TRUE);
        if (item != nullptr)
            addFocus(item, item);
    } else if ((flags & MK_SHIFT) != 0) {
        if (item != nullptr) {
            // The range runs from the selection focus, which stays the anchor afterwards. With the
            // anchor at 7, Shift and a click on 3 select 3 to 7, and a following one on 9 selects
            // 7 to 9.
            PhotowellModeItem* anchor = mode->GetSelectionFocus() != nullptr ? mode->GetSelectionFocus() : item;
            int anchorIndex = mode->GetItemIndex(anchor);
            const int itemIndex = mode->GetItemIndex(item);
            // An anchor that is no longer in the grid reduces the range to the clicked item.
            if (anchorIndex < 0)
                anchorIndex = itemIndex;
            const int low = std::min(anchorIndex, itemIndex), high = std::max(anchorIndex, itemIndex);
            PhotowellModeItemList range;
            for (int i = low; i <= high; ++i)
                if (PhotowellModeItem* ranged = mode->GetItem(i))
                    range.Add(ranged);
            session->Add(new CmdPhotowellModeSelectionSet(mode, 105, range, TRUE, FALSE), TRUE);
            session->Add(new CmdPhotowellModeItemSelectionFocus(mode, 106, FALSE, anchor), TRUE);
            if (setKeyboardFocus)
                session->Add(new CmdPhotowellModeItemKeyboardFocus(mode, 180, FALSE, anchor), TRUE);
            // The clicked end is scrolled into view, not the anchor, which may lie far away.
            session->Add(new CmdPhotowellModeItemEnsureVisible(mode, 107, FALSE, item), TRUE);
        } else {
            addFocus(nullptr, nullptr);
        }
    } else if (item != nullptr) {
        // When the item is already the sole selection, only focus and visibility are set.
        const BOOL replace = !(current.GetSize() == 1 && current[0] == item);
        if (replace) {
            PhotowellModeItemList alone;
            alone.Add(item);
            session->Add(new CmdPhotowellModeSelectionSet(mode, 105, alone, TRUE, FALSE), TRUE);
        }
        addFocus(item, item);
    } else {
        session->Add(new CmdPhotowellModeSelectionSet(mode, 105, PhotowellModeItemList(), TRUE, FALSE), TRUE);
    }
    if (session->CountCommands() > 0)
        session->Do();
    StoreSelection();
}

void PhotowellModeSelectTool::StoreSelection()
{
    CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    if (user == nullptr || m_photowellMode == nullptr)
        return;
    PhotowellModeItemList selected;
    m_photowellMode->GetSelection().GetItems(selected);
    // Sorted so that the stored order follows the grid, not the order in which the items were
    // clicked.
    SortByLayout(m_photowellMode, selected);
    CArray<GUID, const GUID&> guids;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (selected[i]->GetAlbumItem() != nullptr)
            guids.Add(selected[i]->GetAlbumItem()->GetID());
    user->StoreItemOrder(guids);
}

void PhotowellModeSelectTool::OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags)
{
    AlbumModeTool::OnKeyDown(key, repeatCount, keyFlags);
    if (IsTracking()) {
        // Bit 0x4000 is set when the key was already down, so automatic repeats are skipped. Ctrl
        // and Shift change what a band selects, which is why the band is worked out again without
        // a mouse move. Other keys do nothing during a track.
        if (m_trackKind == TrackBand && (key == VK_CONTROL || key == VK_SHIFT) && (keyFlags & 0x4000) == 0) {
            UpdateBandSelection();
            Invalidate(nullptr);
            UpdateWindow();
        }
        return;
    }
    if (key == VK_DELETE || key == VK_BACK)
        DeleteSelection();
    else
        Navigate(key, repeatCount, keyFlags);
}

void PhotowellModeSelectTool::OnKeyUp(UINT key, UINT repeatCount, UINT keyFlags)
{
    AlbumModeTool::OnKeyUp(key, repeatCount, keyFlags);
    if (IsTracking() && m_trackKind == TrackBand && (key == VK_CONTROL || key == VK_SHIFT) &&
        (keyFlags & 0x4000) != 0) {
        // Letting go of Ctrl or Shift changes the band's result just as pressing it does.
        UpdateBandSelection();
        Invalidate(nullptr);
        UpdateWindow();
    }
    // Return and Escape take the same path here: both end the edit through the mode.
    if ((key == VK_RETURN || key == VK_ESCAPE) && IsEditing() && m_photowellMode != nullptr)
        m_photowellMode->EndToolEdits();
}

int PhotowellModeSelectTool::Navigate(UINT key, UINT, UINT)
{
    PhotowellMode* mode = m_photowellMode;
    PhotowellModeLayout* layout = mode != nullptr ? mode->GetLayout() : nullptr;
    if (layout == nullptr)
        return 0;
    // The keyboard focus comes first because it marks the moving end of a Shift range, while the
    // selection focus marks the fixed one.
    PhotowellModeItem* current = mode->GetKeyboardFocus() != nullptr ? mode->GetKeyboardFocus() : mode->GetSelectionFocus();
    const int currentIndex = current != nullptr ? mode->GetItemIndex(current) : -1;
    PhotowellModeLayoutVisibleInfo info;
    layout->ComputeVisibleInfo(&info, current);
    int target = -1;
    if (!info.GetNextItem(key, target))
        return 0;
    PhotowellModeItem* targetItem = mode->GetItem(target);
    // At the edge of the grid the target can be the current item, and there is nothing to do. With
    // an empty selection the key goes on, so it selects that item.
    if (target == currentIndex && mode->GetSelection().GetCount() > 0)
        return 0;
    UINT flags = HeldKeyFlags();
    // Ctrl+Home and Ctrl+End only move; Ctrl with the other keys toggles the target.
    if (key == VK_HOME || key == VK_END)
        flags &= ~static_cast<UINT>(MK_CONTROL);
    // The keyboard focus is set separately because a Shift range would put it on the anchor. From
    // anchor 4, Shift with the right arrow reaches 5 and then 6 only if the focus moves to the
    // target; left at 4, the second press would give 5 again.
    ApplySelection(flags, targetItem, FALSE);
    RunDirectly(new CmdPhotowellModeItemKeyboardFocus(mode, 180, FALSE, targetItem));
    return 1;
}

void PhotowellModeSelectTool::DeleteSelection()
{
    PhotowellMode* mode = m_photowellMode;
    if (mode == nullptr)
        return;
    PhotowellModeItemList selected;
    mode->GetSelection().GetItems(selected);
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    CPtrArray albumItems;
    // Both lists hold the same album items: one has the type the delete command takes, the other
    // the type GetItemAfterRemoval takes. Cells without an album item are left out, and if none
    // remain nothing is deleted.
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (AlbumItem* albumItem = selected[i]->GetAlbumItem()) {
            items.Add(albumItem);
            albumItems.Add(albumItem);
        }
    if (items.GetSize() == 0)
        return;
    // Has to be asked before the deletion, while the neighbours of the selected cells are still in
    // place.
    PhotowellModeItem* next = mode->GetItemAfterRemoval(albumItems);
    // The next item is named by its album item: the deletion rebuilds the mode's cells.
    AlbumItem* nextAlbumItem = next != nullptr ? next->GetAlbumItem() : nullptr;
    // This reference keeps the album item valid across the deletion; the Release further down
    // balances it.
    if (nextAlbumItem != nullptr)
        nextAlbumItem->AddRef();
    Kernel::CPtr<CmdSession> session = new CmdSession(108);
    // With no item left to move to, the selection is emptied before its items are deleted.
    if (next == nullptr)
        RunDirectly(new CmdPhotowellModeSelectionSet(mode, 105, PhotowellModeItemList(), TRUE, FALSE));
    session->Add(new CmdItemDelete(108, TRUE, items), TRUE);
    RunDocumentCommand(session.GetPtr());
    if (nextAlbumItem != nullptr) {
        // The cell is looked up again by album item, since the earlier cell pointer may no longer
        // be valid. If the item is not found, nothing is selected here, but the reference is still
        // released.
        if (PhotowellModeItem* chosen = mode->GetItem(mode->FindAlbumItemIndex(nextAlbumItem))) {
            PhotowellModeItemList alone;
            alone.Add(chosen);
            Kernel::CPtr<CmdSession> select = new CmdSession(105);
            select->Add(new CmdPhotowellModeSelectionSet(mode, 105, alone, TRUE, FALSE), TRUE);
            select->Add(new CmdPhotowellModeItemSelectionFocus(mode, 106, FALSE, chosen), TRUE);
            select->Add(new CmdPhotowellModeItemKeyboardFocus(mode, 180, FALSE, chosen), TRUE);
            select->Add(new CmdPhotowellModeItemEnsureVisible(mode, 107, FALSE, chosen), TRUE);
            select->Do();
        }
        nextAlbumItem->Release();
    }
    StoreSelection();
}

BOOL PhotowellModeSelectTool::OnMouseWheel(UINT flags, short delta, const CPoint& point)
{
    if (m_photowellMode != nullptr)
        m_photowellMode->EndToolEdits();
    EndPan();
    const BOOL result = AlbumModeTool::OnMouseWheel(flags, delta, point);
    // Without a vertical scroll bar the delta is not counted, so it leaves no remainder for a
    // later turn.
    if (!ShowsScrollBar(SB_VERT) || m_photowellMode == nullptr)
        return result;
    // The same test as in WheelLines::Take, so the scroll direction and the remainder used belong
    // together.
    const BOOL down = delta < 1 ? TRUE : FALSE;
    const int lines = m_wheelLines.Take(delta);
    const UINT code = down ? SB_LINEDOWN : SB_LINEUP;
    auto* view = dynamic_cast<BaseView*>(GetView());
    BOOL indicator = FALSE;
    // The view is told about scrolling only when at least one line will move; the indicator flag
    // makes sure the call that ends it is made exactly then.
    if (lines > 0 && view != nullptr && m_photowellMode->CanScrollVertically(code)) {
        view->SetVertScrolling(TRUE);
        indicator = TRUE;
    }
    // Checked again before each line, so a turn worth three lines stops after one when the end is
    // reached.
    for (int i = 0; i < lines && m_photowellMode->CanScrollVertically(code); ++i)
        m_photowellMode->OnVScroll(code);
    // The cells have moved under a pointer that stood still, so the hit is tested again.
    if (m_tracker)
        m_tracker->Update(GetMessagePoint());
    UpdateWindow();
    if (indicator)
        view->SetVertScrolling(FALSE);
    return result;
}

void PhotowellModeSelectTool::OnHitChanged(PhotowellModeItem* oldItem, PhotowellModeItem* newItem, int oldKind,
                                           int newKind, int oldStar, int newStar, AlbumItemTag*, AlbumItemTag*, BOOL,
                                           BOOL)
{
    // Kind 2 alone shows the hover preview; a change to another kind hides it, even within the
    // same item.
    if (newKind == 2)
        m_hoverPreview->ShowForItem(GetView(), newItem);
    else
        m_hoverPreview->Hide();
    if (oldItem != newItem) {
        InvalidateItem(oldItem);
        InvalidateItem(newItem);
    }
    // The corner grip and the star preview are drawn over the cell: repaint where they come and go.
    auto hotPart = [&](int part, BOOL changedWithin) {
        if (newKind == part) {
            CRect area(0, 0, 0, 0), cell;
            // Entering the part, or a change within it, repaints the new cell. When the item
            // changed too, the old cell is joined in, so one rectangle covers both.
            if ((oldKind != part || changedWithin) && GetItemWindowRect(newItem, cell))
                area = cell;
            if (oldItem != newItem && GetItemWindowRect(oldItem, cell))
                area.UnionRect(&area, &cell);
            if (!area.IsRectEmpty()) {
                area.InflateRect(m_itemMargin, m_itemMargin);
                Invalidate(&area);
            }
        } else if (oldKind == part) {
            // The pointer has left the part, so only the cell that showed it needs repainting.
            InvalidateItem(oldItem);
        }
    };
    hotPart(3, FALSE);
    // Moving between stars keeps both item and kind, so the star index has to be compared to
    // repaint the preview.
    hotPart(8, oldStar != newStar && oldItem == newItem);
    UpdateCursor();
}

void PhotowellModeSelectTool::UpdateCursor()
{
    HCURSOR cursor = nullptr;
    // Without a tracker this is 0, so kind 8 below implies that m_tracker is set.
    const int kind = HitTest();
    PhotowellModeItem* item = GetHitItem();
    // The order is the priority: a running pan overrides the parts, and a running resize keeps its
    // cursor even when the pointer leaves the corner. The write-lock cursor comes after the
    // editing and rating cursors.
    if (m_pan.IsActive()) {
        cursor = m_pan.GetCursor(GetMessagePoint());
    } else if (m_trackKind == TrackResize || (!IsTracking() && kind == 3)) {
        cursor = m_resizeCursor;
    } else if (!IsTracking() && (kind == 4 || kind == 5) && CanEditItemDate(item, FALSE)) {
        cursor = m_editCursor;
    } else if (!IsTracking() && kind == 8 && item != nullptr && m_tracker->GetStarIndex() >= 0) {
        cursor = m_ratingCursor;
    } else if (item != nullptr && item->GetAlbumItem() != nullptr &&
               (item->GetAlbumItem()->GetLockFlags() & AlbumItem::WriteLock) != 0) {
        cursor = m_busyCursor;
    } else {
        cursor = m_currentCursor == m_busyCursor || m_currentCursor == nullptr ? m_arrowCursor : m_currentCursor;
    }
    m_currentCursor = cursor;
    if (cursor != nullptr && GetWindow() != nullptr)
        ::SetCursor(cursor);
}

void PhotowellModeSelectTool::Reset()
{
    // Remembered because the member is cleared before the base call, yet the clean-up below
    // depends on which track was running.
    const int trackKind = m_trackKind;
    // A band gives back the selection it found, before the base ends the track.
    PhotowellModeItemArray restore;
    restore.Copy(m_bandStartSelection);
    m_trackKind = TrackNone;
    AlbumModeTool::Reset();
    m_hoverPreview->Hide();
    EndPan();
    if (trackKind == TrackResize) {
        m_resizeStartRect.SetRectEmpty();
        m_resizeRect.SetRectEmpty();
        m_resizeStartSize = CSize(0, 0);
        m_minItemSize = CSize(0, 0);
    } else if (trackKind == TrackBand) {
        m_timerWindow.reset();
        if (m_photowellMode != nullptr) {
            // Put back directly on the selection, without a command, and the whole window is
            // repainted because cells anywhere may change their look.
            m_photowellMode->GetSelection().SetItems(restore);
            Invalidate(nullptr);
        }
        m_bandRect.SetRectEmpty();
        m_bandItems.clear();
        m_bandStartSelection.RemoveAll();
    }
    m_resizeItemIndex = -1;
    m_deferredSelection = FALSE;
    // Moves during the track did not update the hit, so it is brought up to date for where the
    // pointer is now.
    if (m_tracker && GetWindow() != nullptr)
        m_tracker->Update(GetMessagePoint());
}

void PhotowellModeSelectTool::ForgetItems(const CPtrArray& items)
{
    if (m_tracker)
        m_tracker->ForgetItems(items);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        // An editor must not stay open on a cell that is about to go, so both are hidden when it
        // is the edited one.
        if (items[i] == m_editedItem) {
            HideDateEditor();
            HideTimeEditor();
        }
        // Erasing gives back the next position, so the loop steps forward only when it keeps an
        // entry.
        for (auto it = m_bandItems.begin(); it != m_bandItems.end();)
            it = it->m_item == items[i] ? m_bandItems.erase(it) : it + 1;
        for (auto it = m_dragItems.begin(); it != m_dragItems.end();)
            it = (*it)->GetItem() == items[i] ? m_dragItems.erase(it) : it + 1;
        // Runs backwards so that removing an entry does not shift one that is still to be looked
        // at.
        for (INT_PTR j = m_bandStartSelection.GetSize() - 1; j >= 0; --j)
            if (m_bandStartSelection[j] == items[i])
                m_bandStartSelection.RemoveAt(j);
    }
}

void PhotowellModeSelectTool::ForgetAllItems()
{
    // The tracker is emptied but kept, so hit testing can go on once the mode has new cells.
    if (m_tracker)
        m_tracker->ForgetAllItems();
    HideDateEditor();
    HideTimeEditor();
    m_bandItems.clear();
    m_bandStartSelection.RemoveAll();
    m_dragItems.clear();
}
