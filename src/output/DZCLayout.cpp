/*
 * Packs photo aspects into rows inside a space 1 high and as wide as the layout rectangle's
 * aspect, then inverts each place into a viewport. LayoutRows spreads the photos over the rows,
 * fits the rows to the width, centres the block and collects the rectangles. Photos keep their
 * input order throughout, so the index for GetItemRect is that of the photo.
 */
#include "src/output/DZCLayout.h"

#include "outside/kernel/PixelMath.h"
#include "src/items/AlbumItem.h"

#include <algorithm>
#include <cmath>

void DZCLayoutRow::AddItem(double width, double height)
{
    // The cursor ends one gap past the last item while m_total counts widths alone; FitWidth gets
    // the space taken by gaps from the two.
    m_rects.emplace_back(m_cursor, 0.0, m_cursor + width, height);
    m_cursor += width + m_gap;
    m_total += width;
}

// Needs a row with items, as it divides by m_total. With a gap of 0.1 and widths 1 and 2 the
// cursor is 3.2, so fitting to 1.6 gives the scale (1.6 - 0.1) / 3 = 0.5. The rectangles are
// rebuilt from 0, which drops any earlier shift.
double DZCLayoutRow::FitWidth(double width)
{
    // The width left for the items once the gaps between them are taken, over their total now.
    const double scale = (width - (m_cursor - m_gap - m_total)) / m_total;
    m_height *= scale;
    std::vector<O2DDblRect> old;
    old.swap(m_rects);
    m_cursor = 0.0;
    m_total = 0.0;
    for (const O2DDblRect& rect : old)
        AddItem(rect.Width() * scale, m_height);
    return m_height;
}

void DZCLayoutRow::PlaceAt(double& offset)
{
    for (O2DDblRect& rect : m_rects) {
        rect.top += offset;
        rect.bottom = rect.top + m_height;
    }
    offset += m_height + m_gap;
}

void DZCLayoutRow::ShiftX(double x)
{
    for (O2DDblRect& rect : m_rects) {
        rect.left += x;
        rect.right += x;
        rect.bottom = rect.top + m_height;
    }
}

void DZCLayoutRow::AppendRects(std::vector<O2DDblRect>& rects) const
{
    rects.insert(rects.end(), m_rects.begin(), m_rects.end());
}

BOOL DZCLayout::Layout(const CRect& layoutRect, const CPtrArray& photos, int mode)
{
    std::vector<CSize> sizes;
    for (INT_PTR i = 0; i < photos.GetSize(); ++i)
        sizes.push_back(static_cast<const AlbumItem*>(photos[i])->GetDisplaySize());
    return Layout(layoutRect, sizes, mode);
}

BOOL DZCLayout::Layout(const CRect& layoutRect, const std::vector<CSize>& sizes, int mode)
{
    m_items.clear();
    if (sizes.empty())
        return TRUE;
    if (mode != Rows || layoutRect.Width() <= 0 || layoutRect.Height() <= 0)
        return FALSE;
    LayoutRows(layoutRect, sizes);
    return TRUE;
}

void DZCLayout::LayoutRows(const CRect& layoutRect, const std::vector<CSize>& sizes)
{
    // A photo without a height counts as square rather than as an endless strip.
    std::vector<double> aspects;
    double total = 0.0;
    for (const CSize& size : sizes) {
        aspects.push_back(size.cx > 0 && size.cy > 0 ? double(size.cx) / size.cy : 1.0);
        total += aspects.back();
    }
    const double n = double(aspects.size());
    const double ratio = double(layoutRect.Width()) / layoutRect.Height();
    // Rows of height 1 / k hold a total aspect of about k * k * ratio, hence the root: 12 square
    // photos in a 4:3 rectangle give 3 rows.
    const int rowCount = std::max(1, RoundToInt(std::sqrt(total / ratio)));
    const double gap = 0.0525 / std::sqrt(n / ratio);
    std::vector<DZCLayoutRow> rows(static_cast<std::size_t>(rowCount), DZCLayoutRow(gap));
    if (rowCount >= 2) {
        const double mean = total / rowCount;
        double before = 0.0;
        for (double aspect : aspects) {
            // A photo goes to the row in which its middle falls: with a mean of 4, the fifth
            // square photo has its middle at 4.5 and lands in row 1. Middles only grow, which
            // keeps the order.
            const int row = std::clamp(int((aspect / 2 + before) / mean), 0, rowCount - 1);
            rows[std::size_t(row)].AddItem(aspect, 1.0);
            before += aspect;
        }
        // A wide photo can leave a row empty, and FitWidth would divide by 0 there: aspects 10, 1,
        // 1 in three rows have middles 5, 10.5 and 11.5, so row 0 gets nothing.
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const DZCLayoutRow& row) { return row.IsEmpty(); }),
                   rows.end());
    } else {
        for (double aspect : aspects)
            rows[0].AddItem(aspect, 1.0);
    }
    double block = double(rows.size() - 1) * gap;
    for (DZCLayoutRow& row : rows)
        block += row.FitWidth(ratio);
    double offset = 0.0;
    if (block < 1.0) {
        offset = (1.0 - block) / 2;
    } else {
        // Too tall: the block is narrowed to the height and centred across.
        const double narrowed = ratio / block;
        for (DZCLayoutRow& row : rows) {
            row.FitWidth(narrowed);
            row.ShiftX((ratio - narrowed) / 2);
        }
    }
    std::vector<O2DDblRect> places;
    for (DZCLayoutRow& row : rows) {
        row.PlaceAt(offset);
        row.AppendRects(places);
    }
    for (const O2DDblRect& place : places) {
        const double width = place.Width();
        // The photo's width becomes the unit: a place at left 0.5, top 0.25 and width 0.5 in a
        // space 2 wide gives x -1, y -0.5 and a viewport width of 4.
        const double x = -place.left / width, y = -place.top / width;
        m_items.emplace_back(O2DDblRect(x, y, x + ratio / width, y + place.Height()));
    }
}

BOOL DZCLayout::GetItemRect(int index, O2DDblRect& rect) const
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    rect = m_items[std::size_t(index)].GetRect();
    return TRUE;
}
