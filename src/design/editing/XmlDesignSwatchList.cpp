/*
 * Builds, lays out and paints the tree of design categories and turns picks into commands.
 * Populate walks a key tree and AddCategory makes one row per key; the rows point at the keys
 * without owning them, so the tree must outlive the rows. RecalcLayout then gives shown rows a
 * rectangle in scrolled content coordinates and hidden rows an empty one, and painting, hit
 * testing and tooltips work from those rectangles. A change of the open state therefore has to be
 * followed by a layout before the next paint. A pick does not set the selection directly but runs
 * commands, which come back through SetSelection.
 */
#include "src/design/editing/XmlDesignSwatchList.h"

#include <algorithm>
#include <vector>

#include "outside/burn/RegistryKeyTree.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/design/DesignHints.h"
#include "src/design/editing/XmlDesignCategories.h"
#include "src/design/wizard/DesignResources.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/document/Cmd.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/views/AlbumModeContentHelper.h"

IMPLEMENT_DYNAMIC(CmdXmlDesignSwatchListSelection, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdXmlDesignSwatchListEnsureVisible, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(XmlDesignSwatchList, CWnd)

BEGIN_MESSAGE_MAP(XmlDesignSwatchList, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_CAPTURECHANGED()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_GETDLGCODE()
ON_MESSAGE(XmlDesignSwatchList::WheelQueryMessage, OnWheelQuery)
END_MESSAGE_MAP()

// Rows.

XmlDesignSwatchListItem::~XmlDesignSwatchListItem()
{
    // Each child's destructor takes itself out of this array, which is what ends the loop.
    // Deleting from the end means no entry has to shift down.
    while (m_children.GetSize() > 0)
        delete m_children[m_children.GetSize() - 1];
    // A row deleted on its own leaves its parent here, so the parent does not delete it a second
    // time. Top rows have no parent, and the list's m_roots is not updated from here.
    if (m_parent != nullptr) {
        for (INT_PTR i = 0; i < m_parent->m_children.GetSize(); ++i)
            if (m_parent->m_children[i] == this) {
                m_parent->m_children.RemoveAt(i);
                break;
            }
    }
}

void XmlDesignSwatchListItem::Init(XmlDesignSwatchList* owner, XmlDesignSwatchListItem* parent, RegistryKeyTree* node)
{
    m_owner = owner;
    m_parent = parent;
    m_node = node;
    // A second Init with the same parent must not list the row twice: the destructor removes one
    // entry only, and the other would be left dangling.
    if (parent != nullptr) {
        BOOL listed = FALSE;
        for (INT_PTR i = 0; i < parent->m_children.GetSize() && !listed; ++i)
            listed = parent->m_children[i] == this ? TRUE : FALSE;
        if (!listed)
            parent->m_children.Add(this);
    }
    // Measured once; the layout and the text box use this stored size, not the current name.
    m_textSize = TreeRowParts::MeasureLabel(GetText());
}

CString XmlDesignSwatchListItem::GetText() const
{
    return m_node != nullptr ? m_node->GetName() : CString();
}

XmlDesignSwatchListItem* XmlDesignSwatchListItem::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_children[index] : nullptr;
}

// Counts the ancestors: 0 for a top row, 2 for a grandchild, which LayoutRow turns into an
// indentation of 2 * 3 = 6 pixels.
int XmlDesignSwatchListItem::GetDepth() const
{
    int depth = 0;
    for (const XmlDesignSwatchListItem* at = m_parent; at != nullptr; at = at->m_parent)
        ++depth;
    return depth;
}

// The row's own open state does not matter here, only that of its ancestors, so a top row is
// visible even when closed.
BOOL XmlDesignSwatchListItem::IsVisible() const
{
    for (const XmlDesignSwatchListItem* at = m_parent; at != nullptr; at = at->m_parent)
        if (!at->m_expanded)
            return FALSE;
    return TRUE;
}

// Climbs from the given row towards the top. A null row gives FALSE and the row itself TRUE, which
// is why Collapse excludes the row itself separately.
BOOL XmlDesignSwatchListItem::Contains(const XmlDesignSwatchListItem* row) const
{
    for (const XmlDesignSwatchListItem* at = row; at != nullptr; at = at->m_parent)
        if (at == this)
            return TRUE;
    return FALSE;
}

// The hover tracker.

int XmlDesignSwatchListHitTestTracker::HitTest(const CPoint& point, int& kind)
{
    if (m_owner == nullptr)
        return 0;
    // The item of the last call is kept so that a move from one row to the next counts as a change
    // although the kind stays 44.
    m_previousItem = m_item;
    m_item = nullptr;
    kind = HitNone;
    int over = HitNone;
    CRect client;
    m_owner->GetClientRect(&client);
    if (client.PtInRect(point) && HitTestTracker::HitTest(point, over) &&
        (m_item = m_owner->HitTestItem(point)) != nullptr) {
        kind = HitRow;
        // Only a row with children has a glyph to hit; on a row without any, the same spot counts
        // as the row itself.
        if (m_item->GetChildCount() > 0) {
            // The glyph box is relative to the row's corner and the row's rectangle is in content
            // coordinates, so both are brought to client coordinates before the point is compared.
            CRect glyph = m_owner->GetGlyphBox(m_item);
            const CRect row = m_owner->LogicalToClient(m_item->GetRect());
            glyph.OffsetRect(row.left, row.top);
            if (glyph.PtInRect(point))
                kind = m_item->IsExpanded() ? HitCollapseGlyph : HitExpandGlyph;
        }
    }
    return kind != m_hitKind || m_item != m_previousItem ? 1 : 0;
}

// The list.

XmlDesignSwatchList::XmlDesignSwatchList()
    : TreeRowCtrl({XmlDesignSwatchListHitTestTracker::HitRow, -1, -1, XmlDesignSwatchListHitTestTracker::HitExpandGlyph,
                   XmlDesignSwatchListHitTestTracker::HitCollapseGlyph})
{
    // Rows start 23 pixels apart: 22 of height and 1 of gap.
    m_rowHeight = 22;
    m_rowGap = 1;
    m_indent = Indent;
    m_topMargin = TopPad;
    m_rightMargin = RightPad;
    m_expandGlyph = AlbumModeContentHelper::LoadPicture(ExpandGlyphId);
    m_collapseGlyph = AlbumModeContentHelper::LoadPicture(CollapseGlyphId);
    m_collapseCursor = m_expandCursor = LoadCursor(GetLocResourceHandle(), MAKEINTRESOURCE(GlyphCursorId));
}

XmlDesignSwatchList::~XmlDesignSwatchList()
{
    // The order matters. The tracker holds a pointer to the row it last hit, so it goes before the
    // rows, and layout rows point into m_layoutTree, so the tree goes last. The theme tree comes
    // from the wizard and is not freed here.
    m_hitTracker.reset();
    DeleteAllRows();
    m_layoutTree.reset();
}

void XmlDesignSwatchList::DeleteAllRows()
{
    // The row pointers are cleared before the rows go, so that none is left dangling. Deleting a
    // top row frees its subtree but leaves its entry in m_roots, hence the clear after the loop.
    m_selectedItem = nullptr;
    m_selectionAtPress = nullptr;
    m_lastShownItem = nullptr;
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it)
        delete *it;
    m_roots.clear();
}

