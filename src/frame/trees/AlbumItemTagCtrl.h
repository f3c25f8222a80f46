#pragma once
// AlbumItemTagCtrl: the owner-drawn tree of the album's tags in the Tags pane. Each row shows,
// left to right, a check image of the tag's state in the photowell's tag filter (display mode 2
// only), the tag's icon, its name, a usage meter of squares that grows with the share of album
// items carrying the tag, and a triangle for a tag with children. The tree paints into an
// off-screen bitmap that only grows and shows the painted part through a copy at the window's
// pixel density, where the names, the check images and, at twice the density, the triangles are
// drawn, so that they keep its resolution. Selection and scrolling changes go through the row
// commands, so the panes hear of them.
#include <memory>
#include <unordered_map>

#include "outside/kernel/RefCount.h"
#include "outside/ui/MouseWheel.h"
#include "platform/core/Collections.h"
#include "platform/ole/ClipboardFormats.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/controls/ToolTip.h"
#include "platform/uihost/host/ScrollBars.h"
#include "src/frame/trees/AlbumItemTagCtrlEditCtrl.h"
#include "src/frame/trees/AlbumItemTagCtrlItem.h"
#include "src/views/commands/CmdTreeCtrl.h"
#include "src/views/trees/TreeRowParts.h"

class AlbumItemTag;
class AlbumItemTagCtrlHitTestTracker;
class CImageList;
class CmdSession;
class COleDataObject;
class LtUserMemBitmap;
class OUIBitmapManager;
class OUICmdTarget;
class ThemeBtnBarBkGnd;
class TagCtrlDropTarget;

enum TagCtrlDisplayMode { TagCtrlDisplayNone = 0, TagCtrlDisplayNoChecks = 1, TagCtrlDisplayChecks = 2 };
enum TagDropPosition { TagDropBefore = 0, TagDropChild = 1, TagDropAfter = 2, TagDropNone = 3 };

// The tag pane's command target: made for the tree when it is made, so it hears the tag hints.
class AlbumItemTagCtrlTarget {
public:
    virtual ~AlbumItemTagCtrlTarget() = default;
    // The target as the main frame lists it, when it joins the frame's targets; a frame that goes
    // first deletes the targets it lists.
    virtual OUICmdTarget* GetListedTarget() { return nullptr; }
};

// Edits a tag's icon; the tree runs it modally for a click on an icon.
class AlbumItemTagIconEditor {
public:
    virtual ~AlbumItemTagIconEditor() = default;
    virtual void Run(AlbumItemTag* tag, CWnd* parent) = 0;
};

class AlbumItemTagCtrl : public CWnd, public TreeCtrlRowTarget<AlbumItemTagCtrlItem> {
    DECLARE_DYNCREATE(AlbumItemTagCtrl)
public:
    static constexpr int RowHeight = 22;
    static constexpr int RowGap = 1;
    static constexpr int LeftMargin = 3;
    static constexpr int TopMargin = 4;
    static constexpr int RightMargin = 2;
    static constexpr int BottomMargin = 3;
    static constexpr int CheckGap = 4;
    static constexpr int IconSize = 16;
    static constexpr int IconGap = 4;
    static constexpr int NameGap = 4;
    static constexpr int MeterSquare = 5;
    static constexpr int MeterSquareGap = 2;
    static constexpr int MinimumMeterWidth = 4 * MeterSquare + 3 * MeterSquareGap;
    static constexpr int MeterGap = 4;
    static constexpr int FontHeight = 12;
    static constexpr UINT ToolTipId = 262;
    // The wheel service asks with it which window takes the wheel under the pointer.
    static constexpr UINT WheelQueryMessage = WM_OUI_MOUSEWHEELQUERY;
    static constexpr UINT HoverExpandTimer = 129;
    static constexpr UINT AutoScrollTimer = 130;
    static constexpr UINT DragTimerInterval = 250;
    static constexpr UINT TrackerInterval = 500;
    static constexpr int DragThreshold = 2;
    static constexpr BYTE HighlightOpacity = 180;

