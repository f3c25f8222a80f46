#pragma once
// PhotowellModeLayout: the grid of the photowell family: columns and rows from the client size,
// the cell size, the gaps and the margins; the rectangle of any item index, the items in a
// rectangle or under a point, and the cell size of the one-item view. Rectangles are computed
// from the index, never stored, so their cost does not grow with the album.
// PhotowellModeLayoutVisibleInfo: the rows around the focus item as the user sees them, for the
// navigation keys.
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/views/Layout.h"

#include <vector>

class PhotowellMode;
class PhotowellModeItem;
class PhotowellModeLayoutVisibleInfo;

class PhotowellModeLayout : public Layout {
public:
    // The cell size and level of detail come from the user's settings when there are any.
    PhotowellModeLayout();
    ~PhotowellModeLayout() override = default;
    PhotowellModeLayout(const PhotowellModeLayout&) = delete;
    PhotowellModeLayout& operator=(const PhotowellModeLayout&) = delete;

    virtual void SetMode(PhotowellMode* mode);
    virtual BOOL PlaceItem(const CRect& area, int index, CRect& out);
    // FALSE, with out untouched, for an index outside the mode's items.
    virtual int GetItemRect(int index, CRect& out);
    virtual int GetVisibleRange(int& first, int& last);
    // The item index under a client point, -1 in a gap or outside the items.
    virtual int HitTest(CPoint clientPoint);
    // Every cell the rectangle (relative to the grid's origin) touches, row by row, within
    // lowest and highest.
    virtual void GetRangeInRect(const CRect& rect, int lowest, int highest, int& first, int& last);
    virtual void ComputeVisibleInfo(PhotowellModeLayoutVisibleInfo* info, PhotowellModeItem* focusItem);
    virtual PhotowellMode* GetMode() { return m_mode; }
    // How many cells a row spreads its spare width over at most.
    virtual int GetColumnSpreadCount();

    // The part of the grid inside the view, relative to the grid's origin.
    void GetVisibleGridRect(CRect& out);
    void GetGridExtentInRect(const CRect& rect, int& rows, int& columns);
    void GetUsableClientSize(CSize& out);
    void GetMaximisedCellSize(CSize& out);

    // The columns of the whole width; 0 when not even one cell fits.
    int GetColumnCount() const;
    CSize GetCellSize() const { return m_cellSize; }
    void SetCellSize(CSize size) { m_cellSize = size; SetDirty(); }
    CSize GetGap() const { return m_gap; }
    const CRect& GetMargins() const { return m_margins; }
    void SetMargins(const CRect& margins) { m_margins = margins; SetDirty(); }
    const CRect& GetDefaultMargins() const { return m_defaultMargins; }
    int GetLevelOfDetail() const { return m_levelOfDetail; }
    void SetLevelOfDetail(int level) { m_levelOfDetail = level; SetDirty(); }

protected:
    int GetItemCount() const;

    PhotowellMode* m_mode = nullptr;
    CSize m_cellSize{135, 135};
    CSize m_gap{8, 8};
    CRect m_margins{10, 10, 10, 10};
    CRect m_defaultMargins{10, 10, 10, 10};
    int m_levelOfDetail = 2;

private:
    struct CellRange {
        int firstRow, lastRow, firstColumn, lastColumn, columnsEnd;
    };
    // The rows and columns a rectangle touches; FALSE when it touches none.
    BOOL GetCellRange(const CRect& rect, CellRange& range) const;
};

class PhotowellModeLayoutVisibleInfoItem {
public:
    PhotowellModeLayoutVisibleInfoItem(PhotowellModeItem* item, int index) : m_item(item), m_index(index) {}
    virtual ~PhotowellModeLayoutVisibleInfoItem() = default;

    PhotowellModeItem* m_item;
    int m_index;
};

class PhotowellModeLayoutVisibleInfo {
public:
    PhotowellModeLayoutVisibleInfo() = default;
    virtual ~PhotowellModeLayoutVisibleInfo() { Clear(); }
    PhotowellModeLayoutVisibleInfo(const PhotowellModeLayoutVisibleInfo&) = delete;
    PhotowellModeLayoutVisibleInfo& operator=(const PhotowellModeLayoutVisibleInfo&) = delete;

    // One page of rows before the focus item's row, that row and one page after, following the
    // cells' top edges.
    virtual void Compute(PhotowellModeLayout* layout, PhotowellModeItem* focusItem);
    void Clear();
    // The index a navigation key leads to from the focus item.
    BOOL GetNextItem(UINT key, int& index) const;

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    const std::vector<PhotowellModeLayoutVisibleInfoItem*>& GetRow(int row) const { return m_rows[row]; }
    int GetPageRows() const { return m_pageRows; }
    int GetPageColumns() const { return m_pageColumns; }

private:
    std::vector<std::vector<PhotowellModeLayoutVisibleInfoItem*>> m_rows;
    int m_pageRows = 0;
    int m_pageColumns = 0;
    PhotowellModeItem* m_focusItem = nullptr;
    PhotowellModeLayout* m_layout = nullptr;
};
