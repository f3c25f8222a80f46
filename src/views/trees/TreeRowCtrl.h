#pragma once
// TreeRowCtrl: the base of the owner-drawn trees of the Folders and Timeline panes. It holds what
// both do with their rows alike: selection by pointer and keys, the expand and collapse clicks,
// the hover tracker's upkeep, the cursor over the glyphs, the tooltip's relay, the scroll bars,
// the wheel, scrolling a row into view, finding the row under a point, the margins of a row,
// painting off screen and the pixel parts of a row (its highlight, glyphs and bar of squares).
// A tree names the hit kinds of its parts, says when it works and how a selection runs, lays its
// rows out and draws what is its own.
// Rows need GetParent, GetChildCount, GetChild (null outside the range), IsExpanded and GetRect
// (in the scrolled content's coordinates, empty while hidden).
#include <memory>
#include <functional>
#include <vector>

#include "outside/ui/MouseWheel.h"
#include "platform/uihost/controls/ToolTip.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ThemeBtnBarBkGnd.h"
#include "src/views/trees/TreeRowParts.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"
#include "src/views/AlbumViews.h"
#include "src/views/commands/CmdTreeCtrl.h"
#include "src/views/tools/HitTestTracker.h"
#include "src/views/tools/PanGesture.h"

// The kinds a tree's hover tracker gives the parts of a row.
struct TreeRowHitKinds {
    int row;      // the row outside the parts below
    int label;    // its name
    int bar;      // its bar of squares
    int expand;   // the expand glyph of a collapsed row
    int collapse; // the collapse glyph of an expanded row
};

template <class Row, class Tracker>
class TreeRowCtrl : public CWnd, public TreeCtrlRowTarget<Row> {
public:
    using RowType = Row;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (m_toolTip.GetSafeHwnd() != nullptr)
            RelayToolTipEvent(pMsg, this, &m_toolTip);
        return CWnd::PreTranslateMessage(pMsg);
    }

    Row* GetSelectedItem() const { return m_selectedItem; }
    Tracker* GetHitTracker() const { return m_hitTracker.get(); }
    const CString& GetToolTipText() const { return m_tip.GetText(); }

    virtual void Expand(Row* row) = 0;
    virtual void Collapse(Row* row) = 0;

    // The shown row under the client point, or null; only the top rows in view are searched.
    Row* HitTestItem(const CPoint& point)
    {
        if (GetSafeHwnd() == nullptr)
            return nullptr;
        int first = 0, last = -1;
        GetVisibleRootRange(first, last);
        for (int i = first; i <= last; ++i)
            if (Row* hit = HitTestBranch(m_roots[static_cast<size_t>(i)], point))
                return hit;
        return nullptr;
    }

    // Scrolls by the least that shows the row whole: its top to the top from above, its bottom
    // to the bottom from below, and its left edge in from the left. Nothing for null.
    void EnsureVisible(Row* row)
    {
        if (row == nullptr || GetSafeHwnd() == nullptr)
            return;
        const CRect visible = VisibleArea();
        const CRect& place = row->GetRect();
        CRect inside;
        if (inside.IntersectRect(&place, &visible) && inside == place)
            return;
        SCROLLINFO info{};
        info.fMask = SIF_ALL;
        if (GetScrollInfo(GetSafeHwnd(), SB_VERT, &info)) {
            if (place.top < visible.top)
                info.nTrackPos = place.top;
            else if (place.bottom > visible.bottom)
                info.nTrackPos = info.nPos + (place.bottom - visible.bottom);
            else
                info.nTrackPos = info.nPos;
            ScrollVertically(SB_THUMBPOSITION, info);
        }
        info = SCROLLINFO{};
        info.fMask = SIF_ALL;
        if (place.left < visible.left && GetScrollInfo(GetSafeHwnd(), SB_HORZ, &info)) {
            info.nTrackPos = place.left;
            ScrollHorizontally(SB_THUMBPOSITION, info);
        }
    }
    void EnsureItemVisible(Row* row) override { EnsureVisible(row); }

    // Between the scrolled content and the client area.
    CRect LogicalToClient(const CRect& rect) const { return TreeRowParts::ToClient(*this, rect); }
    CPoint ClientToLogical(const CPoint& point) const
    {
        const CRect visible = VisibleArea();
        return CPoint(point.x + visible.left, point.y + visible.top);
    }
    Row* GetLastShownItem() const { return m_lastShownItem; }
    LtUserMemBitmap* GetBackBuffer() const { return m_backBuffer.GetPtr(); }
    // Places the shown rows and fits the scroll bars to them.
    virtual void RecalcLayout() = 0;
    // Paints the rows into the back buffer over the rectangle (client coordinates).
    virtual void PaintInto(const CRect& clip) = 0;
    int GetRowHeight() const { return m_rowHeight; }
    int GetRowGap() const { return m_rowGap; }

    // The row united with what its open descendants show.
    static CRect SubtreeBounds(Row* row)
    {
        CRect bounds = row->GetRect();
        if (!row->IsExpanded())
            return bounds;
        for (int i = 0; i < row->GetChildCount(); ++i) {
            const CRect below = SubtreeBounds(row->GetChild(i));
            if (below.IsRectEmpty())
                continue;
            if (bounds.IsRectEmpty())
                bounds = below;
            else
                bounds.UnionRect(&bounds, &below);
        }
        return bounds;
    }