BOOL XmlDesignSwatchList::Create(CWnd* parent, const RECT& rect, UINT controlId)
{
    return CWnd::Create(nullptr, u"", WS_CHILD | WS_VISIBLE, rect, parent, controlId);
}

int XmlDesignSwatchList::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CreateInputParts();
    return 0;
}

// Without a wizard, a key tree or a template on the active page, and for other kinds, no rows are
// added. The tree's root gets no row; its children become the top rows. A second run for layouts
// would replace m_layoutTree while the old rows still point into it, so one run per list is a
// precondition.
void XmlDesignSwatchList::Populate(int kind)
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (wizard != nullptr && kind == DesignSwatchTemplates) {
        if (RegistryKeyTree* tree = wizard->GetTemplateKeyTree(wizard->GetDesignKind()))
            for (int i = 0; i < tree->GetNumChildren(); ++i)
                AddCategory(tree->GetChild(i));
    } else if (wizard != nullptr && kind == DesignSwatchLayouts) {
        if (const XmlDesignTemplate* designTemplate = FindActivePageTemplate()) {
            m_layoutTree = DesignResources::OpenCategoryKeyTree(CategoryKeyName(*designTemplate, kind));
            if (m_layoutTree != nullptr)
                for (int i = 0; i < m_layoutTree->GetNumChildren(); ++i)
                    AddCategory(m_layoutTree->GetChild(i));
        }
    }
    Relayout();
    UpdateGlyphColours();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Depth-first search with an explicit stack. Pushing in reverse makes the rows come off in display
