// PhotowellMode: the focus items, the current item and the view state that the user's settings
// carry from one photowell to the next.
#include "src/views/photowell/PhotowellMode.h"

#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/timeline/TimelineDateEntry.h"

#include <algorithm>
#include <vector>

namespace {

// Null while there is no album document, so the callers here test the result before they read or
// store anything.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

int DateType()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemDateKind() : 0;
}

} // namespace

// Cells with equal indices keep their order. A cell that is not shown has a negative index, as
// OnItemsRefiltered tests, and so comes before the shown ones: indices 7, -1, 2 end as -1, 2, 7.
void PhotowellMode::SortItemsByIndex(PhotowellModeItemArray& items) const
{
    // In a grid the layout order is the order of the shown indices.
    std::stable_sort(items.GetData(), items.GetData() + items.GetSize(),
                     [this](const PhotowellModeItem* a, const PhotowellModeItem* b) {
                         return GetItemIndex(a) < GetItemIndex(b);
                     });
}

// Stores the ids of the selected items in layout order, not in the order they were selected;
// GetStoredSelection reads them back. An empty selection stores an empty list.
void PhotowellMode::StoreItemOrder()
{
    CurrentUser* user = User();
    if (user == nullptr)
        return;
    PhotowellModeItemArray selected;
    m_selection.GetItems(selected);
    SortItemsByIndex(selected);
    CArray<GUID, const GUID&> guids;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        guids.Add(selected[i]->GetAlbumItem()->GetID());
    user->StoreItemOrder(guids);
}

// Only the selected cell with the lowest index is tried. With cells 3 and 50 selected and 40 to 60
// visible, 3 is out of range and the result is cell 40, the first visible one. Null without a
// layout or when the visible range is empty.
PhotowellModeItem* PhotowellMode::GetCurrentItem()
{
    if (m_layout == nullptr)
        return nullptr;
    int first = 0, last = -1;
    m_layout->GetVisibleRange(first, last);
    PhotowellModeItemArray selected;
    m_selection.GetItems(selected);
    SortItemsByIndex(selected);
    if (!selected.IsEmpty()) {
        const int index = GetItemIndex(selected[0]);
        if (index >= first && index <= last)
            return selected[0];
    }
    return last >= first ? GetItem(first) : nullptr;
}

PhotowellModeItem* PhotowellMode::FindFirstItemOf(const TimelineDateEntry* entry)
{
    if (entry == nullptr)
        return nullptr;
    COleDateTime start, end;
    entry->GetPeriod(start, end);
    for (int i = 0; i < GetItemCount(); ++i) {
        PhotowellModeItem* item = GetItem(i);
        const COleDateTime date = item->GetAlbumItem()->GetStatus()->GetLocalDate(DateType());
        // The period is half open: an item dated exactly at its end is left to the next period, so
        // no item falls in two adjoining ones. Cells are walked in index order, so the match with
        // the lowest index wins.
        if (date >= start && date < end)
            return item;
    }
    return nullptr;
}

void PhotowellMode::Detach()
{
    SaveViewState();
}

// With nothing selected, the first visible cell dated within the day that starts at the stored
// month mode date is preferred to the top one, so that the stored date stays on that day. If cells
// 20 to 30 are visible and 24 is the first of that day, 24 is stored. A selection, or no such
// cell, leaves the choice to GetCurrentItem.
void PhotowellMode::SaveViewState()
{
    CurrentUser* user = User();
    PhotowellModeItem* item = nullptr;
    if (user != nullptr && m_layout != nullptr && m_selection.GetCount() == 0) {
        int first = 0, last = -1;
        m_layout->GetVisibleRange(first, last);
        const COleDateTime day = user->GetMonthModeDate();
        const COleDateTime next = day + COleDateTimeSpan(1, 0, 0, 0);
        for (int i = first; i <= last && item == nullptr; ++i) {
            const COleDateTime date = GetItem(i)->GetAlbumItem()->GetStatus()->GetLocalDate(DateType());
            if (date >= day && date < next)
                item = GetItem(i);
        }
    }
    if (item == nullptr)
        item = GetCurrentItem();
    StoreCurrentItem(item);
}

// Without an item the id becomes GUID_NULL and the offset (0, 0), while the date already stored is
// written back unchanged. RestoreViewState takes GUID_NULL as no position to restore.
void PhotowellMode::StoreCurrentItem(PhotowellModeItem* item)
{
    CurrentUser* user = User();
    if (user == nullptr)
        return;
    COleDateTime date = user->GetMonthModeDate();
    GUID guid = GUID_NULL;
    CPoint position(0, 0);
    CRect cell;
    if (item != nullptr) {
        date = item->GetAlbumItem()->GetStatus()->GetLocalDate(DateType());
        guid = item->GetAlbumItem()->GetID();
        if (GetClientItemRect(item, cell))
            position = cell.TopLeft();
    }
    user->SetTopLeftItem(guid, CSize(position.x, position.y));
    user->SetMonthModeDate(date);
}

// The reverse of StoreItemOrder. Stored items without a cell in this mode drop out, so the result
// can be shorter than the stored list, or empty.
void PhotowellMode::GetStoredSelection(PhotowellModeItemArray& selected)
{
    selected.RemoveAll();
    CurrentUser* user = User();
    if (user == nullptr || g_pAlbumDoc == nullptr)
        return;
    CArray<GUID, const GUID&> order;
    user->GetItemOrder(order);
    CArray<GUID> guids;
    guids.Append(order);
    CPtrArray albumItems;
    g_pAlbumDoc->FindItemsByGuid(guids, albumItems);
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i)
        if (PhotowellModeItem* item = GetItem(FindAlbumItemIndex(static_cast<AlbumItem*>(albumItems[i]))))
            selected.Add(item);
}

