/*
 * Keeps a row for each known folder of the Folder view's hierarchy, lays the rows out as an
 * indented tree and paints them with icon, name, watched mark and photo bar. Folders come in
 * through AddFolderItems, PopulateFromFolderMode or Expand, and every path ends in
 * CreateItemForFolder, which files the row in m_items and, for a top-level folder, in m_roots. A
 * change to what is shown is followed by UpdateLastShownItem, then RecalcLayout, then an
 * invalidate. RecalcLayout fixes column widths first and row rectangles second, and the part
 * rectangles, painting and scroll bars all read those results. Before a row is deleted, ForgetRow
 * must clear every pointer the control still holds to it.
 */
#include "src/frame/trees/FolderTreeCtrl.h"

#include <algorithm>

#include "platform/core/ShellFolders.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/FileInfo.h"
#include "platform/uihost/host/Icons.h"
#include "platform/uihost/host/ImageList.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/archive/PathHelpers.h"
#include "src/archive/WatchedFolders.h"
#include "src/controls/ThemeBtnBarBkGnd.h"
#include "src/views/trees/TreeRowParts.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/TransformBlit.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"

IMPLEMENT_DYNCREATE(FolderTreeCtrl, CWnd)

BEGIN_MESSAGE_MAP(FolderTreeCtrl, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_CREATE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_GETDLGCODE()
ON_WM_CONTEXTMENU()
ON_WM_RBUTTONDOWN()
ON_MESSAGE(FolderTreeCtrl::PaneQueryMessage, OnPaneQuery)
ON_WM_MOUSEWHEEL()
ON_WM_DESTROY()
ON_WM_CAPTURECHANGED()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// Used both as the width of the icon column in the layout sums and as the size asked for when the
// program's own icons are loaded, so the two stay in step.
constexpr int IconSize = 16;

// Sets the top byte to full alpha and leaves the rest: 0x00C56A31 becomes 0xFFC56A31.
COLORREF Opaque(COLORREF colour)
{
    return colour | 0xFF000000;
}

// Gives null when the image can't be loaded or is over 150 pixels in either direction; exactly 150
// still passes. RecalcLayout therefore tests the collapse glyph before it computes columns.
Kernel::CPtr<LtUserMemBitmap> LoadGlyph(UINT id)
{
    Kernel::CPtr<LtUserMemBitmap> glyph = new LtUserMemBitmap;
    if (glyph->LoadResourceImage(GetLocResourceHandle(), id, u"PNG", 32) != 1 || glyph->GetWidth() > 150 ||
        glyph->GetHeight() > 150)
        return nullptr;
    return glyph;
}

// The special roots whose folders keep their own icons.
BOOL IsSpecialEntry(AlbumItemFolderTreeItem* folder)
{
    // Receives which special folder it is; here only the yes or no counts, while GetFolderIcon
    // compares the value itself.
    int special = -1;
    return folder != nullptr && folder->GetSpecialFolder(special) ? TRUE : FALSE;
}

// One factory shared by all trees. The constructor reads it once, so a tree built before it is set
// stays without a command target.
FolderTreeCtrl::TargetFactory g_targetFactory = nullptr;

} // namespace

void FolderTreeCtrl::SetTargetFactory(TargetFactory factory)
{
    g_targetFactory = factory;
}

FolderTreeCtrl::FolderTreeCtrl()
    : TreeRowCtrl({HitFolderNode, HitFolderName, HitFolderRight, HitFolderExpand, HitFolderCollapse})
{
    LoadGlyphs();
    m_fillColour = 0xFFC56A31;
    if (g_targetFactory != nullptr) {
        // Noted when the target is made, because it decides in the destructor who has to delete
        // it.
        m_targetListed = MainFrame::GetMainFrame() != nullptr ? TRUE : FALSE;
        m_target = g_targetFactory(this);
    }
}