    // The highlight kinds of GetRowHighlight.
    enum HighlightKind { HighlightDrop = 0, HighlightSelection = 1 };

    // A row rectangle in tree coordinates with its node: one place a dragged tag may go.
    struct tagLogicalDragRect {
        CRect rect;
        AlbumItemTagCtrlItem* node = nullptr;
    };

    // Makes the tag pane's command target for a new tree; the program installs it at start-up,
    // since the target lives above the frame. Without one a tree has no target.
    using TargetFactory = std::unique_ptr<AlbumItemTagCtrlTarget> (*)(AlbumItemTagCtrl& tree);
    static void SetTargetFactory(TargetFactory factory);

    AlbumItemTagCtrl();
    ~AlbumItemTagCtrl() override;

    BOOL PreTranslateMessage(MSG* msg) override;

    // --- the slots the pointer, the drags and the drops fill in ---
    virtual void UpdateCursor();
    virtual DROPEFFECT OnDataDrop(COleDataObject* data);
    virtual DROPEFFECT OnDataDragEnter(COleDataObject* data);
    virtual DROPEFFECT OnDataDragOver();
    virtual void OnDataDragLeave();
    // Album items go only onto a row whose tag the user made.
    DROPEFFECT GetItemDropEffect(const AlbumItemTagCtrlItem* row) const;
    virtual void BeginTagDrag();
    virtual void DragTagMove();
    virtual void EndTagDrag(BOOL drop);
    virtual void CancelTagDrag();

    // --- the pointer, the tag drag, the drops and the rename ---
    static constexpr UINT DoubleClickWaitTimer = 131;
    static constexpr UINT RenameEditorId = 234;
    void UpdateTracker();
    void SelectUnderPointer();
    BOOL IsBeyondDragThreshold() const;
    void OnClick();
    void EditTagIcon(AlbumItemTagCtrlItem* node);
    int GetHoverPart() const;
    AlbumItemTagCtrlItem* GetHoverNode() const;
    void CaptureMouse();
    void ReleaseMouse();
    void BuildDropSlots();
    void StartDragTimers();
    void StopDragTimers(BOOL hoverExpand, BOOL autoScroll);
    void CreateDragImage();
    void DeleteDragImage();
    // None when the tag may not go there: onto smart tags, "Unassigned" or its own descendants.
    int ComputeDropPosition(AlbumItemTagCtrlItem* target, const CRect& slot, const CPoint& treePoint) const;
    void MoveTag(AlbumItemTagCtrlItem* drag, AlbumItemTagCtrlItem* target, int position);
    static void AddReattachCommands(CmdSession* session, AlbumItemTag* tag, AlbumItemTag* newParent, int index);
    static void AddDetachFromItems(CmdSession* session, AlbumItemTag* tag);
    // Put in front of a tag's delete: the view's search lets go of the tag and its descendants,
    // and an Undo of the delete brings the search back with the tag.
    static void AddSearchReleaseForDelete(CmdSession* session, AlbumItemTag* tag);
    static void CollectTagChain(AlbumItemTag* tag, CPtrArray& out, BOOL upward);
    void BeginRename(AlbumItemTagCtrlItem* row, BOOL placeCaret);
    void CommitRename(BOOL merge);
    void EndRename();
    AlbumItemTagCtrlEditCtrl* GetRenameEditor() const { return m_editor.get(); }
    AlbumItemTagCtrlItem* GetRenamedRow() const { return m_renamed; }
    AlbumItemTagCtrlItem* GetDraggedNode() const { return m_dragged; }
    AlbumItemTagCtrlItem* GetDropTargetNode() const { return m_dropTarget; }
    int GetDropPosition() const { return m_dropPosition; }
    BOOL IsTagDragging() const { return m_tagDrag; }
    UINT_PTR GetHoverExpandTimer() const { return m_hoverExpandTimer; }
    UINT_PTR GetAutoScrollTimer() const { return m_autoScrollTimer; }

