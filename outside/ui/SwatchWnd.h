#pragma once
// OUISwatchWnd: a grid of cells of one size, laid out in rows across the window's width, with
// single or multiple selection by mouse and keys. Each cell paints itself and gives its own tooltip;
// the parent hears of every selection change through WM_NOTIFY with SwatchSelChange.
#include <memory>
#include <vector>

#include "platform/ui/Wnd.h"
#include "platform/uihost/controls/ToolTip.h"

class CDC;
class OUISwatchWnd;

// One cell of a swatch; the swatch owns its cells and deletes them.
class OUISwatchCell {
public:
    virtual ~OUISwatchCell() = default;
    // Paints the cell into rect of dc; the background is already the swatch's colour.
    virtual void Draw(CDC* dc, const CRect& rect);
    // The tooltip of the cell; FALSE when it has none.
    virtual BOOL GetToolTipText(CString& text);
    // The status-bar text of the cell; FALSE when it has none.
    virtual BOOL StatusHint(CString& text);

    BOOL IsSelected() const { return m_selected; }
    OUISwatchWnd* GetSwatch() const { return m_swatch; }

private:
    friend class OUISwatchWnd;
    BOOL m_selected = FALSE;
    OUISwatchWnd* m_swatch = nullptr;
};

class OUISwatchWnd : public CWnd {
public:
    // The notification code the parent gets when the selection changed.
    enum : UINT { SwatchSelChange = 270 };

    struct tagCreateAppearance {
        CSize cellGap{2, 2};
        CSize cellSize{32, 32};
        int marginX = 0;          // space before the first column
        int marginY = 0;          // space above the first row
        int wheelLines = 3;       // rows scrolled by one wheel notch
        BOOL toolTips = TRUE;     // cells' tooltips are shown
        BOOL focusOnClick = TRUE; // a click takes the keyboard focus, for the arrow keys
        int reserved = 0;
    };

    OUISwatchWnd();
    ~OUISwatchWnd() override;

    using CWnd::Create;
    BOOL Create(CWnd* parent, const RECT& rect, const tagCreateAppearance& appearance, UINT id,
                DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0);

    // Inserts cell at index (-1 or past the end: at the end) and takes ownership; returns its index.
    int AddCell(int index, OUISwatchCell* cell);
    void DeleteCell(int index);
    void DeleteAll();
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    OUISwatchCell* GetCell(int index) const;
    int FindCell(const OUISwatchCell* cell) const;

    void SetMultipleSelection(BOOL multiple);
    BOOL GetMultipleSelection() const { return m_multiple; }
    // Selects or deselects one cell; with single selection selecting it deselects the others.
    void SelectCell(int index, BOOL select);
    void ClearSelection();
    // The first selected cell, or -1.
    int GetCurSel() const;
    int GetSelCount() const;

    // The cell's rectangle in client coordinates, after scrolling.
    CRect GetCellRect(int index) const;
    // The cell under a client point, or -1 (gaps and margins hold none).
    int HitTest(CPoint point) const;
    int GetColumnCount() const;
    // Scrolls so that the cell is wholly shown, as far as the window's height allows.
    void AssertCellVisible(int index);
    int GetScrollOffset() const { return m_scrollY; }

    // The tooltip for a client point: the text of the cell under it.
    BOOL GetToolTipAt(CPoint point, CString& text) const;

    virtual COLORREF GetBackBufferColour() const;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    // One tool over the whole window whose text is the hovered cell's; made by Create when the
    // appearance asks for tooltips.
    CToolTipCtrl m_toolTip;

private:
    tagCreateAppearance m_appearance;
    std::vector<std::unique_ptr<OUISwatchCell>> m_cells;
    BOOL m_multiple = TRUE;
    int m_anchor = -1; // where Shift ranges start
    int m_caret = -1;  // where the arrow keys move from
    int m_scrollY = 0;
    int m_hover = -1;
    CString m_toolTipText; // kept alive while the tip shows it

    // Makes exactly the cells of wanted selected; notifies the parent when anything changed.
    void ApplySelection(const std::vector<bool>& wanted);
    std::vector<bool> CurrentSelection() const;
    void SelectRange(int from, int to, BOOL keepOthers);
    void NotifySelChange();
    int ContentHeight() const;
    void ClampScroll();
};