// order, a parent before its children. The result is null when the key has no row.
XmlDesignSwatchListItem* XmlDesignSwatchList::FindRow(const RegistryKeyTree* node) const
{
    std::vector<XmlDesignSwatchListItem*> pending(m_roots.rbegin(), m_roots.rend());
    while (!pending.empty()) {
        XmlDesignSwatchListItem* row = pending.back();
        pending.pop_back();
        if (row->GetNode() == node)
            return row;
        for (int i = row->GetChildCount() - 1; i >= 0; --i)
            pending.push_back(row->GetChild(i));
    }
    return nullptr;
}

void XmlDesignSwatchList::AddCategory(RegistryKeyTree* node)
{
    if (node == nullptr || FindRow(node) != nullptr)
        return;
    // The root key of the tree has no row, so for its children this search gives null and they
    // become top rows.
    XmlDesignSwatchListItem* parent = FindRow(node->GetParent());
    auto* row = new XmlDesignSwatchListItem;
    row->Init(this, parent, node);
    if (parent == nullptr)
        m_roots.push_back(row);
    // The new row must already hang in the tree at this point: the recursive calls find their
    // parent through FindRow, which starts at m_roots.
    for (int i = 0; i < node->GetNumChildren(); ++i)
        AddCategory(node->GetChild(i));
}

XmlDesignSwatchListItem* XmlDesignSwatchList::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_roots[static_cast<size_t>(index)] : nullptr;
}

void XmlDesignSwatchList::SetSelection(XmlDesignSwatchListItem* row)
{
    m_selectedItem = row;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// The flag is ignored, so a pick is handled the same way whatever it says. SetSelection only
// invalidates; the UpdateWindow at the end paints the new selection without waiting for the next
// paint message.
void XmlDesignSwatchList::SelectRow(XmlDesignSwatchListItem* row, BOOL)
{
    if (row == nullptr)
        return;
    // View state: run at once and never kept for undo.
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_SWATCH_LIST_SELECTION);
    session->Add(new CmdXmlDesignSwatchListSelection(IDS_SWATCH_LIST_SELECTION, FALSE, this, row), TRUE);
    session->Add(new CmdXmlDesignSwatchListEnsureVisible(IDS_SWATCH_LIST_ENSURE_VISIBLE, FALSE, this, row), TRUE);
    session->Do();
    if (GetSafeHwnd() != nullptr)
        UpdateWindow();
}