    // --- building and keeping the rows ---
    void BuildTree();
    void Rebuild();
    void AddTag(AlbumItemTag* tag);
    void RemoveTag(AlbumItemTag* tag);
    AlbumItemTagCtrlItem* FindNode(const AlbumItemTag* tag) const;
    void RefreshCheckState(AlbumItemTag* tag);
    void RefreshName(AlbumItemTag* tag);
    void RefreshUsage(AlbumItemTag* tag);
    void ExpandPath(AlbumItemTagCtrlItem* node);
    void Expand(AlbumItemTagCtrlItem* node);
    void Collapse(AlbumItemTagCtrlItem* node);
    void UpdateColours();
    AlbumItemTagCtrlItem* NodeAtPoint(const CPoint& clientPoint) const;
    AlbumItemTagCtrlItem* GetRoot(int index) const;
    int FindRootIndex(const AlbumItemTagCtrlItem* node) const;
    int GetRootCount() const { return static_cast<int>(m_roots.GetSize()); }
    void SortItems();
    void AddSmartTagRows();
    void UpdateLastVisibleItem();
    void GetWidestName(int& width, int& depth) const;
    void OnItemsRebuilt() {}
    void Layout();
    // How many album items carry the tag, from the counts of the rebuild under way when there is one.
    int CountItemsWithTag(AlbumItemTag* tag) const;

    // --- selection and scrolling, the row commands' side ---
    void SetSelection(AlbumItemTagCtrlItem* row) override;
    void EnsureItemVisible(AlbumItemTagCtrlItem* row) override;
    // Selects the row through a selection and an ensure-visible command, as the user does.
    void SelectRow(AlbumItemTagCtrlItem* row);
    AlbumItemTagCtrlItem* GetSelectedNode() const { return m_selected; }
    void ScrollVertically(UINT code, const SCROLLINFO& info);
    void ScrollHorizontally(UINT code, const SCROLLINFO& info);
    // Scrolls one line a notch of the wheel (120); smaller deltas add up until they make one.
    void ScrollByWheel(int delta);
    BOOL HasHorzScrollBar() const;
    BOOL HasVertScrollBar() const;
    CPoint GetScrollPosition() const;

    // --- keys and visible order ---
    void HandleKey(UINT key);
    AlbumItemTagCtrlItem* GetPrevVisibleItem(AlbumItemTagCtrlItem* row) const;
    AlbumItemTagCtrlItem* GetNextVisibleItem(AlbumItemTagCtrlItem* row, BOOL enterChildren) const;
    AlbumItemTagCtrlItem* GetLastVisibleDescendant(AlbumItemTagCtrlItem* row) const;
    AlbumItemTagCtrlItem* GetLastVisibleItem() const { return m_lastVisible; }

    // --- tree-wide operations ---
    void CollectItems(BOOL visibleOnly, CPtrArray& out) const;
    void CollectExpandedItems(CPtrArray& out) const;
    void CollectCollapsedItems(CPtrArray& out) const;
    void ExpandAll();
    void CollapseAll();
    int GetExpandedCount() const;
    int GetCollapsedCount() const;
    void RevealTagsOfSelection();
    void SaveExpandState();
    void RestoreExpandState();
    void SetDisplayMode(int mode);
    int GetDisplayMode() const { return m_displayMode; }

    // --- tool-tips ---
    void CreateToolTip();
    void UpdateToolTip();
    void SetToolTip(const CRect& rect, const CString& text);
    const CString& GetToolTipText() const { return m_toolTipText; }
    const CRect& GetToolTipRect() const { return m_toolTipRect; }
    void AddImportSessionTagReset(CmdSession* session);

