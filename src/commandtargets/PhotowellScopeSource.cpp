#include "src/commandtargets/PhotowellScopeSource.h"

#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

#include <algorithm>

void PhotowellScopeSource::GetSelectedItems(CPtrArray& items) const
{
    items.RemoveAll();
    if (m_mode == nullptr)
        return;
    PhotowellModeItemArray selected;
    m_mode->GetSelection().GetItems(selected);
    // Items take part in the order the user sees them, not the order they were picked in.
    // A selection made by Select All or a drag is in that order already, and the flags ask for it
    // often, so it is only sorted when it is not.
    PhotowellModeItem** first = selected.GetData();
    PhotowellModeItem** last = first + selected.GetSize();
    const auto byIndex = [this](const PhotowellModeItem* a, const PhotowellModeItem* b) {
        return m_mode->GetItemIndex(a) < m_mode->GetItemIndex(b);
    };
    if (!std::is_sorted(first, last, byIndex))
        std::stable_sort(first, last, byIndex);
    items.SetSize(0, selected.GetSize());
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (selected[i] != nullptr)
            items.Add(selected[i]->GetAlbumItem());
}

void PhotowellScopeSource::GetDisplayedItems(CPtrArray& items) const
{
    items.RemoveAll();
    if (m_mode == nullptr)
        return;
    const int count = m_mode->GetItemCount();
    items.SetSize(0, count);
    for (int i = 0; i < count; ++i)
        if (const PhotowellModeItem* item = m_mode->GetItem(i))
            items.Add(item->GetAlbumItem());
}

AlbumItem* PhotowellScopeSource::GetCurrentItem() const
{
    const PhotowellModeItem* item = m_mode != nullptr ? m_mode->GetCurrentItem() : nullptr;
    return item != nullptr ? item->GetAlbumItem() : nullptr;
}