// A row without children is left alone. The rows below had empty rectangles while hidden, so the
// layout must run before the repaint.
void XmlDesignSwatchList::Expand(XmlDesignSwatchListItem* row)
{
    if (row == nullptr || row->GetChildCount() == 0)
        return;
    row->SetExpanded(TRUE);
    Relayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void XmlDesignSwatchList::Collapse(XmlDesignSwatchListItem* row)
{
    if (row == nullptr || row->GetChildCount() == 0)
        return;
    // Only this row's flag changes. Rows below keep theirs, so opening the row again shows the
    // subtree as it was.
    row->SetExpanded(FALSE);
    // A selection that the row hides moves up to the row.
    if (m_selectedItem != nullptr && m_selectedItem != row && row->Contains(m_selectedItem)) {
        // Using the command instead of setting the pointer also sends the selection hint, so the
        // gallery's owner follows to the new category.
        Kernel::CPtr<CmdXmlDesignSwatchListSelection> select =
            new CmdXmlDesignSwatchListSelection(IDS_SWATCH_LIST_SELECTION, FALSE, this, row);
        select->Do();
    }
    Relayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Layout.

int XmlDesignSwatchList::GlyphWidth() const
{
    return TreeRowParts::SizeOf(m_collapseGlyph.GetPtr()).cx;
}

// The widths come from the client area, so without a window nothing is laid out and the rows keep
// the rectangles they have.
void XmlDesignSwatchList::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The shown row whose name reaches furthest right, counting its indentation.
    int reach = -1;
    m_widestDepth = 0;
    std::vector<XmlDesignSwatchListItem*> pending(m_roots.rbegin(), m_roots.rend());
    while (!pending.empty()) {
        XmlDesignSwatchListItem* row = pending.back();
        pending.pop_back();
        const int here = row->GetTextSize().cx + row->GetDepth() * Indent;
        if (here > reach) {
            reach = here;
            m_widestDepth = row->GetDepth();
        }
        if (row->IsExpanded())
            for (int i = row->GetChildCount() - 1; i >= 0; --i)
                pending.push_back(row->GetChild(i));
    }
    CRect client;
    GetClientRect(&client);
    // With a glyph 12 wide the fixed parts take 14 + 4 + 12 + 2 = 32. In a client 165 wide with
    // the widest name at depth 1, the text gets 165 - 32 - 3 = 130 and a row at that depth spans 3
    // to 165. In a client 100 wide the minimum of 100 applies, the rows end at 135 and the content
    // is wider than the client.
    const int parts = TextLeft + GlyphGap + GlyphWidth() + RightPad;
    m_textWidth = std::max(client.Width() - parts - m_widestDepth * Indent, static_cast<int>(MinTextWidth));
    m_rowWidth = parts + m_textWidth;
    // The first row spans 5 to 27 and the next shown one 28 to 50.
    int y = Margin;
    for (XmlDesignSwatchListItem* row : m_roots)
        y = LayoutRow(row, y, TRUE);
    m_contentRect.SetRectEmpty();
    for (XmlDesignSwatchListItem* row : m_roots) {
        const CRect bounds = SubtreeBounds(row);
        if (m_contentRect.IsRectEmpty())
            m_contentRect = bounds;
        else
            m_contentRect.UnionRect(&m_contentRect, &bounds);
    }
    if (!m_roots.empty())
        m_contentRect.bottom += Margin;
    UpdateLastShownItem();
    // The scroll range runs from the content's origin, so the first row's margin scrolls too.
    TreeRowParts::FitScrollBars(*this, CRect(0, 0, m_contentRect.right, m_contentRect.bottom));
}

// Returns the top for the next shown row. A hidden row takes no height but the recursion still
// goes through its subtree, so rectangles from an earlier layout are cleared. An open row below a
// closed one stays hidden, because the flag passed down combines both. The right edge does not
// depend on the depth, which lines the glyphs up.
int XmlDesignSwatchList::LayoutRow(XmlDesignSwatchListItem* row, int y, BOOL shown)
{
    if (shown) {
        row->SetRect(CRect(row->GetDepth() * Indent, y, m_rowWidth + m_widestDepth * Indent, y + m_rowHeight));
        y += m_rowHeight + m_rowGap;
    } else {
        row->SetRect(CRect(0, 0, 0, 0));
    }
    for (int i = 0; i < row->GetChildCount(); ++i)
        y = LayoutRow(row->GetChild(i), y, shown && row->IsExpanded());
    return y;
}

// Leaves room at the right for the glyph even on a row without one, so names end at the same
// place. A name 14 high gets top 4 + (22 - 4 - 14) / 2 = 6; in a row 162 wide with a glyph 12 wide
// the box runs from 14 to 144.
CRect XmlDesignSwatchList::GetTextBox(const XmlDesignSwatchListItem* row) const
{
    const int width = row != nullptr ? row->GetRect().Width() : 0;
    const int height = row != nullptr ? row->GetTextSize().cy : 0;
    const int top = TopPad + (m_rowHeight - TopPad - height) / 2;
    return CRect(TextLeft, top, width - (RightPad + GlyphWidth() + GlyphGap), top + height);
}

// Aligned to the right edge: a 12 by 12 glyph in a row 162 wide lies at 148 to 160 across and 7 to
// 19 down. A null row counts as closed and zero wide.
CRect XmlDesignSwatchList::GetGlyphBox(const XmlDesignSwatchListItem* row) const
{
    const LtUserMemBitmap* glyph = row != nullptr && row->IsExpanded() ? m_collapseGlyph.GetPtr() : m_expandGlyph.GetPtr();
    const CSize size = TreeRowParts::SizeOf(glyph);
    const int right = (row != nullptr ? row->GetRect().Width() : 0) - RightPad;
    const int top = TopPad + (m_rowHeight - TopPad - size.cy) / 2;
    return CRect(right - size.cx, top, right, top + size.cy);
}

void XmlDesignSwatchList::UpdateGlyphColours()
{
    TreeRowParts::RecolourGlyphs({m_expandGlyph.GetPtr(), m_collapseGlyph.GetPtr()}, m_glyphTint);
}

// Painting.

void XmlDesignSwatchList::PaintInto(const CRect& clip)
{
    if (!m_backBuffer)
        return;
    // Painted whatever the album view shows, so the list never shows a stale buffer.
    FillRect24(m_backBuffer.GetPtr(), &clip, AdjustColourLuminance(GetSysColor(COLOR_BTNFACE), 10));
    DrawShownRows(clip, [&](XmlDesignSwatchListItem* row, const CRect& place, CDC* dc) { DrawRow(row, place, clip, dc); });
}

// Does one of two jobs. Without a DC it draws the bitmaps, first the selection bar and then the
// glyph over it; with a DC it draws only the name. A name longer than its box is cut with an
// ellipsis.
void XmlDesignSwatchList::DrawRow(XmlDesignSwatchListItem* row, const CRect& place, const CRect& clip, CDC* dc)
{
    if (dc == nullptr) {
        if (row == m_selectedItem) {
            const CRect bar(place.left + Indent, place.top, place.right, place.bottom);
            DrawPicture(Highlight(m_selectionHighlight, bar.Size(), 0xFF0DA9FA, 0xFF00A8FF), bar, clip);
        }
        if (row->GetChildCount() > 0) {
            CRect glyph = GetGlyphBox(row);
            glyph.OffsetRect(place.left, place.top);
            DrawPicture(row->IsExpanded() ? m_collapseGlyph.GetPtr() : m_expandGlyph.GetPtr(), glyph, clip);
        }
        return;
    }
    CRect text = GetTextBox(row);
    text.OffsetRect(place.left, place.top);
    const CString name = row->GetText();
    ::SetTextColor(dc->m_hDC, row == m_selectedItem ? RGB(255, 75, 0) : GetSysColor(COLOR_WINDOWTEXT));
    DrawText(dc->m_hDC, name, name.GetLength(), &text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

// Tooltips: the glyph under the pointer says what a click on it does.

void XmlDesignSwatchList::UpdateToolTip()
{
    // The row comes from the pointer's position and the part from the tracker. Away from a glyph
    // the method returns without touching the tip.
    XmlDesignSwatchListItem* row = HitTestItem(m_pointer);
    const int kind = HitKind();
    if (row == nullptr || (kind != XmlDesignSwatchListHitTestTracker::HitExpandGlyph &&
                           kind != XmlDesignSwatchListHitTestTracker::HitCollapseGlyph))
        return;
    CRect glyph = GetGlyphBox(row);
    const CRect place = LogicalToClient(row->GetRect());
    glyph.OffsetRect(place.left, place.top);
    CString text;
    text.LoadString(kind == XmlDesignSwatchListHitTestTracker::HitExpandGlyph ? IDS_TIP_EXPAND_BUTTON
                                                                              : IDS_TIP_COLLAPSE_BUTTON);
    m_tip.Set(m_toolTip, this, ToolTipId, glyph, text);
}