protected:
    explicit TreeRowCtrl(const TreeRowHitKinds& kinds)
        : m_highlightPainter(std::make_unique<ThemeBtnBarBkGnd>()), m_kinds(kinds)
    {
    }

    // Whether the album view shows what the tree serves; without it clicks and keys select nothing.
    virtual BOOL IsServing() const = 0;
    // The change of selection to the row (null for none), run at once as view state.
    virtual void SelectRow(Row* row, BOOL byKey) = 0;
    // Where Down goes from the last shown row, which has nothing below it.
    virtual Row* RowBelowTheEnd(Row* last) const = 0;
    virtual void UpdateToolTip() = 0;

    // The hand over either glyph; elsewhere the window's own cursor stays.
    virtual void UpdateCursor()
    {
        const int kind = HitKind();
        if (kind == m_kinds.collapse && m_collapseCursor != nullptr)
            SetCursor(m_collapseCursor);
        else if (kind == m_kinds.expand && m_expandCursor != nullptr)
            SetCursor(m_expandCursor);
    }

    // A press and a release over the same part of a row: the glyphs open and close it.
    virtual void OnClick()
    {
        Row* row = m_hitTracker != nullptr ? m_hitTracker->GetItem() : nullptr;
        if (row == nullptr)
            return;
        if (m_hitKindAtRelease == m_kinds.expand)
            Expand(row);
        else if (m_hitKindAtRelease == m_kinds.collapse)
            Collapse(row);
    }

    int HitKind() const { return m_hitTracker != nullptr ? m_hitTracker->GetHitKind() : HitNone; }

    // Made with the window: the tracker polls every half second, the tooltip wraps nothing.
    void CreateInputParts()
    {
        m_hitTracker = std::make_unique<Tracker>();
        m_hitTracker->Attach(500, static_cast<typename Tracker::OwnerType*>(this));
        if (m_toolTip.Create(this, 0x40000000)) {
            m_toolTip.SetMaxTipWidth(32767);
            m_toolTip.Activate(TRUE);
        }
    }

    void UpdateHitTracker()
    {
        // While a press in the tree is held, what lies under the pointer stays what it was then.
        if (m_hitTracker == nullptr || (m_buttonDown && (GetKeyState(VK_LBUTTON) & 0x8000) != 0))
            return;
        m_hitTracker->Update(m_pointer);
        m_lastTrackedPointer = m_pointer;
    }

    void HoverUpdate()
    {
        if (m_pointer != m_lastTrackedPointer)
            UpdateHitTracker();
    }

    // A press selects the row under it; a glyph keeps the selection, empty space clears it.
    void SelectAtHit()
    {
        if (!IsServing() || m_hitTracker == nullptr)
            return;
        const int kind = HitKind();
        Row* target = nullptr;
        if (kind == m_kinds.row || kind == m_kinds.label || kind == m_kinds.bar)
            target = m_hitTracker->GetItem();
        else if (kind == m_kinds.expand || kind == m_kinds.collapse)
            target = m_selectedItem;
        if (target != m_selectedItem)
            SelectRow(target, FALSE);
    }

    // The row shown above: the last shown row of the previous sibling, else the parent; a top
    // row with none above stays.
    Row* RowAbove(Row* row) const
    {
        Row* parent = row->GetParent();
        const int index = IndexAmongSiblings(row);
        if (index <= 0)
            return parent != nullptr ? parent : row;
        Row* above = SiblingAt(parent, index - 1);
        while (above->IsExpanded() && above->GetChildCount() > 0)
            above = above->GetChild(above->GetChildCount() - 1);
        return above;
    }

    // The row shown below: an open row's first child (itself when it has none), else the next
    // sibling of the row or of the nearest ancestor that has one.
    Row* RowBelow(Row* row) const
    {
        if (row->IsExpanded())
            return row->GetChildCount() > 0 ? row->GetChild(0) : row;
        for (Row* at = row; at != nullptr; at = at->GetParent()) {
            const int index = IndexAmongSiblings(at);
            if (Row* next = index >= 0 ? SiblingAt(at->GetParent(), index + 1) : nullptr)
                return next;
        }
        return RowBelowTheEnd(row);
    }

    // Home, End and the arrows; Left closes an open row before it moves, Right opens a closed one.
    void HandleKey(UINT key)
    {
        Row* selected = m_selectedItem;
        Row* target = selected;
        Row* first = m_roots.empty() ? nullptr : m_roots.front();
        switch (key) {
        case VK_HOME: target = first != nullptr ? first : selected; break;
        case VK_END: target = m_roots.empty() ? selected : m_roots.back(); break;
        case VK_UP: target = selected == nullptr ? first : RowAbove(selected); break;
        case VK_DOWN: target = selected == nullptr ? first : RowBelow(selected); break;
        case VK_LEFT:
            if (selected == nullptr)
                return;
            if (selected->IsExpanded()) {
                Collapse(selected);
                return;
            }
            target = RowAbove(selected);
            break;
        case VK_RIGHT:
            if (selected == nullptr)
                return;
            if (!selected->IsExpanded() && selected->GetChildCount() > 0) {
                Expand(selected);
                return;
            }
            target = RowBelow(selected);
            break;
        default: return;
        }
        if (target != selected && IsServing())
            SelectRow(target, TRUE);
    }

    void OnLButtonDown(UINT flags, CPoint point)
    {
        CWnd::OnLButtonDown(flags, point);
        SetFocus();
        m_pointer = point;
        // The rows may have changed under a pointer that stood still: a press looks again.
        UpdateHitTracker();
        UpdateCursor();
        m_pressPoint = point;
        m_buttonDown = TRUE;
        m_hitKindAtPress = HitKind();
        m_selectionAtPress = m_selectedItem;
        SelectAtHit();
        UpdateCursor();
    }

    void OnLButtonUp(UINT flags, CPoint point)
    {
        CWnd::OnLButtonUp(flags, point);
        m_buttonDown = FALSE;
        // What lies under the release point decides, not what lay under the last move: a press
        // on a glyph dragged off it before the release opens nothing.
        m_pointer = point;
        UpdateHitTracker();
        m_hitKindAtRelease = HitKind();
        UpdateCursor();
        if (m_hitKindAtRelease == m_hitKindAtPress)
            OnClick();
    }

    // Opens a closed row and closes an open one, whether or not it has children.
    void OnLButtonDblClk(UINT flags, CPoint point)
    {
        CWnd::OnLButtonDblClk(flags, point);
        Row* row = HitTestItem(point);
        if (row == nullptr)
            return;
        if (row->IsExpanded())
            Collapse(row);
        else
            Expand(row);
    }

    void OnRButtonDown(UINT flags, CPoint point)
    {
        CWnd::OnRButtonDown(flags, point);
        SetFocus();
        m_pointer = point;
        UpdateCursor();
        UpdateHitTracker();
        SelectAtHit();
    }

    void OnMouseMove(UINT flags, CPoint point)
    {
        CWnd::OnMouseMove(flags, point);
        m_pointer = point;
        UpdateCursor();
        HoverUpdate();
        UpdateToolTip();
    }

    void OnCaptureChanged(CWnd* wnd)
    {
        CWnd::OnCaptureChanged(wnd);
        m_buttonDown = FALSE;
        UpdateHitTracker();
    }

    void OnKeyDown(UINT key, UINT repeat, UINT flags)
    {
        CWnd::OnKeyDown(key, repeat, flags);
        HandleKey(key);
    }

    BOOL OnMouseWheel(UINT flags, short delta, CPoint point)
    {
        // The router hands the wheel to the window under the pointer, which may be this one.
        if (!OUIMouseWheel::Instance().IsHandling())
            return OUIMouseWheel::HandleMessage(flags, delta, point, this);
        const int lines = m_wheel.Take(delta);
        for (int i = 0; i < lines; ++i)
            ScrollLines(SB_VERT, delta > 0 ? SB_LINEUP : SB_LINEDOWN);
        if (lines > 0)
            UpdateWindow();
        return CWnd::OnMouseWheel(flags, delta, point);
    }

    // Painting: off screen, the buffer made again only when the window grew.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT type, int cx, int cy)
    {
        CWnd::OnSize(type, cx, cy);
        CRect client;
        GetClientRect(&client);
        TreeRowParts::FitBackBuffer(m_backBuffer, client.Size());
        m_shown.Fit(*this, client.Size());
        RecalcLayout();
    }
    void OnPaint()
    {
        TreeRowParts::PaintFromBuffer(*this, m_backBuffer.GetPtr(), m_shown, [this](const CRect& clip) { PaintInto(clip); });
    }
    // Every shown row that meets the clip, given with its client rectangle: first without a
    // context for the pixels, straight into the buffer, then with one for the text.
    void DrawShownRows(const CRect& clip, const std::function<void(Row*, const CRect&, CDC*)>& draw)
    {
        int first = 0, last = -1;
        GetVisibleRootRange(first, last);
        if (last < first)
            return;
        for (int i = first; i <= last; ++i)
            DrawBranch(m_roots[static_cast<size_t>(i)], clip, nullptr, draw);
        m_shown.DrawLabels(m_backBuffer.GetPtr(), clip, [&](CDC& dc) {
            for (int i = first; i <= last; ++i)
                DrawBranch(m_roots[static_cast<size_t>(i)], clip, &dc, draw);
        });
    }
    // A 32-bit picture blended by its alpha onto the buffer at the place, within the clip; one the
    // shown surface takes, drawn at twice the size, goes onto it at its density instead.
    void DrawPicture(LtUserMemBitmap* picture, const CRect& place, const CRect& clip)
    {
        CRect clipped;
        if (picture == nullptr || !clipped.IntersectRect(&place, &clip) || m_shown.TakePicture(picture, place))
            return;
        TransformBlend32To24(m_backBuffer.GetPtr(), clipped, picture, O2DLtTranslate(-place.left, -place.top),
                             ShrinkFilterOptions());
    }
    // The bar's squares from its left edge, the first `filled` in the fill colour.
    void DrawBar(const CRect& bar, int filled, const CRect& clip)
    {
        for (int i = 0; i < m_cellCount; ++i) {
            const int left = bar.left + i * (m_cellSize.cx + m_cellGap);
            CRect cell(left, bar.top, left + m_cellSize.cx, bar.top + m_cellSize.cy);
            if (cell.IntersectRect(&cell, &clip))
                FillRect24(m_backBuffer.GetPtr(), &cell, (i < filled ? m_fillColour : m_emptyColour) & 0xFFFFFF);
        }
    }
    // The row-sized highlight in the two colours, kept in the cache until the size changes.
    LtUserMemBitmap* Highlight(Kernel::CPtr<LtUserMemBitmap>& cache, CSize size, COLORREF top, COLORREF bottom)
    {
        if (!cache || TreeRowParts::SizeOf(cache.GetPtr()) != size)
            cache = TreeRowParts::RenderHighlight(*m_highlightPainter, size, top, bottom);
        return cache.GetPtr();
    }
    // The top of a part of the height centred between the row's top and bottom margins.
    int CenteredTop(int height) const { return m_topMargin + (m_rowHeight - m_topMargin - m_bottomMargin - height) / 2; }
    // The last row of the shown chain: the last top row, then the last child of each open one.
    void UpdateLastShownItem()
    {
        m_lastShownItem = m_roots.empty() ? nullptr : m_roots.back();
        while (m_lastShownItem != nullptr && m_lastShownItem->IsExpanded() && m_lastShownItem->GetChildCount() > 0)
            m_lastShownItem = m_lastShownItem->GetChild(m_lastShownItem->GetChildCount() - 1);
    }

    // Scrolling: a line is a row and its gap down, a pixel across.
    BOOL IsScrollBarVisible(int bar) const { return TreeRowParts::IsScrollBarShown(*this, bar); }
    void ScrollVertically(UINT code, const SCROLLINFO& info) { ScrollBy(SB_VERT, code, info); }
    void ScrollHorizontally(UINT code, const SCROLLINFO& info) { ScrollBy(SB_HORZ, code, info); }
    // The request on freshly read scroll information.
    void ScrollLines(int bar, UINT code)
    {
        SCROLLINFO info{};
        info.fMask = SIF_ALL;
        if (GetSafeHwnd() != nullptr && GetScrollInfo(GetSafeHwnd(), bar, &info))
            ScrollBy(bar, code, info);
    }
    void OnVScroll(UINT code, UINT, CScrollBar*)
    {
        Default();
        ScrollLines(SB_VERT, code);
    }
    void OnHScroll(UINT code, UINT, CScrollBar*)
    {
        Default();
        ScrollLines(SB_HORZ, code);
    }

    // The client area in the scrolled content's coordinates.
    CRect VisibleArea() const
    {
        CRect client(0, 0, 0, 0);
        if (GetSafeHwnd() == nullptr)
            return client;
        GetClientRect(&client);
        client.OffsetRect(GetScrollPos(GetSafeHwnd(), SB_HORZ), GetScrollPos(GetSafeHwnd(), SB_VERT));
        return client;
    }
    // The run of top rows whose shown parts meet the client area; last < first when none does.
    void GetVisibleRootRange(int& first, int& last) const
    {
        first = 0;
        last = -1;
        const CRect visible = VisibleArea();
        BOOL found = FALSE;
        for (int i = 0; i < static_cast<int>(m_roots.size()); ++i) {
            const CRect bounds = SubtreeBounds(m_roots[static_cast<size_t>(i)]);
            CRect meet;
            if (meet.IntersectRect(&bounds, &visible)) {
                if (!found)
                    first = i;
                found = TRUE;
                last = i;
            } else if (found) {
                break;
            }
        }
    }

    std::vector<Row*> m_roots;
    Row* m_selectedItem = nullptr;
    Row* m_selectionAtPress = nullptr;
    std::unique_ptr<Tracker> m_hitTracker;
    int m_hitKindAtPress = HitNone;
    int m_hitKindAtRelease = HitNone;
    BOOL m_buttonDown = FALSE;
    CPoint m_pressPoint{0, 0};
    CPoint m_pointer{0, 0};
    CPoint m_lastTrackedPointer{-1, -1};
    HCURSOR m_collapseCursor = nullptr;
    HCURSOR m_expandCursor = nullptr;
    CToolTipCtrl m_toolTip;
    TreeRowParts::Tip m_tip;
    Row* m_lastShownItem = nullptr;
    int m_rowHeight = 22;
    int m_rowGap = 1;
    int m_leftMargin = 3;
    int m_topMargin = 4;
    int m_rightMargin = 2;
    int m_bottomMargin = 3;
    int m_indent = 22;
    // The bar of squares at the row's right: its width, the gap before it and its squares.
    int m_barGap = 4;
    int m_minBarWidth = 22;
    int m_barWidth = 22;
    CSize m_cellSize{4, 4};
    int m_cellGap = 2;
    int m_cellCount = 4;
    COLORREF m_fillColour = 0xFF000000;
    COLORREF m_emptyColour = 0xFF808080;
    Kernel::CPtr<LtUserMemBitmap> m_backBuffer;
    TreeRowParts::ShownSurface m_shown;
    std::unique_ptr<ThemeBtnBarBkGnd> m_highlightPainter;
    Kernel::CPtr<LtUserMemBitmap> m_selectionHighlight;
    // Wheel turns below one notch add up until they make one.
    WheelLines m_wheel;

