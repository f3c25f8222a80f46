/*
 * Answers which album items a photowell mode has selected, shown and current, either straight from
 * the mode or from lists kept while a Frozen object lives. The selection is read as soon as the
 * Frozen object is made, the shown items only when GetDisplayedItems first asks for them. When it
 * ends both lists are dropped, and the next question reads the mode again. A null mode gives empty
 * lists and no current item.
 */
#include "src/commandtargets/PhotowellScopeSource.h"

#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

#include <algorithm>

void PhotowellScopeSource::ReadSelectedItems(CPtrArray& items) const
{
    items.RemoveAll();
    if (m_mode == nullptr)
        return;
    PhotowellModeItemArray selected;
    m_mode->GetSelection().GetItems(selected);
    // Items take part in the order the user sees them, not the order they were picked in. A
    // selection made by Select All or a drag is in that order already, and the flags ask for it
    // often, so it is only sorted when it is not.
    PhotowellModeItem** first = selected.GetData();
    PhotowellModeItem** last = first + selected.GetSize();
    const auto byIndex = [this](const PhotowellModeItem* a, const PhotowellModeItem* b) {
        return m_mode->GetItemIndex(a) < m_mode->GetItemIndex(b);
    };
    const auto byKeptIndex = [](const PhotowellModeItem* a, const PhotowellModeItem* b) {
        return a->GetIndex() < b->GetIndex();
    };
    // The check compares the index each item carries, while the sort asks the mode for it. The
    // sort is stable, so items with equal indexes keep the order they were picked in.
    if (!std::is_sorted(first, last, byKeptIndex))
        std::stable_sort(first, last, byIndex);
    items.SetSize(selected.GetSize());
    INT_PTR kept = 0;
    for (PhotowellModeItem** item = first; item != last; ++item)
        if (*item != nullptr)
            items[kept++] = (*item)->GetAlbumItem();
    items.SetSize(kept);
}

void PhotowellScopeSource::ReadDisplayedItems(CPtrArray& items) const
{
    items.RemoveAll();
    if (m_mode == nullptr)
        return;
    const int count = m_mode->GetItemCount();
    // Room is made for every slot and cut back at the end: with 5 slots, one of them null, kept
    // ends at 4 and the list has 4 entries. Only null mode items are dropped; an item whose album
    // item is null still adds a null entry.
    items.SetSize(count);
    PhotowellModeItem* const* shown = m_mode->GetItemData();
    void** out = items.GetData();
    INT_PTR kept = 0;
    for (int i = 0; i < count; ++i)
        if (shown[i] != nullptr)
            out[kept++] = shown[i]->GetAlbumItem();
    items.SetSize(kept);
}

void PhotowellScopeSource::GetSelectedItems(CPtrArray& items) const
{
    if (m_frozen)
        items.Copy(m_frozenSelected);
    else
        ReadSelectedItems(items);
}

void PhotowellScopeSource::GetDisplayedItems(CPtrArray& items) const
{
    if (!m_frozen) {
        ReadDisplayedItems(items);
        return;
    }
    // Read on the first question only: most hints ask nothing of the album's items.
    if (!m_displayedRead) {
        // The list and its flag are mutable because this first read happens inside a const method.
        ReadDisplayedItems(m_frozenDisplayed);
        m_displayedRead = true;
    }
    items.Copy(m_frozenDisplayed);
}

// The frozen state is a plain flag, not a count, so two of these must not overlap on one source:
// the first to end would unfreeze it for the other. The source must outlive this object.
PhotowellScopeSource::Frozen::Frozen(PhotowellScopeSource& source) : m_source(source)
{
    source.ReadSelectedItems(source.m_frozenSelected);
    source.m_displayedRead = false;
    source.m_frozen = true;
}

PhotowellScopeSource::Frozen::~Frozen()
{
    m_source.m_frozen = false;
    m_source.m_displayedRead = false;
    m_source.m_frozenSelected.RemoveAll();
    m_source.m_frozenDisplayed.RemoveAll();
}

BOOL PhotowellScopeSource::AnyDisplayedItem(const std::function<BOOL(const AlbumItem&)>& test) const
{
    // The kept list is used only if it has been read already. Otherwise the mode is walked
    // directly and the walk stops at the first hit, without filling the list. Both ways skip null
    // album items.
    if (m_frozen && m_displayedRead) {
        for (INT_PTR i = 0; i < m_frozenDisplayed.GetSize(); ++i)
            if (m_frozenDisplayed[i] != nullptr && test(*static_cast<const AlbumItem*>(m_frozenDisplayed[i])))
                return TRUE;
        return FALSE;
    }
    if (m_mode == nullptr)
        return FALSE;
    PhotowellModeItem* const* shown = m_mode->GetItemData();
    for (int i = 0; i < m_mode->GetItemCount(); ++i)
        if (shown[i] != nullptr && shown[i]->GetAlbumItem() != nullptr && test(*shown[i]->GetAlbumItem()))
            return TRUE;
    return FALSE;
}

AlbumItem* PhotowellScopeSource::GetCurrentItem() const
{
    const PhotowellModeItem* item = m_mode != nullptr ? m_mode->GetCurrentItem() : nullptr;
    return item != nullptr ? item->GetAlbumItem() : nullptr;
}
