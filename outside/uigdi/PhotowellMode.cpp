/*
 * Works out which cell lies where in a scrolling grid, and keeps the items and the selection that
 * refers to them by index. The layout mixes two measures: cell sizes are in framework units, while
 * client size, margin and scroll position are in pixels. Its answers rest on the count, client
 * size and scroll position of the last Update, so Update has to follow a change to the items or
 * their size.
 */
#include "outside/uigdi/PhotowellMode.h"

#include <algorithm>

namespace UiGdi {

void AlbumLayout::Update(int count, const CSize& client, int scrollTop)
{
    m_count = std::max(0, count);
    m_client = client;
    m_scrollTop = std::max(0, scrollTop);
    const int cellWidth = std::max(1, static_cast<int>(m_itemDim.cx / m_unitsPerPixel));
    // At 1000 units per pixel a cell 100000 units wide takes 100 pixels, so a 450-pixel client has
    // (450 - 8) / 100 = 4 columns. A client narrower than one cell still gets one, which keeps the
    // divisions by m_columns valid.
    m_columns = std::max(1, (static_cast<int>(client.cx) - 2 * m_margin) / cellWidth);
}

int AlbumLayout::GetRowPitch() const
{
    return std::max(1, static_cast<int>(m_itemDim.cy / m_unitsPerPixel));
}

CRect AlbumLayout::GetItemRect(int index) const
{
    if (index < 0 || index >= m_count)
        return CRect();
    const int left = m_margin * m_unitsPerPixel + (index % m_columns) * static_cast<int>(m_itemDim.cx);
    // Rows step by the whole-pixel pitch turned back into units, the same pitch that scrolling and
    // hit testing divide by.
    const int top = m_margin * m_unitsPerPixel + (index / m_columns) * GetRowPitch() * m_unitsPerPixel;
    return CRect(left, top, left + m_itemDim.cx, top + m_itemDim.cy);
}

int AlbumLayout::GetContentHeight() const
{
    const int rows = (m_count + m_columns - 1) / m_columns;
    return rows == 0 ? 0 : 2 * m_margin + rows * GetRowPitch();
}

BOOL AlbumLayout::GetVisibleRange(int& first, int& last) const
{
    first = 0;
    last = -1;
    if (m_count == 0 || m_client.cy <= 0)
        return FALSE;
    const int pitch = GetRowPitch();
    const int firstRow = std::max(0, (m_scrollTop - m_margin) / pitch);
    // The last pixel row shown is scrollTop + height - 1. With pitch 100, margin 4, scrollTop 150
    // and height 200, rows 146 / 100 = 1 to 345 / 100 = 3 show.
    const int lastRow = std::max(0, (m_scrollTop + static_cast<int>(m_client.cy) - 1 - m_margin) / pitch);
    first = firstRow * m_columns;
    last = std::min(m_count - 1, (lastRow + 1) * m_columns - 1);
    if (first > last) {
        first = 0;
        last = -1;
        return FALSE;
    }
    return TRUE;
}

int AlbumLayout::ItemAtPixel(const CPoint& content) const
{
    const int x = content.x - m_margin, y = content.y - m_margin;
    const int cellWidth = std::max(1, static_cast<int>(m_itemDim.cx / m_unitsPerPixel));
    // Negative offsets are refused before dividing, because -1 / 100 is 0 and would hit the first
    // cell.
    if (x < 0 || y < 0 || x / cellWidth >= m_columns)
        return -1;
    const int index = (y / GetRowPitch()) * m_columns + x / cellWidth;
    return index < m_count ? index : -1;
}

PhotowellMode::PhotowellMode(AlbumWnd* wnd, AlbumLayout* layout) : m_wnd(wnd), m_layout(layout) {}

PhotowellMode::~PhotowellMode()
{
    RemoveAll();
}

PhotowellItem* PhotowellMode::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index].GetPtr() : nullptr;
}

int PhotowellMode::FindItem(const AlbumItem* item) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i].GetPtr() == item)
            return i;
    return -1;
}

void PhotowellMode::InsertItem(int index, PhotowellItem* item)
{
    if (!item)
        return;
    index = index < 0 || index > GetItemCount() ? GetItemCount() : index;
    // Indices shift before the insertion: inserting at 2 turns a selection of 1, 2, 5 into 1, 3,
    // 6, so the same items stay selected.
    ShiftIndices(index, 1);
    item->SetWnd(m_wnd);
    item->SetDim(m_layout->GetItemDim());
    m_items.insert(m_items.begin() + index, Kernel::CPtr<PhotowellItem>(item));
}

void PhotowellMode::RemoveItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    ShiftIndices(index, -1);
    m_items[index]->SetWnd(nullptr);
    m_items.erase(m_items.begin() + index);
}

void PhotowellMode::RemoveAll()
{
    for (auto& item : m_items)
        item->SetWnd(nullptr);
    m_items.clear();
    m_selection.clear();
    m_current = -1;
}

void PhotowellMode::ShiftIndices(int from, int delta)
{
    if (delta < 0)
        m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), from), m_selection.end());
    for (int& index : m_selection)
        if (index >= from)
            index += delta;
    // The selection is already renumbered here, so its last index can be taken as it stands.
    // Removing 2 from the selection 5, 2, 1 leaves 4, 1 and makes 1 current.
    if (delta < 0 && m_current == from)
        m_current = m_selection.empty() ? -1 : m_selection.back();
    else if (m_current >= from)
        m_current += delta;
}

void PhotowellMode::SetItemDim(const CSize& units)
{
    m_layout->SetItemDim(units);
    for (auto& item : m_items)
        item->SetDim(units);
}

BOOL PhotowellMode::IsSelected(int index) const
{
    return std::find(m_selection.begin(), m_selection.end(), index) != m_selection.end();
}

void PhotowellMode::Select(int index, BOOL add)
{
    // An index out of range leaves the old selection alone, even when add is FALSE.
    if (index < 0 || index >= GetItemCount())
        return;
    if (!add)
        m_selection.clear();
    if (!IsSelected(index))
        m_selection.push_back(index);
    m_current = index;
}

void PhotowellMode::Deselect(int index)
{
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), index), m_selection.end());
    // The last of the cells still selected becomes current.
    if (m_current == index && !m_selection.empty())
        m_current = m_selection.back();
}

void PhotowellMode::ClearSelection()
{
    // The current item stays, so the focus keeps its place without a selection.
    m_selection.clear();
}

} // namespace UiGdi
