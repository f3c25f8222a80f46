#pragma once
// TimelineDateCtrl: the date navigator of the Timeline pane, an owner-drawn tree of the years,
// months and days on which the album's items fall. Each row shows its label and a bar of squares
// filled by the share of its parent's items that fall on it. Selecting a row and scrolling one
// into view go through the tree row commands, so the panes and views hear of them as hints. It
// works only while the album view shows the Date view (or its narrowed form); removals work always.
#include <vector>

#include "platform/uihost/controls/ToolTip.h"
#include "platform/uihost/host/ScrollBars.h"
#include "src/frame/trees/TimelineDateCtrlItem.h"
#include "src/views/trees/TreeRowCtrl.h"
#include "src/views/trees/TreeRowHitTestTracker.h"
#include "src/views/trees/TreeRowParts.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/views/commands/CmdTreeCtrl.h"
#include "src/views/tools/HitTestTracker.h"
#include "src/views/tools/PanGesture.h"

#include <memory>

class CPtrArray;
class OUICmdTarget;
class ThemeBtnBarBkGnd;
class TimelineDateCtrl;
class TimelineMode;

// What lies under the pointer in the navigator: the entry and its part.
class TimelineDateCtrlHitTestTracker : public TreeRowHitTestTracker<TimelineDateCtrl, TimelineDateCtrlItem> {
public:
    int HitTest(const CPoint& point, int& kind) override;
    void OnHitChanged() override;
};

class TimelineDateCtrl : public TreeRowCtrl<TimelineDateCtrlItem, TimelineDateCtrlHitTestTracker> {
    DECLARE_DYNCREATE(TimelineDateCtrl)
public:
    static constexpr UINT ControlId = 132;
    static constexpr UINT ExpandImageId = 212;
    static constexpr UINT CollapseImageId = 211;
    static constexpr UINT ToolTipId = 261;
    static constexpr UINT PaneQueryMessage = 0x8457;
    static constexpr UINT MenuExpand = 3681;
    static constexpr UINT MenuCollapse = 3682;
    static constexpr UINT MenuExpandAll = 1439;
    static constexpr UINT MenuCollapseAll = 1440;

    // Makes the navigator's command target; the program installs it at start-up, since the
    // target lives above the frame. Without one a navigator has no target.
    using TargetFactory = OUICmdTarget* (*)(TimelineDateCtrl* navigator);
    static void SetTargetFactory(TargetFactory factory);

    TimelineDateCtrl();
    ~TimelineDateCtrl() override;

    // The Date view (16) or its narrowed form (32) while the album view shows one, else null.
    TimelineMode* GetActiveMode() const;
    // The date an item is filed under: its local date of the album's date type.
    static COleDateTime DateOf(AlbumItem* item);

    // Building from the album and keeping up with its hints.
    void FillFromActiveMode();
    void Rebuild();
    void AddItems(const CPtrArray& items);
    void RemoveItems(const CPtrArray& items);
    void UpdateItems(const CPtrArray& items);
    void RecalcColours();

    // Entries.
    int GetYearCount() const { return static_cast<int>(m_roots.size()); }
    TimelineDateCtrlItem* GetYear(int index) const;
    TimelineDateCtrlItem* FindYear(int year) const;
    void SetSelectedItem(TimelineDateCtrlItem* entry);
    void SetSelection(TimelineDateCtrlItem* entry) override { SetSelectedItem(entry); }
    void Expand(TimelineDateCtrlItem* entry) override;
    void Collapse(TimelineDateCtrlItem* entry) override;
    void ExpandAll();
    void CollapseAll();
    int CountExpanded() const;
    int CountCollapsed() const;
    // "Find in Timeline": the dates of the Date view's selected items open, the first in view.
    void ShowSelectedItems();
    // The entry the navigator hears is going away, before it is deleted.
    void ForgetEntry(TimelineDateCtrlItem* entry);

    // Geometry: part rectangles relative to the row's top-left corner.
    void GetLabelRect(TimelineDateCtrlItem* entry, CRect& rect) const;
    void GetBarRect(TimelineDateCtrlItem* entry, CRect& rect) const;
    void GetCollapseImageRect(TimelineDateCtrlItem* entry, CRect& rect) const;
    void GetExpandImageRect(TimelineDateCtrlItem* entry, CRect& rect) const;
    void OnHoverChanged() {}
    void RecalcLayout() override;
    const CRect& GetContentExtent() const { return m_extent; }
    int GetLabelWidth() const { return m_labelWidth; }
    int GetBarWidth() const { return m_barWidth; }
    int GetSquareCount() const { return m_cellCount; }
    int GetReferenceDepth() const { return m_referenceDepth; }
    // The entry's items and the total its share is taken of: the parent's, or the album's.
    void GetCounts(TimelineDateCtrlItem* entry, int& count, int& total) const;
    // How many of n squares are filled for c out of t, rounded half to even, at least one for
    // any item at all.
    static int FilledSquares(int squares, int count, int total);

    // Test hooks.
    OUICmdTarget* GetCommandTarget() const { return m_target; }
    COLORREF GetFilledColour() const { return m_fillColour; }
    COLORREF GetEmptyColour() const { return m_emptyColour; }
    // Paints the rows into the back buffer over the rectangle (client coordinates).
    void PaintInto(const CRect& clip) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnContextMenu(CWnd* wnd, CPoint point);
    LRESULT OnPaneQuery(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()

private:
    void DeleteAllItems();
    TimelineDateCtrlItem* FindOrMakeYear(int year);
    void RemoveEmptyYear(TimelineDateCtrlItem* year);
    void Refresh();
    void CollectCollapsed(std::vector<TimelineDateCtrlItem*>& out) const;
    void CollectExpanded(std::vector<TimelineDateCtrlItem*>& out) const;
    int LayoutItem(TimelineDateCtrlItem* entry, int y, BOOL shown);
    // Without a context the pixel parts, with one the label; row is the client rectangle.
    void DrawItem(TimelineDateCtrlItem* entry, const CRect& row, const CRect& clip, CDC* dc);
    int ImageWidth() const;

    BOOL IsServing() const override { return GetActiveMode() != nullptr ? TRUE : FALSE; }
    void SelectRow(TimelineDateCtrlItem* entry, BOOL byKey) override;
    // Down from the last shown entry goes to the last year.
    TimelineDateCtrlItem* RowBelowTheEnd(TimelineDateCtrlItem* last) const override;
    void UpdateToolTip() override;

    int m_minLabelWidth = 33;
    int m_labelWidth = 33;
    int m_referenceDepth = 0;
    int m_labelGap = 4;
    CRect m_extent{0, 0, 0, 0};
    Kernel::CPtr<LtUserMemBitmap> m_expandImage;
    Kernel::CPtr<LtUserMemBitmap> m_collapseImage;
    COLORREF m_imageShadow = 0x0000FF;
    OUICmdTarget* m_target = nullptr;
    // Whether the main frame listed the target when it was made, and so deletes it if it goes first.
    BOOL m_targetListed = FALSE;
};