void PhotowellMode::OnModeSelected()
{
    RestoreViewState();
}

void PhotowellMode::RestoreViewState()
{
    CurrentUser* user = User();
    if (user == nullptr || g_pAlbumDoc == nullptr)
        return;
    // The flag spans the whole restore, the tag search included; the early return above leaves it
    // untouched.
    m_restoring = TRUE;
    Kernel::CPtr<CmdSession> session = new CmdSession(419);
    // Level of detail and sort order go in ahead of the scroll position, since both decide where a
    // cell lies.
    session->Add(new CmdPhotowellModeLoD(this, 419, FALSE, user->GetPhotowellModeLoD()), TRUE);
    session->Add(new CmdPhotowellModeSetSort(this, 368, FALSE, user->GetPhotowellSort()), TRUE);
    PhotowellModeItem* current = nullptr;
    // Nothing stored names no item: a large album is not walked to find none.
    const GUID topLeft = user->GetTopLeftItem();
    if (AlbumItem* stored = topLeft != GUID_NULL ? g_pAlbumDoc->FindItemByGuid(topLeft) : nullptr)
        current = GetItem(FindAlbumItemIndex(stored));
    if (current != nullptr) {
        const CPoint position(user->GetTopLeftOffset().cx, user->GetTopLeftOffset().cy);
        session->Add(new CmdPhotowellModeItemEnsureTopLeft(this, 427, FALSE, current, &position), TRUE);
    }
    PhotowellModeItemArray selected;
    GetStoredSelection(selected);
    session->Add(new CmdPhotowellModeSelectionSet(this, 105, selected, TRUE, FALSE), TRUE);
    session->Do();
    // Toggled only when the stored and the present state differ; an unconditional toggle would
    // turn a matching state round.
    if (user->GetPhotowellModeMaximised() != m_maximised)
        ToggleMaximised(current);
    RestoreTagSearch();
    m_restoring = FALSE;
}

void PhotowellMode::OnItemsRefiltered(const PhotowellModeItemArray& shown, const PhotowellModeItemArray&)
{
    RecalcLayout();
    for (INT_PTR i = 0; i < shown.GetSize(); ++i)
        shown[i]->Relayout();
    if (m_liveTagSearch)
        SnapshotShownSet();
    Rehover();
    if (m_selectionFocus != nullptr && GetItemIndex(m_selectionFocus) < 0)
        RunDirectly(new CmdPhotowellModeItemSelectionFocus(this, 106, FALSE, nullptr));
    else if (m_selectionFocus == nullptr && !m_shownItems.IsEmpty())
        RunDirectly(new CmdPhotowellModeItemSelectionFocus(this, 106, FALSE, m_shownItems[0]));
    if (m_keyboardFocus != nullptr && GetItemIndex(m_keyboardFocus) < 0)
        RunDirectly(new CmdPhotowellModeItemKeyboardFocus(this, 180, FALSE, nullptr));
    // Taken before the selection is cut down, so that losing the last selected cell still counts
    // as a change to store.
    const BOOL hadSelection = m_selection.GetCount() > 0;
    PhotowellModeItemArray kept;
    for (int i = 0; i < m_selection.GetCount(); ++i)
        if (GetItemIndex(m_selection.GetAt(i)) >= 0)
            kept.Add(m_selection.GetAt(i));
    Kernel::CPtr<CmdSession> session = new CmdSession(105);
    session->Add(new CmdPhotowellModeSelectionSet(this, 105, kept, TRUE, FALSE), TRUE);
    session->Do();
    // With no selection before or after, nothing is stored: StoreItemOrder would replace the
    // user's stored order with an empty list.
    if (hadSelection || m_selection.GetCount() > 0)
        StoreItemOrder();
}

// Must run while the cells to be removed still have their indices. Removing 3, 4 and 7 gives cell
// 8, or cell 2 when 7 is the last; cells 5 and 6 are not considered although they stay.
PhotowellModeItem* PhotowellMode::GetItemAfterRemoval(const CPtrArray& albumItems)
{
    if (albumItems.IsEmpty())
        return nullptr;
    CArray<int> indices;
    FindAlbumItemIndices(albumItems, indices);
    if (indices.IsEmpty())
        return nullptr;
    const int lastIndex = *std::max_element(indices.GetData(), indices.GetData() + indices.GetSize());
    const int firstIndex = *std::min_element(indices.GetData(), indices.GetData() + indices.GetSize());
    if (PhotowellModeItem* after = GetItem(lastIndex + 1))
        return after;
    return GetItem(firstIndex - 1);
}

// Items with a cell come first, in layout order; the rest follow in the order they were given, so
// none is lost. With A, B, C laid out, the list X, C, A becomes A, C, X.
void PhotowellMode::SortAlbumItemsByLayout(CPtrArray& albumItems)
{
    PhotowellModeItemArray found;
    CPtrArray rest;
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i) {
        if (PhotowellModeItem* item = GetItem(FindAlbumItemIndex(static_cast<AlbumItem*>(albumItems[i]))))
            found.Add(item);
        else
            rest.Add(albumItems[i]);
    }
    SortItemsByIndex(found);
    albumItems.RemoveAll();
    for (INT_PTR i = 0; i < found.GetSize(); ++i)
        albumItems.Add(found[i]->GetAlbumItem());
    albumItems.Append(rest);
}