    // --- geometry: part rectangles relative to the row's top-left corner ---
    CRect GetCheckRect(const AlbumItemTagCtrlItem* node) const;
    CRect GetIconRect(const AlbumItemTagCtrlItem* node) const;
    CRect GetNameRect(const AlbumItemTagCtrlItem* node) const;
    CRect GetMeterRect(const AlbumItemTagCtrlItem* node) const;
    CRect GetCollapseImageRect(const AlbumItemTagCtrlItem* node) const;
    CRect GetExpandImageRect(const AlbumItemTagCtrlItem* node) const;
    // The row in client coordinates.
    CRect GetClientRowRect(const AlbumItemTagCtrlItem* node) const;
    // The row and its part under the client point: 0 none, else one of the tag hit kinds.
    int HitTestParts(const CPoint& clientPoint, AlbumItemTagCtrlItem*& node) const;
    void OnHoverChanged(AlbumItemTagCtrlItem* previous, AlbumItemTagCtrlItem* node, int previousPart, int part);

    int GetIndent() const { return m_indent; }
    int GetRowWidth() const { return m_rowWidth; }
    int GetNameColumnWidth() const { return m_nameWidth; }
    int GetMeterWidth() const { return m_meterWidth; }
    int GetMeterSquareCount() const { return m_meterSquares; }
    int GetReferenceLevel() const { return m_referenceLevel; }
    const CRect& GetTreeRect() const { return m_treeRect; }
    const CString& GetFontFace() const { return m_fontFace; }
    int GetFontHeight() const { return m_fontHeight; }
    COLORREF GetMeterFillColour() const { return m_meterFill; }
    COLORREF GetMeterEmptyColour() const { return m_meterEmpty; }
    LtUserMemBitmap* GetOffscreenBitmap() const { return m_bitmap.GetPtr(); }
    AlbumItemTagCtrlHitTestTracker* GetHoverTracker() const { return m_hoverTracker.get(); }
    AlbumItemTagCtrlHitTestTracker* GetDragTracker() const { return m_dragTracker.get(); }
    AlbumItemTagCtrlTarget* GetTarget() const { return m_target.get(); }
    void SetIconEditor(std::unique_ptr<AlbumItemTagIconEditor> editor) { m_iconEditor = std::move(editor); }
    // The program's editor, for trees that have none of their own; the caller keeps it alive
    // while it is installed, null removes it.
    static void SetDefaultIconEditor(AlbumItemTagIconEditor* editor);
    AlbumItemTagIconEditor* GetIconEditor() const;

