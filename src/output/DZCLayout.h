#pragma once
// DZCLayout: places the photos of a Deep Zoom collection in rows of about equal total aspect that
// fill a layout rectangle, and turns each place into the item's viewport. DZCLayoutRow is one
// row while it is packed; DZCLayoutItem is one photo's viewport.
#include "outside/2d/O2DDblRect.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <vector>

// The viewport of one photo: left X, top Y, width the viewport width; the bottom is Y plus the
// photo's height in layout space.
class DZCLayoutItem {
public:
    DZCLayoutItem() = default;
    explicit DZCLayoutItem(const O2DDblRect& rect) : m_rect(rect) {}
    virtual ~DZCLayoutItem() = default;
    virtual void CopyRect(const DZCLayoutItem& other) { m_rect = other.m_rect; }
    const O2DDblRect& GetRect() const { return m_rect; }

private:
    O2DDblRect m_rect;
};

// One row: its items' rectangles in layout space (the layout rectangle R wide and 1 high), all of
// one height, with a gap between neighbours.
class DZCLayoutRow {
public:
    explicit DZCLayoutRow(double gap) : m_gap(gap) {}
    virtual ~DZCLayoutRow() = default;

    // Appends an item of that size at the cursor.
    void AddItem(double width, double height);
    // Scales the items so that they and the gaps between them span width; the new height.
    double FitWidth(double width);
    // Moves the row's top to offset, which then moves below the row and one gap further.
    void PlaceAt(double& offset);
    void ShiftX(double x);
    BOOL IsEmpty() const { return m_rects.empty(); }
    void AppendRects(std::vector<O2DDblRect>& rects) const;
    double GetHeight() const { return m_height; }

private:
    std::vector<O2DDblRect> m_rects;
    double m_gap;
    double m_total = 0.0;
    double m_cursor = 0.0;
    double m_height = 1.0;
};

class DZCLayout {
public:
    enum Mode { Rows = 1 };

    DZCLayout() = default;
    virtual ~DZCLayout() = default;

    // Lays out the album items (AlbumItem*) by their displayed sizes; FALSE for a mode other
    // than Rows. No photos: TRUE and no items.
    BOOL Layout(const CRect& layoutRect, const CPtrArray& photos, int mode);
    // The same for photos of the given displayed sizes.
    BOOL Layout(const CRect& layoutRect, const std::vector<CSize>& sizes, int mode);
    BOOL GetItemRect(int index, O2DDblRect& rect) const;
    int GetItemCount() const { return int(m_items.size()); }

private:
    void LayoutRows(const CRect& layoutRect, const std::vector<CSize>& sizes);

    std::vector<DZCLayoutItem> m_items;
};
