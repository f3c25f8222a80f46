#pragma once
// XmlDesignSwatchList: the owner-drawn tree of design categories beside a design gallery, in the
// design flyout and in "Choose Theme". Each row is one category key of the design library; a
// category with sub-categories opens and closes by its glyph. Picking a row goes through the
// swatch-list commands, whose hints tell the gallery's owner to show that category.
#include "platform/core/Collections.h"
#include "platform/uihost/controls/Controls.h"
#include "src/design/DesignHints.h"
#include "src/views/commands/CmdTreeCtrl.h"
#include "src/views/trees/TreeRowCtrl.h"
#include "src/views/trees/TreeRowHitTestTracker.h"

#include <memory>

class RegistryKeyTree;
class XmlDesignSwatchList;

// One row: one category key, which the key tree keeps.
class XmlDesignSwatchListItem {
public:
    XmlDesignSwatchListItem() = default;
    // Deletes the children first, then leaves the parent.
    virtual ~XmlDesignSwatchListItem();
    XmlDesignSwatchListItem(const XmlDesignSwatchListItem&) = delete;
    XmlDesignSwatchListItem& operator=(const XmlDesignSwatchListItem&) = delete;

    // Joins the parent's children at the end and measures the name in the list's font.
    void Init(XmlDesignSwatchList* owner, XmlDesignSwatchListItem* parent, RegistryKeyTree* node);

    XmlDesignSwatchList* GetOwner() const { return m_owner; }
    XmlDesignSwatchListItem* GetParent() const { return m_parent; }
    RegistryKeyTree* GetNode() const { return m_node; }
    // The key's name; empty for a key without one.
    CString GetText() const;
    const CSize& GetTextSize() const { return m_textSize; }
    int GetChildCount() const { return static_cast<int>(m_children.GetSize()); }
    // Null outside the range.
    XmlDesignSwatchListItem* GetChild(int index) const;
    BOOL IsExpanded() const { return m_expanded; }
    void SetExpanded(BOOL expanded) { m_expanded = expanded; }
    // In the scrolled content's coordinates; empty while hidden.
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    int GetDepth() const;
    // Every ancestor is open.
    BOOL IsVisible() const;
    // The row is this one or lies below it.
    BOOL Contains(const XmlDesignSwatchListItem* row) const;

private:
    XmlDesignSwatchList* m_owner = nullptr;
    XmlDesignSwatchListItem* m_parent = nullptr;
    RegistryKeyTree* m_node = nullptr;
    CSize m_textSize{0, 0};
    BOOL m_expanded = FALSE;
    CRect m_rect{0, 0, 0, 0};
    CTypedPtrArray<CPtrArray, XmlDesignSwatchListItem*> m_children;
};

// The row under the pointer and its part: 44 the row, 45 the expand glyph of a closed row, 46 the
// collapse glyph of an open one.
class XmlDesignSwatchListHitTestTracker : public TreeRowHitTestTracker<XmlDesignSwatchList, XmlDesignSwatchListItem> {
public:
    static constexpr int HitRow = 44;
    static constexpr int HitExpandGlyph = 45;
    static constexpr int HitCollapseGlyph = 46;

    void Start(UINT periodMs, XmlDesignSwatchList* list) { Attach(periodMs, list); }
    int HitTest(const CPoint& point, int& kind) override;
    XmlDesignSwatchListItem* GetHitItem() const { return m_item; }
    XmlDesignSwatchListItem* GetPreviousHitItem() const { return m_previousItem; }

private:
    XmlDesignSwatchListItem* m_previousItem = nullptr;
};

// Selecting a row and scrolling one into view: view state, run at once and never undone; each
// sends its hint (388, 389) with the row to the navigation receivers.
LUMIVAULT_TREE_CTRL_COMMAND(CmdXmlDesignSwatchListSelection, XmlDesignSwatchListItem, XmlDesignSwatchListItemHint,
                            Selection, HintXmlDesignSwatchListSelection);
LUMIVAULT_TREE_CTRL_COMMAND(CmdXmlDesignSwatchListEnsureVisible, XmlDesignSwatchListItem,
                            XmlDesignSwatchListItemHint, EnsureVisible, HintXmlDesignSwatchListEnsureVisible);