FolderTreeCtrl::~FolderTreeCtrl()
{
    if (m_target != nullptr) {
        // A frame that listed the target deletes it itself once it goes first.
        MainFrame* frame = MainFrame::GetMainFrame();
        // A target that was never listed belongs to the tree. A listed one is deleted here only
        // while the frame still exists and still lists it; otherwise the frame has already deleted
        // it and a second delete would corrupt the heap.
        if (m_targetListed ? frame != nullptr && frame->HasCommandTarget(m_target) : TRUE)
            delete m_target;
        m_target = nullptr;
    }
    // The editor goes before the rows, since it refers to one of them. The trackers go after the
    // rows, since DeleteAllItems still calls them through ForgetRow.
    EndRename();
    DeleteAllItems();
    m_hitTracker.reset();
    delete m_dropTracker;
    m_dropTracker = nullptr;
    // The map owns its icon handles. An entry may be null, because a failed load is remembered
    // too.
    for (auto& entry : m_icons)
        if (entry.second != nullptr)
            DestroyIcon(entry.second);
}

void FolderTreeCtrl::LoadGlyphs()
{
    m_collapseGlyph = LoadGlyph(CollapseGlyphId);
    m_expandGlyph = LoadGlyph(ExpandGlyphId);
    m_watchedGlyph = LoadGlyph(WatchedGlyphId);
}

int FolderTreeCtrl::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // Lives as long as the window, not the object: OnDestroy revokes and deletes it.
    m_dropTarget = new FolderCtrlDropTarget(this);
    m_dropTarget->Register(this);
    CreateInputParts();
    m_collapseCursor = m_expandCursor = LoadCursor(GetLocResourceHandle(), MAKEINTRESOURCE(154));
    m_renameCursor = LoadCursor(nullptr, MAKEINTRESOURCE(32513));
    return 0;
}

void FolderTreeCtrl::OnDestroy()
{
    // The editor and the timers are ended while the window still exists, as is the drop
    // registration, which is tied to the window handle.
    EndRename();
    StopTimers(TRUE, TRUE);
    if (m_dropTarget != nullptr) {
        m_dropTarget->Revoke();
        delete m_dropTarget;
        m_dropTarget = nullptr;
    }
    CWnd::OnDestroy();
}

// Null when there is no album view, no mode, or a mode other than the Folder view. Callers take
// null to mean that the tree isn't serving, and IsServing rests on the same test.
FolderMode* FolderTreeCtrl::GetFolderMode() const
{
    LumivaultView* view = GetAlbumView();
    AlbumViewMode* mode = view != nullptr ? view->GetMode() : nullptr;
    return mode != nullptr && (mode->GetModeId() & 0x100) != 0 ? dynamic_cast<FolderMode*>(mode) : nullptr;
}