private:
    void ScrollBy(int bar, UINT code, const SCROLLINFO& info)
    {
        int position = info.nPos;
        if (!IsScrollBarVisible(bar) ||
            !TreeRowParts::ScrollTarget(code, info, bar == SB_VERT ? m_rowHeight + m_rowGap : 1, position) ||
            position == info.nPos)
            return;
        SetScrollPos(GetSafeHwnd(), bar, position, TRUE);
        Invalidate();
        UpdateHitTracker();
    }
    void DrawBranch(Row* row, const CRect& clip, CDC* dc, const std::function<void(Row*, const CRect&, CDC*)>& draw)
    {
        const CRect place = LogicalToClient(row->GetRect());
        CRect meet;
        if (meet.IntersectRect(&place, &clip))
            draw(row, place, dc);
        if (row->IsExpanded())
            for (int i = 0; i < row->GetChildCount(); ++i)
                DrawBranch(row->GetChild(i), clip, dc, draw);
    }
    Row* HitTestBranch(Row* row, const CPoint& point)
    {
        if (LogicalToClient(row->GetRect()).PtInRect(point))
            return row;
        if (row->IsExpanded())
            for (int i = 0; i < row->GetChildCount(); ++i)
                if (Row* hit = HitTestBranch(row->GetChild(i), point))
                    return hit;
        return nullptr;
    }
    int IndexAmongSiblings(Row* row) const
    {
        if (Row* parent = row->GetParent()) {
            for (int i = 0; i < parent->GetChildCount(); ++i)
                if (parent->GetChild(i) == row)
                    return i;
            return -1;
        }
        for (size_t i = 0; i < m_roots.size(); ++i)
            if (m_roots[i] == row)
                return static_cast<int>(i);
        return -1;
    }
    Row* SiblingAt(Row* parent, int index) const
    {
        if (parent != nullptr)
            return parent->GetChild(index);
        return index >= 0 && index < static_cast<int>(m_roots.size()) ? m_roots[static_cast<size_t>(index)] : nullptr;
    }

    TreeRowHitKinds m_kinds;
};