    // --- drawing, used by the painting ---
    void PaintTo(LtUserMemBitmap* target, const CRect& clip);
    void DrawItemName(LtUserMemBitmap* bitmap, AlbumItemTagCtrlItem* row, const CRect& rect);
    // The marker of where a dragged tag would go, over the painted client area.
    void DrawDropMarker(LtUserMemBitmap* bitmap);
    Kernel::CPtr<LtUserMemBitmap> GetRowHighlight(const CRect& rect, int kind);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* window);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnContextMenu(CWnd* window, CPoint point);
    LRESULT OnWheelQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // GetSysColor; tests give colours of their own.
    virtual COLORREF GetSystemColour(int index) const;

    void LoadImages();
    void ComputeColumns();
    void ComputeRowWidth();
    void LayoutNode(AlbumItemTagCtrlItem* node, int& y);
    void ComputeTreeRect();
    void ShowScrollBars();
    void SetScrollRanges();
    // Whether the bar (SB_HORZ or SB_VERT) is shown: its style, and room for it in the window.
    BOOL HasScrollBar(int bar) const;
    // Applies a scroll-bar code to the bar; line is the step of one line.
    void Scroll(int bar, UINT code, const SCROLLINFO& info, int line);
    // The rows of the album's top-level tags and their descendants, counted in one pass.
    void AddTopLevelTags();
    void AddTagNode(AlbumItemTag* tag);
    void RemoveTagNode(AlbumItemTag* tag);
    // Every pointer into the node's subtree is cleared before it goes.
    void ForgetNode(AlbumItemTagCtrlItem* node);
    void DeleteNodes();
    void SortRoots();
    void GetVisibleRootRange(int& first, int& last) const;
    void PaintBackground(LtUserMemBitmap* target, const CRect& clip);
    // Which parts of the rows one painting pass draws: all into the bitmap, or the bitmap's
    // pixels first and the labels (names and check images) then onto a context over them.
    enum class RowParts { All, Pixels, Labels };
    void PaintRows(LtUserMemBitmap* target, const CRect& clip, RowParts parts, CDC* labels);
    void PaintRow(LtUserMemBitmap* target, AlbumItemTagCtrlItem* node, const CRect& row, const CRect& clip,
                  BOOL withChildren, RowParts parts = RowParts::All, CDC* labels = nullptr);
    // The row's pixels: highlight, meter, triangle and icon, with the name and check image too
    // when asked.
    void PaintRowPixels(LtUserMemBitmap* target, AlbumItemTagCtrlItem* node, const CRect& row, const CRect& clip,
                        BOOL withLabels);
    void DrawItemNameOn(HDC dc, AlbumItemTagCtrlItem* row, const CRect& rect);
    // The row's check image onto the context, from a picture that carries its sharper form.
    void DrawCheckOn(CDC& dc, AlbumItemTagCtrlItem* node, const CRect& place);
    void RefreshHover();
    void ReleaseAll();
    // Runs a tag change as an undoable command.
    static void RunUndoable(Cmd* command);

    // Geometry.
    int m_rowWidth = 0;
    int m_minimumNameWidth = MinimumMeterWidth / 2 + MinimumMeterWidth;
    int m_nameWidth = 0;
    int m_referenceLevel = 0;
    int m_meterWidth = MinimumMeterWidth;
    int m_meterSquares = 4;
    int m_indent = 14;
    CRect m_treeRect{0, 0, 0, 0};
    int m_layoutLock = 0;

    // Pointer state.
    std::unique_ptr<AlbumItemTagCtrlHitTestTracker> m_hoverTracker;
    int m_pressPart = 0;
    int m_releasePart = 0;
    CPoint m_pressPoint{0, 0};
    BOOL m_sawButtonUp = FALSE;
    BOOL m_sawDoubleClick = FALSE;
    BOOL m_sawMove = FALSE;
    CPoint m_pointer{0, 0};
    CPoint m_lastTracked{-1, -1};
    HCURSOR m_handCursor = nullptr;
    HCURSOR m_noDropCursor = nullptr;
    HCURSOR m_beamCursor = nullptr;
    HCURSOR m_selectedCursor = nullptr;
    HCURSOR m_dropChildCursor = nullptr;
    HCURSOR m_dropBeforeCursor = nullptr;
    HCURSOR m_dropAfterCursor = nullptr;

    // Drag state.
    std::unique_ptr<CImageList> m_dragImage;
    BOOL m_tagDrag = FALSE;
    BOOL m_releasingCapture = FALSE;
    BOOL m_captured = FALSE;
    std::unique_ptr<AlbumItemTagCtrlHitTestTracker> m_dragTracker;
    CArray<tagLogicalDragRect> m_dropSlots;
    CSize m_hotSpot{0, 0};
    AlbumItemTagCtrlItem* m_dropTarget = nullptr;
    int m_dropPosition = TagDropNone;
    BOOL m_leftButtonDown = FALSE;
    UINT_PTR m_hoverExpandTimer = 0;
    UINT_PTR m_autoScrollTimer = 0;

    // Rows.
    CTypedPtrArray<CPtrArray, AlbumItemTagCtrlItem*> m_roots;
    AlbumItemTagCtrlItem* m_lastVisible = nullptr;
    CString m_fontFace = u"Arial";
    int m_fontHeight = FontHeight;
    AlbumItemTagCtrlItem* m_selected = nullptr;
    AlbumItemTagCtrlItem* m_selectedAtPress = nullptr;
    AlbumItemTagCtrlItem* m_dragged = nullptr;
    // The item counts of the tags while a build or rebuild makes the rows.
    const std::unordered_map<const AlbumItemTag*, int>* m_buildCounts = nullptr;

    // Drawing.
    Kernel::CPtr<LtUserMemBitmap> m_bitmap;
    Kernel::CPtr<LtUserMemBitmap> m_tickImage;
    Kernel::CPtr<LtUserMemBitmap> m_emptyImage;
    Kernel::CPtr<LtUserMemBitmap> m_crossImage;
    // The check images again, with their pictures at twice the size, for the labels' pass.
    std::unique_ptr<OUIBitmapManager> m_checkPictures;
    TreeRowParts::ShownSurface m_shown;
    Kernel::CPtr<LtUserMemBitmap> m_collapsedImage;
    Kernel::CPtr<LtUserMemBitmap> m_expandedImage;
    COLORREF m_meterEmpty = 0;
    COLORREF m_meterFill = 0;
    COLORREF m_triangleColour = 0xFF;
    BYTE m_markerOpacity = 0xFF;
    std::unique_ptr<ThemeBtnBarBkGnd> m_background;
    Kernel::CPtr<LtUserMemBitmap> m_highlights[2];
    int m_displayMode = TagCtrlDisplayNone;

    // Partners.
    std::unique_ptr<TagCtrlDropTarget> m_dropTargetObject;
    std::unique_ptr<AlbumItemTagCtrlTarget> m_target;
    // The target as the frame listed it when the tree was made, compared but never followed.
    const OUICmdTarget* m_listedTarget = nullptr;
    std::unique_ptr<AlbumItemTagIconEditor> m_iconEditor;
    CToolTipCtrl m_toolTip;
    CRect m_toolTipRect{0, 0, 0, 0};
    CString m_toolTipText;
    // Wheel deltas smaller than a notch add up until they make one.
    int m_wheelRemainder = 0;

    // The double-click wait after a left press, and the pointer of the drag-over events.
    UINT_PTR m_waitTimer = 0;
    CPoint m_dragPointer{0, 0};
    CPoint m_previousDragPointer{0, 0};
    // The rename state: the editor, the row, the name last applied and the editor's font. An
    // ended editor is kept until the next one ends, since it may still be inside its handler.
    std::unique_ptr<AlbumItemTagCtrlEditCtrl> m_editor;
    std::unique_ptr<AlbumItemTagCtrlEditCtrl> m_retiredEditor;
    AlbumItemTagCtrlItem* m_renamed = nullptr;
    CString m_lastCommittedName;
    CFont m_editFont;

private:
    void StartDoubleClickWait();
    void StopDoubleClickWait();
    // The press waited long enough or the pointer moved: a press on the row already selected
    // that moved away starts a drag.
    void EndDoubleClickWait();
    void ToggleSearchState(AlbumItemTagCtrlItem* node);
    void OnHoverExpandTimer();
    void OnAutoScrollTimer();
};

// Finds the drop slot under a point: the slot whose [top, bottom) holds its y, else the number
// of slots that end at or above it. The slots lie top to bottom.
class TagVerticalRectInsersionSearch {
public:
    virtual ~TagVerticalRectInsersionSearch() = default;
    // The slot lies wholly above the key.
    virtual BOOL IsLess(const AlbumItemTagCtrl::tagLogicalDragRect* row);
    // The slot lies wholly below the key.
    virtual BOOL IsGreater(const AlbumItemTagCtrl::tagLogicalDragRect* row);
    int FindRow(const CArray<AlbumItemTagCtrl::tagLogicalDragRect>& rows, const CPoint& key);

private:
    CPoint m_key{0, 0};
};