// Adds rows for whatever the hierarchy holds and removes none. Folders that already have a row are
// left as they are, so a repeated call makes no duplicates.
void FolderTreeCtrl::PopulateFromFolderMode()
{
    FolderMode* mode = GetFolderMode();
    if (mode == nullptr || mode->GetHierarchy() == nullptr)
        return;
    std::vector<AlbumItemFolderTreeItem*> folders;
    mode->GetHierarchy()->CollectAll(folders);
    AddFolderItems(folders);
    RefreshColours();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void FolderTreeCtrl::AddFolderItems(const std::vector<AlbumItemFolderTreeItem*>& folders)
{
    BOOL visibleAdded = FALSE;
    CreateItemsForFolders(folders, visibleAdded);
    // Rows added under a collapsed or hidden parent change nothing on screen. They get their
    // rectangles at the next layout, at the latest when Expand opens the parent.
    if (!visibleAdded)
        return;
    UpdateLastShownItem();
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void FolderTreeCtrl::CreateItemsForFolders(const std::vector<AlbumItemFolderTreeItem*>& folders, BOOL& visibleAdded)
{
    for (AlbumItemFolderTreeItem* folder : folders)
        CreateItemForFolder(folder, visibleAdded);
}

// Finds or makes the folder's row, making missing ancestors first. For a path A, B, C with no rows
// yet, asking for C recurses to B and then A, and the rows are made in the order A, B, C. The flag
// is only ever set to TRUE here, so the caller must start it at FALSE and can gather it over many
// folders.
FolderTreeCtrlItem* FolderTreeCtrl::CreateItemForFolder(AlbumItemFolderTreeItem* folder, BOOL& visibleAdded)
{
    // The hierarchy's invisible top node has no row; its children are the roots.
    if (folder == nullptr || folder->GetParent() == nullptr)
        return nullptr;
    if (FolderTreeCtrlItem* existing = m_items.Find(folder))
        return existing;
    AlbumItemFolderTreeItem* parentFolder = folder->GetParent();
    // A null parent marks a root: either the folder lies straight under the invisible top node, or
    // no ancestor row applies.
    FolderTreeCtrlItem* parent = parentFolder->GetParent() != nullptr ? CreateItemForFolder(parentFolder, visibleAdded)
                                                                      : nullptr;
    auto* row = new FolderTreeCtrlItem;
    row->Init(this, parent, folder);
    m_items.Add(row, FALSE);
    if (parent == nullptr) {
        // Roots keep the hierarchy's order.
        const auto placeOf = [parentFolder](FolderTreeCtrlItem* root) {
            // A root's place is its index among the top node's children. With A, B, C in the
            // hierarchy and rows for A and C, B has place 1, the first root with a larger place is
            // C, and B goes in between. A root not found there counts as last.
            for (int i = 0; i < parentFolder->GetChildCount(FALSE); ++i)
                if (parentFolder->GetChild(i, FALSE) == root->GetFolder())
                    return i;
            return parentFolder->GetChildCount(FALSE);
        };
        const int place = placeOf(row);
        auto at = std::find_if(m_roots.begin(), m_roots.end(),
                               [&](FolderTreeCtrlItem* root) { return placeOf(root) > place; });
        m_roots.insert(at, row);
        visibleAdded = TRUE;
    } else if (parent->IsExpanded() && parent->IsShown()) {
        visibleAdded = TRUE;
    }
    return row;
}

// Drops every pointer to the row and its descendants, but deletes nothing. It must run while the
// branch is still alive and linked, because it walks the children and asks for ancestry.
void FolderTreeCtrl::ForgetRow(FolderTreeCtrlItem* row)
{
    std::vector<FolderTreeCtrlItem*> branch{row};
    row->CollectDescendants(branch);
    for (FolderTreeCtrlItem* gone : branch) {
        if (m_hitTracker != nullptr)
            m_hitTracker->Forget(gone);
        if (m_dropTracker != nullptr)
            m_dropTracker->Forget(gone);
        if (gone == m_renameItem) {
            // Cleared before EndRename, so that ending the edit no longer finds the row that is
            // about to go.
            m_renameItem = nullptr;
            EndRename();
        }
    }
    if (m_selectedItem != nullptr && (m_selectedItem == row || m_selectedItem->IsDescendantOf(row)))
        SetSelection(nullptr);
    // These two are plain remembered pointers, so nulling them is enough; the selection above goes
    // through SetSelection because it also needs a repaint.
    for (FolderTreeCtrlItem** kept : {&m_lastShownItem, &m_selectionAtPress})
        if (*kept != nullptr && (*kept == row || (*kept)->IsDescendantOf(row)))
            *kept = nullptr;
    m_items.Remove(row, TRUE);
}

void FolderTreeCtrl::RemoveFolderItems(const std::vector<AlbumItemFolderTreeItem*>& folders)
{
    BOOL removed = FALSE;
    for (AlbumItemFolderTreeItem* folder : folders) {
        FolderTreeCtrlItem* row = m_items.Find(folder);
        // Folders without a row are passed over, so the list may name folders the tree never
        // showed.
        if (row == nullptr)
            continue;
        ForgetRow(row);
        // The row is still read here for its parent, so the delete has to come after this step.
        if (row->GetParent() == nullptr)
            m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), row), m_roots.end());
        delete row;
        removed = TRUE;
    }
    if (!removed)
        return;
    UpdateLastShownItem();
    RecalcLayout();
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
        // Whatever moved under the still pointer is what the tracker reports now.
        UpdateHitTracker();
    }
}

// Deletes through the roots only, each after ForgetRow has cleared its whole branch, and empties
// the lists afterwards.
void FolderTreeCtrl::DeleteAllItems()
{
    for (FolderTreeCtrlItem* root : m_roots) {
        ForgetRow(root);
        delete root;
    }
    m_roots.clear();
    m_items.RemoveAll();
    m_lastShownItem = m_selectedItem = m_selectionAtPress = nullptr;
}

