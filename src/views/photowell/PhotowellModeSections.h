#pragma once
// SectionGrid: the geometry the sectioned photowell modes (the Date and the Folder view) share:
// sections stacked one below the other, each a banner, a gap and a grid of its own cells that
// uses the photowell grid's columns, found by a bisection on their vertical extent and hit by
// their banners. A Section is any class with GetRect, SetRect, GetCount and GetFirstIndex whose
// items hold the index range first index to first index + count - 1 of the shown items.
#include "platform/core/Geometry.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeLayout.h"

#include <algorithm>

template <class Section>
class SectionGrid {
public:
    SectionGrid(PhotowellModeLayout& layout, int bannerHeight, int sectionGap)
        : m_layout(layout), m_bannerHeight(bannerHeight), m_sectionGap(sectionGap)
    {
    }

    // Gives every section its rectangle in mode space; the union of them grown by the margins,
    // empty when there are none.
    CRect Stack(Section* const* sections, int count) const
    {
        CRect extent(0, 0, 0, 0);
        const CSize cell = m_layout.GetCellSize(), gap = m_layout.GetGap();
        const CRect& margins = m_layout.GetMargins();
        const int width = m_layout.GetSize().cx;
        const int step = cell.cx + gap.cx;
        const int columns = step > 0 ? std::max(0, (width - margins.left - margins.right + gap.cx) / step) : 0;
        CRect current(margins.left, margins.top, width - margins.right, margins.top);
        if (columns == 0)
            current.right = current.left + cell.cx;
        for (int i = 0; i < count; ++i) {
            const int n = sections[i]->GetCount();
            const int rows = columns == 0 ? n : (n + columns - 1) / columns;
            current.bottom = current.top + m_bannerHeight + m_sectionGap + rows * cell.cy + (rows - 1) * gap.cy;
            extent = extent.IsRectEmpty() ? current : Union(extent, current);
            sections[i]->SetRect(current);
            current.top += current.Height() + m_sectionGap;
        }
        if (!extent.IsRectEmpty())
            extent.InflateRect(margins.left, margins.top, margins.right, margins.bottom);
        return extent;
    }

    // The cell of the shown item at index, which the section holds, in mode space.
    BOOL PlaceItem(const Section* section, int index, CRect& out) const
    {
        if (section == nullptr)
            return FALSE;
        const CRect& margins = m_layout.GetMargins();
        CRect area = section->GetRect();
        area.top += m_bannerHeight + m_sectionGap;
        area.InflateRect(margins.left, margins.top, margins.right, margins.bottom);
        if (!m_layout.PlaceItem(area, index - section->GetFirstIndex(), out))
            return FALSE;
        out.OffsetRect(0, m_bannerHeight + m_sectionGap + section->GetRect().top - margins.top);
        return TRUE;
    }

    // The sections that meet the window, found by bisection and widened to their neighbours;
    // (0, -1) when none does.
    void VisibleSectionRange(Section* const* sections, int count, int& first, int& last) const
    {
        first = 0;
        last = -1;
        const CRect visible = VisibleModeRect();
        // A section before the key ends above its top; one after it starts below its bottom.
        int low = 0, high = count - 1, found = -1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const CRect& rect = sections[middle]->GetRect();
            if (rect.bottom - 1 < visible.top)
                low = middle + 1;
            else if (visible.bottom < rect.top + 1)
                high = middle - 1;
            else {
                found = middle;
                break;
            }
        }
        if (found < 0)
            return;
        first = last = found;
        CRect overlap;
        while (first > 0 && overlap.IntersectRect(&sections[first - 1]->GetRect(), &visible))
            --first;
        while (last + 1 < count && overlap.IntersectRect(&sections[last + 1]->GetRect(), &visible))
            ++last;
    }

    // The shown items whose cells the window shows, across the visible sections.
    int VisibleItemRange(Section* const* sections, int count, int& first, int& last) const
    {
        first = 0;
        last = -1;
        int a = 0, b = -1;
        VisibleSectionRange(sections, count, a, b);
        if (b < a)
            return 0;
        int sectionLast = -1;
        SectionItemRange(sections[a], first, sectionLast);
        if (a == b) {
            last = sectionLast;
        } else {
            for (int i = b; i >= a && last == -1; --i) {
                int ignored = 0;
                SectionItemRange(sections[i], ignored, last);
            }
        }
        return last - first + 1;
    }

    // The part of the section's grid inside the window, in the grid's own coordinates (its left
    // margin and top at the origin); empty when the window shows none of it.
    CRect VisibleGridRect(const Section* section) const
    {
        if (section == nullptr || section->GetCount() == 0)
            return CRect(0, 0, 0, 0);
        CRect grid = section->GetRect();
        grid.top += m_bannerHeight + m_sectionGap;
        const CRect window = VisibleModeRect();
        CRect visible;
        if (!visible.IntersectRect(&grid, &window))
            return CRect(0, 0, 0, 0);
        visible.OffsetRect(-m_layout.GetMargins().left, -grid.top);
        return visible;
    }

    // The shown items of the section whose cells the window shows; (0, -1) for none.
    void SectionItemRange(const Section* section, int& first, int& last) const
    {
        first = 0;
        last = -1;
        if (section == nullptr)
            return;
        m_layout.GetRangeInRect(VisibleGridRect(section), 0, section->GetCount() - 1, first, last);
        if (last >= first) {
            first += section->GetFirstIndex();
            last += section->GetFirstIndex();
        }
    }

    // The banner in mode space: the section's top strip, reaching at least the right margin of
    // the window.
    CRect BannerRect(const Section* section) const
    {
        CRect banner = section->GetRect();
        banner.right = std::max(banner.right, m_layout.GetSize().cx - m_layout.GetMargins().right);
        banner.bottom = banner.top + m_bannerHeight;
        return banner;
    }

    // The banner in client space.
    CRect ClientBannerRect(const Section* section) const
    {
        CRect banner = BannerRect(section);
        if (PhotowellMode* mode = m_layout.GetMode())
            mode->ModeToClientRect(banner);
        return banner;
    }

    // The index of the first visible section whose part (taken from its client banner rectangle
    // by part) holds the client point; -1 for none.
    template <class Part>
    int HitTest(Section* const* sections, int count, CPoint point, Part part) const
    {
        int first = 0, last = -1;
        VisibleSectionRange(sections, count, first, last);
        for (int i = first; i <= last; ++i)
            if (part(ClientBannerRect(sections[i])).PtInRect(point))
                return i;
        return -1;
    }

private:
    static CRect Union(const CRect& a, const CRect& b)
    {
        CRect both;
        both.UnionRect(&a, &b);
        return both;
    }
    CRect VisibleModeRect() const
    {
        CRect visible(0, 0, m_layout.GetSize().cx, m_layout.GetSize().cy);
        if (PhotowellMode* mode = m_layout.GetMode())
            mode->ClientToModeRect(visible);
        return visible;
    }

    PhotowellModeLayout& m_layout;
    int m_bannerHeight;
    int m_sectionGap;
};