class XmlDesignSwatchList : public TreeRowCtrl<XmlDesignSwatchListItem, XmlDesignSwatchListHitTestTracker> {
    DECLARE_DYNAMIC(XmlDesignSwatchList)
public:
    // The child ids its hosts give it.
    static constexpr UINT FlyoutControlId = 366;
    static constexpr UINT StartupWizardControlId = 384;
    static constexpr UINT ExpandGlyphId = 212;
    static constexpr UINT CollapseGlyphId = 211;
    static constexpr UINT GlyphCursorId = 154;
    static constexpr UINT ToolTipId = 262;
    static constexpr UINT WheelQueryMessage = 0x8457;

    static constexpr int TextLeft = 14;
    static constexpr int TopPad = 4;
    static constexpr int RightPad = 2;
    static constexpr int Margin = 5;
    static constexpr int MinTextWidth = 100;
    static constexpr int GlyphGap = 4;
    static constexpr int Indent = 3;
    static constexpr int FontHeight = 12;

    XmlDesignSwatchList();
    // Frees the layouts' key tree and every row.
    ~XmlDesignSwatchList() override;

    // A visible child of the host (style 0x50000000).
    BOOL Create(CWnd* parent, const RECT& rect, UINT controlId);
    using TreeRowCtrl<XmlDesignSwatchListItem, XmlDesignSwatchListHitTestTracker>::Create;

    // The rows of one kind of design (1024 the design kind's theme categories, 64 the layout
    // categories of the active page's template); once per list.
    void Populate(int kind);
    // A row for the key and, depth first, its sub-keys, unless the key has a row already.
    void AddCategory(RegistryKeyTree* node);
    XmlDesignSwatchListItem* FindRow(const RegistryKeyTree* node) const;

    int GetItemCount() const { return static_cast<int>(m_roots.size()); }
    // Top rows; null outside the range.
    XmlDesignSwatchListItem* GetItem(int index) const;
    XmlDesignSwatchListItem* GetSelection() const { return m_selectedItem; }
    // Run by the selection command.
    void SetSelection(XmlDesignSwatchListItem* row) override;
    void Expand(XmlDesignSwatchListItem* row) override;
    void Collapse(XmlDesignSwatchListItem* row) override;

    void Relayout() { RecalcLayout(); }
    void RecalcLayout() override;
    void UpdateGlyphColours();
    void UpdateCursor() override { TreeRowCtrl::UpdateCursor(); }

    // Parts of a row, relative to its top-left corner.
    CRect GetTextBox(const XmlDesignSwatchListItem* row) const;
    CRect GetGlyphBox(const XmlDesignSwatchListItem* row) const;
    const CRect& GetContentRect() const { return m_contentRect; }
    int GetTextWidth() const { return m_textWidth; }
    int GetWidestDepth() const { return m_widestDepth; }
    RegistryKeyTree* GetLayoutTree() const { return m_layoutTree.get(); }
    void PaintInto(const CRect& clip) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    UINT OnGetDlgCode() { return DLGC_WANTARROWS; }
    LRESULT OnWheelQuery(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()

private:
    // The list picks categories in any view of the album.
    BOOL IsServing() const override { return TRUE; }
    void SelectRow(XmlDesignSwatchListItem* row, BOOL byKey) override;
    XmlDesignSwatchListItem* RowBelowTheEnd(XmlDesignSwatchListItem* last) const override { return last; }
    void UpdateToolTip() override;
    int LayoutRow(XmlDesignSwatchListItem* row, int y, BOOL shown);
    void DrawRow(XmlDesignSwatchListItem* row, const CRect& place, const CRect& clip, CDC* dc);
    int GlyphWidth() const;
    void DeleteAllRows();

    int m_rowWidth = 0;
    int m_textWidth = MinTextWidth;
    int m_widestDepth = 0;
    CRect m_contentRect{0, 0, 0, 0};
    Kernel::CPtr<LtUserMemBitmap> m_expandGlyph;
    Kernel::CPtr<LtUserMemBitmap> m_collapseGlyph;
    COLORREF m_glyphTint = 255;
    std::unique_ptr<RegistryKeyTree> m_layoutTree;
};