void FolderTreeCtrl::SetFoldersUpdating(BOOL updating, const std::vector<AlbumItemFolderTreeItem*>& folders)
{
    // Hands the updating state to each row's expander cache. Repainting waits until the update is
    // over, so the expand glyphs are redrawn once with their settled state.
    for (AlbumItemFolderTreeItem* folder : folders)
        if (FolderTreeCtrlItem* row = m_items.Find(folder))
            row->SetExpanderCache(updating);
    if (!updating)
        InvalidateFolders(folders);
}

void FolderTreeCtrl::InvalidateFolder(AlbumItemFolderTreeItem* folder)
{
    FolderTreeCtrlItem* row = m_items.Find(folder);
    // LayoutItem gives hidden rows an empty rectangle, so there is nothing to repaint for them.
    if (row == nullptr || GetSafeHwnd() == nullptr || row->GetRect().IsRectEmpty())
        return;
    // Row rectangles are in unscrolled tree coordinates, while InvalidateRect wants client ones.
    const CRect client = LogicalToClient(row->GetRect());
    InvalidateRect(&client, TRUE);
}

void FolderTreeCtrl::InvalidateFolders(const std::vector<AlbumItemFolderTreeItem*>& folders)
{
    for (AlbumItemFolderTreeItem* folder : folders)
        InvalidateFolder(folder);
}

void FolderTreeCtrl::Expand(FolderTreeCtrlItem* item)
{
    if (item == nullptr)
        return;
    if (item->GetFolder() != nullptr && GetFolderMode() != nullptr) {
        // The folder's sub-folders are read first, so the row opens onto all of them.
        AlbumItemFolderTreeItem* folder = item->GetFolder();
        std::vector<AlbumItemFolderTreeItem*> children;
        // Asked with TRUE so that the sub-folders are read now; the loop then fetches them by
        // index from what was read.
        const int count = folder->GetChildCount(TRUE);
        for (int i = 0; i < count; ++i)
            children.push_back(folder->GetChild(i, FALSE));
        // The result isn't looked at, since the layout is recomputed below in any case.
        BOOL visibleAdded = FALSE;
        CreateItemsForFolders(children, visibleAdded);
    }
    item->MarkExpanded();
    UpdateLastShownItem();
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void FolderTreeCtrl::Collapse(FolderTreeCtrlItem* item)
{
    if (item == nullptr || GetFolderMode() == nullptr)
        return;
    // Only this row is closed. Expanded rows below it keep their own state and show again when it
    // is reopened.
    item->ClearExpandedFlag();
    // A selection hidden by the collapse moves up to the row that hides it.
    if (m_selectedItem != nullptr && m_selectedItem->IsDescendantOf(item))
        SelectRow(item);
    UpdateLastShownItem();
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Gathers the expanded rows first and collapses them afterwards, because the walk steers by the
// very flags that Collapse clears. Parents come before children, so a selection deep in a branch
// moves straight to its outermost expanded ancestor. Branches under a collapsed row aren't reached
// and keep their state.
void FolderTreeCtrl::CollapseAll()
{
    std::vector<FolderTreeCtrlItem*> pending(m_roots.rbegin(), m_roots.rend());
    std::vector<FolderTreeCtrlItem*> expanded;
    while (!pending.empty()) {
        FolderTreeCtrlItem* row = pending.back();
        pending.pop_back();
        if (!row->IsExpanded())
            continue;
        expanded.push_back(row);
        for (int i = row->GetChildCount() - 1; i >= 0; --i)
            pending.push_back(row->GetChild(i));
    }
    for (FolderTreeCtrlItem* row : expanded)
        Collapse(row);
}

// Counts expanded rows that can be reached through expanded rows only. With A open, B open inside
// it and C closed, the result is 2, even if C has open rows below it.
int FolderTreeCtrl::GetExpandedCount()
{
    int count = 0;
    std::vector<FolderTreeCtrlItem*> pending(m_roots.begin(), m_roots.end());
    while (!pending.empty()) {
        FolderTreeCtrlItem* row = pending.back();
        pending.pop_back();
        if (!row->IsExpanded())
            continue;
        ++count;
        for (int i = 0; i < row->GetChildCount(); ++i)
            pending.push_back(row->GetChild(i));
    }
    return count;
}

void FolderTreeCtrl::SetSelection(FolderTreeCtrlItem* item)
{
    // Sets the pointer without any of the work of SelectRow. The whole window is redrawn, because
    // both the old and the new row change their look.
    m_selectedItem = item;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void FolderTreeCtrl::RefreshColours()
{
    FolderMode* mode = GetFolderMode();
    if (mode == nullptr)
        return;
    // The helper loads its colours before SelectionColour is read below; the other way round the
    // bar would keep the former colour.
    if (AlbumModeContentHelper* helper = mode->GetContentHelper())
        helper->LoadColours();
    m_fillColour = Opaque(PhotowellModeContentHelper::SelectionColour);
    m_emptyColour = TreeRowParts::EmptyBarColour();
    TreeRowParts::RecolourGlyphs({m_expandGlyph.GetPtr(), m_collapseGlyph.GetPtr()}, m_glyphKeyColour);
}

// Layout.

void FolderTreeCtrl::RecalcLayout()
{
    // Rows stay put while a name is being edited, so the editor doesn't lose its place over its
    // row. Whatever changed meanwhile waits for the next layout after the edit.
    if (GetSafeHwnd() == nullptr || m_renameEdit != nullptr)
        return;
    if (m_collapseGlyph)
        ComputeColumns();
    // Needs the text column and bar widths that ComputeColumns has just set.
    ComputeRowWidth();
    int y = 0;
    for (FolderTreeCtrlItem* root : m_roots)
        y = LayoutItem(root, y, TRUE);
    m_extent.SetRectEmpty();
    for (FolderTreeCtrlItem* root : m_roots) {
        const CRect bounds = SubtreeBounds(root);
        if (bounds.IsRectEmpty())
            continue;
        if (m_extent.IsRectEmpty())
            m_extent = bounds;
        else
            m_extent.UnionRect(&m_extent, &bounds);
    }
    TreeRowParts::FitScrollBars(*this, m_extent);
}

// Finds the row whose name reaches furthest right, indent included, and gives the bar the client
// width left over. Only rows open to view count. With an indent of 20, a 100 pixel name at depth 0
// reaches 100, but a 70 pixel name at depth 2 reaches 110 and wins.
void FolderTreeCtrl::ComputeColumns()
{
    int widest = 0;
    m_widestTextDepth = 0;
    std::vector<std::pair<FolderTreeCtrlItem*, int>> pending;
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it)
        pending.emplace_back(*it, 0);
    BOOL first = TRUE;
    while (!pending.empty()) {
        auto [row, depth] = pending.back();
        pending.pop_back();
        const int reach = row->GetNameExtent().cx + depth * m_indent;
        if (first || reach > widest) {
            widest = reach;
            m_widestTextDepth = depth;
            first = FALSE;
        }
        if (row->IsExpanded())
            for (int i = row->GetChildCount() - 1; i >= 0; --i)
                pending.emplace_back(row->GetChild(i), depth + 1);
    }
    // Takes the indent off again, leaving the name's own width: 110 - 2 * 20 = 70.
    m_textColumnWidth = widest - m_widestTextDepth * m_indent;
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    const int fixed = m_leftMargin + TreeRowParts::SizeOf(m_collapseGlyph.GetPtr()).cx + m_glyphGap + IconSize + m_iconGap +
                      m_textGap + TreeRowParts::SizeOf(m_watchedGlyph.GetPtr()).cx + m_barGap + m_rightMargin;
    const int space = client.Width() - fixed - m_widestTextDepth * m_indent - m_textColumnWidth;
    // In a narrow window the space may be small or negative. The minimum then holds, the rows grow
    // wider than the client area, and the horizontal scroll bar has to cover the rest.
    m_barWidth = std::max(space, m_minBarWidth);
    // The last cell needs no gap after it, so one gap is added before dividing. A bar of 100 with
    // cells of 6 and gaps of 2 gives 102 / 8 = 12 cells, which take 94 pixels.
    m_cellCount = (m_barWidth + m_cellGap) / (m_cellSize.cx + m_cellGap);
}

// Width of a row at the widest name's depth. The sum must hold the same parts as the fixed width
// in ComputeColumns and the part rectangles below; a part added in one place has to be added in
// all.
void FolderTreeCtrl::ComputeRowWidth()
{
    m_rowWidth = TreeRowParts::SizeOf(m_collapseGlyph.GetPtr()).cx + m_leftMargin + m_glyphGap + IconSize + m_iconGap +
                 m_textColumnWidth + m_textGap + TreeRowParts::SizeOf(m_watchedGlyph.GetPtr()).cx + m_barGap + m_barWidth +
                 m_rightMargin;
}

// Places the row at y and returns the y for the next one, depth first. Hidden rows take no height.
int FolderTreeCtrl::LayoutItem(FolderTreeCtrlItem* item, int y, BOOL shown)
{
    if (shown) {
        const int depth = item->GetDepth();
        const int left = depth * m_indent;
        // Shallower rows are made wider, so all rows end at the same right edge. With an indent of
        // 20, a widest depth of 2 and a row width of 300, a root spans 0 to 340 and a row at depth
        // 2 spans 40 to 340.
        item->SetRect(CRect(left, y, left + m_rowWidth - (depth - m_widestTextDepth) * m_indent, y + m_rowHeight));
        y += m_rowHeight + m_rowGap;
    } else {
        item->SetRect(CRect(0, 0, 0, 0));
    }
    // Children are visited even when hidden, so that rectangles from an earlier layout are
    // emptied.
    for (int i = 0; i < item->GetChildCount(); ++i)
        y = LayoutItem(item->GetChild(i), y, shown && item->IsExpanded());
    return y;
}

void FolderTreeCtrl::GetCollapseGlyphRect(FolderTreeCtrlItem*, CRect& rect)
{
    const CSize size = TreeRowParts::SizeOf(m_collapseGlyph.GetPtr());
    rect.SetRect(m_leftMargin, CenteredTop(size.cy), m_leftMargin + TreeRowParts::SizeOf(m_expandGlyph.GetPtr()).cx,
                 CenteredTop(size.cy) + size.cy);
}

void FolderTreeCtrl::GetExpandGlyphRect(FolderTreeCtrlItem*, CRect& rect)
{
    const CSize size = TreeRowParts::SizeOf(m_expandGlyph.GetPtr());
    rect.SetRect(m_leftMargin, CenteredTop(size.cy), m_leftMargin + size.cx, CenteredTop(size.cy) + size.cy);
}

void FolderTreeCtrl::GetIconRect(FolderTreeCtrlItem*, CRect& rect)
{
    const int left = TreeRowParts::SizeOf(m_collapseGlyph.GetPtr()).cx + m_leftMargin + m_glyphGap;
    rect.SetRect(left, m_topMargin, left + IconSize, m_topMargin + IconSize);
}

// The name fills what lies between the icon and the parts anchored on the right. At the widest
// name's depth that is exactly m_textColumnWidth; shallower rows get the saved indent on top.
void FolderTreeCtrl::GetNameRect(FolderTreeCtrlItem* item, CRect& rect)
{
    CRect icon;
    GetIconRect(item, icon);
    const int width = item != nullptr ? item->GetRect().Width() : 0;
    const int height = item != nullptr ? item->GetNameExtent().cy : 0;
    rect.SetRect(icon.left + IconSize + m_iconGap, CenteredTop(height),
                 width - (m_rightMargin + m_barWidth + m_textGap + TreeRowParts::SizeOf(m_watchedGlyph.GetPtr()).cx + m_barGap),
                 CenteredTop(height) + height);
}

void FolderTreeCtrl::GetWatchedGlyphRect(FolderTreeCtrlItem* item, CRect& rect)
{
    const CSize size = TreeRowParts::SizeOf(m_watchedGlyph.GetPtr());
    const int width = item != nullptr ? item->GetRect().Width() : 0;
    // Measured from the right edge, which LayoutItem makes common to all rows, so the watched
    // marks and bars line up in columns at any depth.
    const int right = width - m_rightMargin - m_barWidth - m_barGap;
    const int top = (m_rowHeight - size.cy) / 2;
    rect.SetRect(right - size.cx, top, right, top + size.cy);
}

void FolderTreeCtrl::GetPhotoBarRect(FolderTreeCtrlItem* item, CRect& rect)
{
    const int width = item != nullptr ? item->GetRect().Width() : 0;
    const int right = width - m_rightMargin;
    rect.SetRect(right - m_barWidth, CenteredTop(m_cellSize.cy), right, CenteredTop(m_cellSize.cy) + m_cellSize.cy);
}

// Rounds the share to the nearest whole cell: 3 of 40 photos in 10 cells give 0.75, so 1. A folder
// with photos always shows at least one cell if there are any: 1 of 100 would round to 0 but gives
// 1. A total of zero avoids the division, and the clamp keeps a count above the total within the
// bar.
int FolderTreeCtrl::FilledCells(int cells, int count, int total)
{
    int filled = total >= 1 ? static_cast<int>(static_cast<double>(cells) * count / total + 0.5) : 0;
    if (filled == 0 && count > 0 && cells > 0)
        filled = 1;
    return std::clamp(filled, 0, std::max(cells, 0));
}

// Painting.

void FolderTreeCtrl::PaintInto(const CRect& clip)
{
    if (!m_backBuffer)
        return;
    DrawBackground(clip);
    // One counter object serves all the rows of this paint.
    FolderTreeCtrlItemPhotoInfo info(GetFolderMode());
    DrawShownRows(clip, [&](FolderTreeCtrlItem* item, const CRect& row, CDC* dc) { DrawItem(item, row, clip, info, dc); });
}

void FolderTreeCtrl::DrawBackground(const CRect& clip)
{
    FillRect24(m_backBuffer.GetPtr(), &clip, GetSysColor(COLOR_BTNFACE));
}

LtUserMemBitmap* FolderTreeCtrl::GetRowHighlight(CSize size, BOOL drop)
{
    return drop ? Highlight(m_dropHighlight, size, 0xFF1BE40B, 0xFF1DEB00)
                : Highlight(m_selectionHighlight, size, 0xFF0DA9FA, 0xFF00A8FF);
}

BOOL FolderTreeCtrl::IsWatched(AlbumItemFolderTreeItem* folder)
{
    LumivaultDoc* document = g_pAlbumDoc;
    WatchedFolders* watched = document != nullptr ? document->GetWatchedFolders() : nullptr;
    return watched != nullptr && folder != nullptr ? watched->IsWatched(folder->GetPath()) : FALSE;
}

// Returns a handle that m_icons owns, so callers must not destroy it. Null means that no icon is
// drawn.
HICON FolderTreeCtrl::GetFolderIcon(AlbumItemFolderTreeItem* folder, BOOL hasPhotos)
{
    if (folder == nullptr)
        return nullptr;
    AlbumItemFolderTreeItem* parent = folder->GetParent();
    int parentSpecial = -1;
    const BOOL parentKeepsIcons =
        parent != nullptr && parent->GetSpecialFolder(parentSpecial) &&
        (parentSpecial == CSIDL_DRIVES || parentSpecial == CSIDL_PERSONAL);
    // A plain disk folder with photos shares the icon of the pictures folder. Special folders,
    // folders without photos and those straight under My Computer or My Documents are looked up by
    // their own path and so show their own icon.
    const BOOL ordinary = hasPhotos && folder->GetKind() == AlbumItemFolderTreeItem::DiskFolder &&
                          !IsSpecialEntry(folder) && !parentKeepsIcons;
    CString key;
    UINT ownIcon = 0;
    if (ordinary) {
        TCHAR pictures[1024] = {};
        // If the path can't be had, the key stays empty and the function returns null below.
        if (SHGetFolderPath(nullptr, CSIDL_MYPICTURES, nullptr, 0, pictures) == 0)
            key = pictures;
    } else if (folder->GetKind() == AlbumItemFolderTreeItem::DiskFolder) {
        key = folder->GetPath();
    } else {
        // The CD labels and the projects are no places on disk, so the program's own icons
        // stand for them; "#" keeps their keys apart from every path.
        ownIcon = folder->GetKind() == AlbumItemFolderTreeItem::Projects ? ProjectsIconId : DiskIconId;
        // For example, icon 1180 is kept under "#1180".
        key.Format(u"#%u", ownIcon);
    }
    if (key.IsEmpty())
        return nullptr;
    const auto found = m_icons.find(key);
    // A null kept from a failed load is returned as well, so the load isn't tried again at each
    // paint.
    if (found != m_icons.end())
        return found->second;
    if (ownIcon != 0) {
        const HICON icon = static_cast<HICON>(
            LoadImage(GetLocResourceHandle(), MAKEINTRESOURCE(ownIcon), IMAGE_ICON, IconSize, IconSize, 0));
        m_icons[key] = icon;
        return icon;
    }
    SHFILEINFO info;
    SHGetFileInfo(key, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON);
    m_icons[key] = info.hIcon;
    return info.hIcon;
}

void FolderTreeCtrl::DrawItem(FolderTreeCtrlItem* item, const CRect& row, const CRect& clip,
                              FolderTreeCtrlItemPhotoInfo& info, CDC* dc)
{
    // The part rectangles are relative to the row's corner; this moves them to where the row is
    // being painted.
    const auto shifted = [&row](CRect part) {
        part.OffsetRect(row.left, row.top);
        return part;
    };
    int count = 0, total = 0;
    info.GetCounts(item->GetFolder(), FALSE, count, total);
    CRect part;
    if (dc == nullptr) {
        // Starts at the tree's left margin, moved by the horizontal scroll, and not at the row's
        // indent, so the highlight of a nested row runs the full width.
        const CRect highlight(m_leftMargin - GetScrollPos(GetSafeHwnd(), SB_HORZ), row.top, row.right, row.bottom);
        const BOOL dropRow = m_dropTracker != nullptr && m_dropTracker->GetItem() == item;
        // During a drag the drop colour wins over the selection colour on the same row.
        if (dropRow || item == m_selectedItem)
            DrawPicture(GetRowHighlight(highlight.Size(), dropRow), highlight, clip);
        if (IsWatched(item->GetFolder())) {
            GetWatchedGlyphRect(item, part);
            DrawPicture(m_watchedGlyph.GetPtr(), shifted(part), clip);
        }
        GetPhotoBarRect(item, part);
        DrawBar(shifted(part), FilledCells(m_cellCount, count, total), clip);
        // The collapse glyph needs child rows as well as the expanded state; an expanded row
        // without any falls through to the expander test.
        if (item->GetChildCount() > 0 && item->IsExpanded()) {
            GetCollapseGlyphRect(item, part);
            DrawPicture(m_collapseGlyph.GetPtr(), shifted(part), clip);
        } else if (item->HasExpander(TRUE)) {
            GetExpandGlyphRect(item, part);
            DrawPicture(m_expandGlyph.GetPtr(), shifted(part), clip);
        }
    } else {
        GetNameRect(item, part);
        part = shifted(part);
        ::SetTextColor(dc->m_hDC, item == m_selectedItem ? RGB(255, 75, 0) : GetSysColor(COLOR_WINDOWTEXT));
        DrawText(dc->m_hDC, item->GetName(), item->GetName().GetLength(), &part, 0x8824);
        if (HICON icon = GetFolderIcon(item->GetFolder(), count > 0)) {
            GetIconRect(item, part);
            // The icon is centred on its slot by its real size, as it may not be 16 pixels wide: a
            // 20 pixel icon in a slot starting at 30 has its centre at 38 and is drawn from 28.
            const CPoint centre = shifted(part).CenterPoint();
            IconPixels pixels;
            if (GetIconPixels(icon, &pixels))
                DrawIconEx(dc->m_hDC, centre.x - pixels.width / 2, centre.y - pixels.height / 2, icon, pixels.width,
                           pixels.height, 0, nullptr, DI_NORMAL);
        }
    }
}
