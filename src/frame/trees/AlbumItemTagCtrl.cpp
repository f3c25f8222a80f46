/*
 * Keeps a scrolling tree of album tags, one row per tag, and paints it. Tags come from g_pAlbumDoc
 * and become row objects owned from m_roots downwards; a row rectangle is stored in tree
 * coordinates, and the scroll position is subtracted when a row is painted or hit-tested. A change
 * to the rows runs in a fixed order: alter the nodes, UpdateLastVisibleItem, Layout, Invalidate.
 * Painting goes to the off-screen m_bitmap, first the pixels and then the labels, and m_shown puts
 * the result on the screen. Other members hold bare pointers to rows, so ForgetNode has to run
 * before a row is deleted.
 */
#include "src/frame/trees/AlbumItemTagCtrl.h"

#include <algorithm>
#include <cmath>

#include "outside/2d/O2DLt.h"
#include "outside/ui/BitmapManager.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/ImageList.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtnBarBkGnd.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/AlbumItemTagCtrlHitTestTracker.h"
#include "src/frame/trees/TagCtrlDropTarget.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/TransformBlit.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"

// Creation through the runtime class needs a constructor without arguments, so whatever the
// control needs from outside comes through SetTargetFactory or the document.
IMPLEMENT_DYNCREATE(AlbumItemTagCtrl, CWnd)

BEGIN_MESSAGE_MAP(AlbumItemTagCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(AlbumItemTagCtrl::WheelQueryMessage, OnWheelQuery)
END_MESSAGE_MAP()

namespace {

HCURSOR LoadOwnCursor(UINT id)
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

// Loads a picture with its alpha kept, so that DrawImage can blend it. A failed load gives null,
// which WidthOf and HeightOf turn into 0, so the rectangle arithmetic needs no null checks.
Kernel::CPtr<LtUserMemBitmap> LoadRowImage(UINT id)
{
    ImageLoader loader;
    loader.SetUseResource(TRUE).SetResource(id, u"PNG").SetKeepAlpha(TRUE).SetScaleToMaxDim(TRUE).SetMaxDim(
        ImageLoader::kDefaultMaxDim);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0)
        return nullptr;
    return bitmaps[0];
}

int WidthOf(const Kernel::CPtr<LtUserMemBitmap>& image)
{
    return image ? image->GetWidth() : 0;
}

int HeightOf(const Kernel::CPtr<LtUserMemBitmap>& image)
{
    return image ? image->GetHeight() : 0;
}

// A part of height h placed at the top margin and moved down to the middle of the row's band.
int CentredTop(int height)
{
    // The integer division leaves an odd spare pixel below the part. A part taller than the band
    // gives a negative offset and starts above the top margin.
    return AlbumItemTagCtrl::TopMargin +
           (AlbumItemTagCtrl::RowHeight - AlbumItemTagCtrl::TopMargin - AlbumItemTagCtrl::BottomMargin - height) / 2;
}

// Blends a 32-bit picture, or copies a 24-bit one, fitted into the place, clipped.
void DrawImage(LtUserMemBitmap* target, const CRect& place, LtUserMemBitmap* picture, const CRect& clip)
{
    // The empty-place test also protects the divisions by the place's width and height below.
    if (target == nullptr || picture == nullptr || place.IsRectEmpty())
        return;
    CRect clipped;
    if (!clipped.IntersectRect(&place, &clip))
        return;
    ClipRectToBitmap(target, clipped);
    if (clipped.IsRectEmpty())
        return;
    // The scale runs from target to source: a picture 32 wide in a place 16 wide gives 2.0, so the
    // pixel 8 to the right of place.left reads source column 16. It is worked out from the whole
    // place and not from the clipped part, so a partial repaint picks the same source pixels as a
    // full one.
    const double sx = static_cast<double>(picture->GetWidth()) / place.Width();
    const double sy = static_cast<double>(picture->GetHeight()) / place.Height();
    const O2DLtGeneral transform = O2DLtTranslate(-place.left, -place.top) + O2DLtScale(sx, sy);
    const ShrinkFilterOptions options(CRect(0, 0, picture->GetWidth(), picture->GetHeight()), place);
    if (picture->GetBitsPerPixel() == 32)
        TransformBlend32To24(target, clipped, picture, transform, options);
    else
        TransformCopy24(target, clipped, picture, transform, options);
}

// 0.2 of the face and 0.8 of the shadow, channel by channel, capped at 255.
COLORREF MeterEmptyColour(COLORREF face, COLORREF shadow)
{
    // A face channel of 240 and a shadow channel of 160 give 48 + 128 = 176.
    auto mix = [](int a, int b) { return std::min(255, static_cast<int>(std::lround(0.2 * a + 0.8 * b))); };
    return RGB(mix(GetRValue(face), GetRValue(shadow)), mix(GetGValue(face), GetGValue(shadow)),
               mix(GetBValue(face), GetBValue(shadow)));
}

// Read in the constructor alone, so the factory has to be set before a control is created; a
// control made earlier stays without a target.
AlbumItemTagCtrl::TargetFactory g_targetFactory = nullptr;

PhotowellModeContentHelper* HelperOf(PhotowellMode* mode)
{
    // Gives null for a null mode, and also for a content helper of another type, so callers test
    // the result once.
    return mode != nullptr ? dynamic_cast<PhotowellModeContentHelper*>(mode->GetContentHelper()) : nullptr;
}

} // namespace

// Runs before there is a window, so it prepares just what needs no handle: cursors, pictures, the
// highlight renderer and the command target. OnCreate adds the rest.
AlbumItemTagCtrl::AlbumItemTagCtrl()
{
    m_hotSpot = CSize(0, 0);
    m_handCursor = LoadOwnCursor(IDCUR_HAND);
    m_noDropCursor = LoadOwnCursor(IDCUR_NO_DROP);
    m_beamCursor = ::LoadCursor(nullptr, IDC_IBEAM);
    m_selectedCursor = LoadOwnCursor(IDCUR_OPEN_HAND);
    m_dropChildCursor = LoadOwnCursor(IDCUR_DROP_CHILD);
    m_dropBeforeCursor = LoadOwnCursor(IDCUR_DROP_BEFORE);
    m_dropAfterCursor = LoadOwnCursor(IDCUR_DROP_AFTER);
    LoadImages();
    m_background = std::make_unique<ThemeBtnBarBkGnd>();
    if (g_targetFactory != nullptr)
        m_target = g_targetFactory(*this);
    // Remembered just when there is a main frame. ReleaseAll later compares this pointer with the
    // frame's list to find out whether the target still exists.
    if (m_target && MainFrame::GetMainFrame() != nullptr)
        m_listedTarget = m_target->GetListedTarget();
}

AlbumItemTagCtrl::~AlbumItemTagCtrl()
{
    ReleaseAll();
}

void AlbumItemTagCtrl::SetTargetFactory(TargetFactory factory)
{
    g_targetFactory = factory;
}

COLORREF AlbumItemTagCtrl::GetSystemColour(int index) const
{
    return ::GetSysColor(index);
}

// Lets go of everything the control holds. Each pointer is left null or empty, so a second call
// finds nothing more to free.
void AlbumItemTagCtrl::ReleaseAll()
{
    // A frame that listed the target and went first has deleted it already.
    MainFrame* frame = MainFrame::GetMainFrame();
    // Giving up ownership without deleting avoids a second delete of an object the frame has
    // already destroyed.
    if (m_listedTarget != nullptr && (frame == nullptr || !frame->HasCommandTarget(m_listedTarget)))
        static_cast<void>(m_target.release());
    m_target.reset();
    m_listedTarget = nullptr;
    // The rows go while both trackers still exist, because ForgetNode also makes the trackers drop
    // their row pointers.
    DeleteNodes();
    m_background.reset();
    m_hoverTracker.reset();
    m_dragTracker.reset();
    m_bitmap = nullptr;
    m_tickImage = m_emptyImage = m_crossImage = m_collapsedImage = m_expandedImage = nullptr;
    m_highlights[0] = m_highlights[1] = nullptr;
    m_checkPictures.reset();
}

void AlbumItemTagCtrl::LoadImages()
{
    m_expandedImage = LoadRowImage(IDB_TAG_TRIANGLE_EXPANDED);
    m_collapsedImage = LoadRowImage(IDB_TAG_TRIANGLE_COLLAPSED);
    m_tickImage = LoadRowImage(IDB_TAG_CHECK_TICK);
    m_emptyImage = LoadRowImage(IDB_TAG_CHECK_EMPTY);
    m_crossImage = LoadRowImage(IDB_TAG_CHECK_CROSS);
    // One level of indent is half the width of tick, left margin and icon gap together. In the
    // default rounding mode nearbyint takes halves to the even number: a sum of 25 gives 12, a sum
    // of 27 gives 14. The tick has to be loaded first, or its width counts as 0.
    m_indent = static_cast<int>(std::nearbyint((WidthOf(m_tickImage) + LeftMargin + IconGap) / 2.0));
}

// The drop target, the hover tracker and the tooltip work on an existing window, so they are made
// here and not in the constructor. A result of -1 makes Windows abandon the creation.
int AlbumItemTagCtrl::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    m_dropTargetObject = std::make_unique<TagCtrlDropTarget>(this);
    m_dropTargetObject->Register(this);
    m_hoverTracker = std::make_unique<AlbumItemTagCtrlHitTestTracker>(this);
    m_hoverTracker->Attach(TrackerInterval);
    CreateToolTip();
    return 0;
}

void AlbumItemTagCtrl::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // The buffer is kept while it covers the client area and is replaced once either side is too
    // small. One of 300 by 400 survives a shrink to 200 by 400, but a growth to 320 by 400 drops
    // it.
    if (m_bitmap && (m_bitmap->GetWidth() < cx || m_bitmap->GetHeight() < cy))
        m_bitmap = nullptr;
    // A minimised window reports a size of zero, for which no bitmap is made. If the creation
    // fails m_bitmap stays null, and OnPaint then draws nothing.
    if (!m_bitmap && cx > 0 && cy > 0) {
        m_bitmap = new LtUserMemBitmap;
        if (!m_bitmap->Create(CSize(cx, cy), 24, Kernel::kColourOrderBGR, 1))
            m_bitmap = nullptr;
    }
    m_shown.Fit(*this, CSize(cx, cy));
    Layout();
}

BOOL AlbumItemTagCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so Windows does not fill it first and cause flicker;
    // PaintBackground fills it in the buffer.
    return TRUE;
}

void AlbumItemTagCtrl::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    (void)position;
    (void)scrollBar;
    // The window's default handling goes first; the scroll state is read after it.
    Default();
    // The position in the message has just 16 bits, so the full values are fetched from the scroll
    // bar itself.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL};
    ::GetScrollInfo(m_hWnd, SB_HORZ, &info);
    ScrollHorizontally(code, info);
}

LRESULT AlbumItemTagCtrl::OnWheelQuery(WPARAM, LPARAM)
{
    return 1;
}

// --- building and keeping the rows ---

int AlbumItemTagCtrl::CountItemsWithTag(AlbumItemTag* tag) const
{
    // Counts from the prepared table while AddTopLevelTags is running, and otherwise walks over
    // the whole album for the one tag. A null tag or a missing document counts as 0.
    if (tag == nullptr)
        return 0;
    // Without the table, filling the tree would walk the album once for each counted tag. A tag
    // that is not in the table is on no item, hence 0.
    if (m_buildCounts != nullptr) {
        const auto found = m_buildCounts->find(tag);
        return found != m_buildCounts->end() ? found->second : 0;
    }
    if (g_pAlbumDoc == nullptr)
        return 0;
    int count = 0;
    AlbumItem** items = g_pAlbumDoc->GetItemData();
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
        if (tag->Matches(items[i]))
            ++count;
    return count;
}

namespace {

// How many items carry each tag, in one pass over the album; the unassigned tag counts the
// items that carry none.
std::unordered_map<const AlbumItemTag*, int> CountAllTags()
{
    // Three items carrying {A}, {A, B} and nothing give A = 2, B = 1 and, for the unassigned tag,
    // 1.
    std::unordered_map<const AlbumItemTag*, int> counts;
    if (g_pAlbumDoc == nullptr)
        return counts;
    int untagged = 0;
    AlbumItem** items = g_pAlbumDoc->GetItemData();
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i) {
        AlbumItem* item = items[i];
        const int tagCount = item->GetTagCount();
        if (tagCount == 0)
            ++untagged;
        for (int t = 0; t < tagCount; ++t)
            ++counts[item->GetTagAt(t)];
    }
    // Assigned and not added, so the number of untagged items replaces whatever the loop stored
    // under this tag.
    if (const AlbumItemTag* unassigned = g_pAlbumDoc->FindUnassignedTag())
        counts[unassigned] = untagged;
    return counts;
}

} // namespace

void AlbumItemTagCtrl::AddTopLevelTags()
{
    if (g_pAlbumDoc == nullptr)
        return;
    const auto counts = CountAllTags();
    // Points at a local table, so it has to be cleared before the function returns; otherwise the
    // next CountItemsWithTag would read a destroyed map.
    m_buildCounts = &counts;
    for (int i = 0; i < g_pAlbumDoc->GetTopLevelTagCount(); ++i)
        AddTagNode(g_pAlbumDoc->GetTopLevelTag(i));
    m_buildCounts = nullptr;
}

// Adds rows without removing old ones; AddTagNode skips a tag that already has a row. Rebuild is
// the method that starts from nothing.
void AlbumItemTagCtrl::BuildTree()
{
    AddTopLevelTags();
    SortRoots();
    UpdateLastVisibleItem();
    Layout();
    UpdateColours();
    Invalidate();
}

// Throws away all rows and makes new ones, while the selection, the expanded rows and the scroll
// position survive. Row pointers die on the way, so the state is carried over by tag and looked up
// again with FindNode.
void AlbumItemTagCtrl::Rebuild()
{
    Kernel::CPtr<AlbumItemTag> selectedTag = m_selected != nullptr ? m_selected->GetTag() : nullptr;
    CPtrArray expanded;
    CollectExpandedItems(expanded);
    CTypedPtrArray<CPtrArray, AlbumItemTag*> expandedTags;
    // The tags may go with their rows; the references keep them readable until the end.
    std::vector<Kernel::CPtr<AlbumItemTag>> kept;
    for (INT_PTR i = 0; i < expanded.GetSize(); ++i) {
        AlbumItemTag* tag = static_cast<AlbumItemTagCtrlItem*>(expanded[i])->GetTag();
        expandedTags.Add(tag);
        kept.emplace_back(tag);
    }
    // Read before the rows go, since the Layout below may change the ranges or hide a bar, which
    // sets its position to 0.
    const int horizontal = HasHorzScrollBar() ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0;
    const int vertical = HasVertScrollBar() ? ::GetScrollPos(m_hWnd, SB_VERT) : 0;
    // Makes any Layout call return at once while the tree is half built. The count has to be back
    // down before the Layout further on, or that one would do nothing too.
    ++m_layoutLock;
    DeleteNodes();
    AddTopLevelTags();
    SortRoots();
    // A tag that has gone finds no row, and one that has lost its children is not marked as
    // expanded.
    for (INT_PTR i = 0; i < expandedTags.GetSize(); ++i) {
        AlbumItemTagCtrlItem* node = FindNode(expandedTags[i]);
        if (node != nullptr && node->GetChildCount() > 0)
            node->MarkExpanded();
    }
    --m_layoutLock;
    // DeleteNodes cleared m_selected without running a command. A tag that still has a row gets
    // its selection back directly; for one that has none the selection command runs with a null
    // row, provided a mode is active.
    if (AlbumItemTagCtrlItem* again = selectedTag ? FindNode(selectedTag.GetPtr()) : nullptr) {
        SetSelection(again);
    } else if (selectedTag && GetActivePhotowellMode() != nullptr) {
        Kernel::CPtr<CmdAlbumItemTagCtrlSelection> none =
            new CmdAlbumItemTagCtrlSelection(IDS_TAG_CTRL_SELECTION, FALSE, this, nullptr);
        none->Do();
    }
    UpdateLastVisibleItem();
    Layout();
    // The positions go back after Layout, because a scroll bar limits a position to the range it
    // has at that moment.
    if (m_hWnd != nullptr) {
        if (HasHorzScrollBar())
            ::SetScrollPos(m_hWnd, SB_HORZ, horizontal, TRUE);
        if (HasVertScrollBar())
            ::SetScrollPos(m_hWnd, SB_VERT, vertical, TRUE);
    }
    OnItemsRebuilt();
    Invalidate();
}

// The recursive work is in AddTagNode, which does no layout, so a tag with a large subtree costs
// one sort and one layout.
void AlbumItemTagCtrl::AddTag(AlbumItemTag* tag)
{
    AddTagNode(tag);
    SortRoots();
    UpdateLastVisibleItem();
    Layout();
    Invalidate();
}

void AlbumItemTagCtrl::RemoveTag(AlbumItemTag* tag)
{
    RemoveTagNode(tag);
    UpdateLastVisibleItem();
    Layout();
    Invalidate();
}

// Gives a tag and then its children their rows. Nothing is added for a null tag, without an active
// mode, for a smart tag or for one that already has a row; the children of such a tag are not
// visited either.
void AlbumItemTagCtrl::AddTagNode(AlbumItemTag* tag)
{
    if (tag == nullptr || GetActivePhotowellMode() == nullptr || tag->IsSmart() || FindNode(tag) != nullptr)
        return;
    AlbumItemTag* parentTag = tag->GetParent();
    // When the parent tag has no row, the new row is placed among the roots.
    AlbumItemTagCtrlItem* parent = parentTag != nullptr ? FindNode(parentTag) : nullptr;
    int index = -1;
    if (parentTag != nullptr)
        parentTag->FindChild(tag, index);
    else if (g_pAlbumDoc != nullptr)
        g_pAlbumDoc->FindTopLevelTagIndex(tag, index);
    auto* node = new AlbumItemTagCtrlItem;
    node->Init(this, nullptr, tag);
    if (parent != nullptr) {
        // Brings the document's index into the range of existing rows. Smart tags have no rows, so
        // the index can be too high: 5 with three rows present becomes 3, the end. An index still
        // at -1 becomes 0.
        index = std::clamp(index, 0, parent->GetChildCount());
        parent->InsertChild(node, index);
    } else {
        index = std::clamp(index, 0, GetRootCount());
        m_roots.InsertAt(index, node);
    }
    // The children come after their parent's row is in the tree, since each of them looks it up
    // with FindNode.
    for (int i = 0; i < tag->GetChildCount(); ++i)
        AddTagNode(tag->GetChild(i));
}

// The order matters: the selection moves off while the row still exists, then the bare pointers
// are cleared, then a root leaves m_roots, and the delete comes last.
void AlbumItemTagCtrl::RemoveTagNode(AlbumItemTag* tag)
{
    if (GetActivePhotowellMode() == nullptr)
        return;
    AlbumItemTagCtrlItem* node = FindNode(tag);
    if (node == nullptr)
        return;
    // The selection is also cleared when the selected row lies deeper in the subtree, because that
    // row goes too. This runs the selection command and does not merely reset the pointer.
    if (m_selected != nullptr && (m_selected == node || node->IsAncestorOf(m_selected))) {
        Kernel::CPtr<CmdAlbumItemTagCtrlSelection> none =
            new CmdAlbumItemTagCtrlSelection(IDS_TAG_CTRL_SELECTION, FALSE, this, nullptr);
        none->Do();
    }
    ForgetNode(node);
    // A child row gives -1 here and has no entry in m_roots to remove.
    const int root = FindRootIndex(node);
    if (root >= 0)
        m_roots.RemoveAt(root);
    delete node;
}

// Must run before the node is deleted and while its parent links are intact, since IsAncestorOf
// decides which pointers lie in the subtree.
void AlbumItemTagCtrl::ForgetNode(AlbumItemTagCtrlItem* node)
{
    // The whole subtree goes with the node, so a pointer to any row in it is cleared.
    auto within = [node](const AlbumItemTagCtrlItem* row) {
        return row != nullptr && (row == node || node->IsAncestorOf(row));
    };
    if (within(m_dropTarget))
        m_dropTarget = nullptr;
    if (within(m_lastVisible))
        m_lastVisible = nullptr;
    if (within(m_selected))
        m_selected = nullptr;
    if (within(m_selectedAtPress))
        m_selectedAtPress = nullptr;
    if (within(m_dragged))
        m_dragged = nullptr;
    if (within(m_renamed))
        m_renamed = nullptr;
    // Runs backwards because RemoveAt moves the later slots down: removing slot 1 puts slot 2 in
    // its place, and slot 2 has already been checked.
    for (INT_PTR i = m_dropSlots.GetSize() - 1; i >= 0; --i)
        if (within(m_dropSlots[i].node))
            m_dropSlots.RemoveAt(i);
    if (m_hoverTracker)
        m_hoverTracker->ForgetNode(node);
    if (m_dragTracker)
        m_dragTracker->ForgetNode(node);
}

// Empties the tree from its last root, each root leaving the array before it is deleted. Unlike
// RemoveTagNode it runs no selection command, so a caller that cares about the selection has to
// deal with it, as Rebuild does.
void AlbumItemTagCtrl::DeleteNodes()
{
    while (m_roots.GetSize() > 0) {
        AlbumItemTagCtrlItem* root = m_roots[m_roots.GetSize() - 1];
        ForgetNode(root);
        m_roots.RemoveAt(m_roots.GetSize() - 1);
        delete root;
    }
    m_selected = m_selectedAtPress = m_dragged = m_dropTarget = m_lastVisible = nullptr;
}

namespace {

// Searches depth first and compares tag pointers, not names. Collapsed branches are searched as
// well, so a hidden row is found.
AlbumItemTagCtrlItem* FindInSubtree(AlbumItemTagCtrlItem* row, const AlbumItemTag* tag)
{
    if (row->GetTag() == tag)
        return row;
    for (int i = 0; i < row->GetChildCount(); ++i)
        if (AlbumItemTagCtrlItem* found = FindInSubtree(row->GetChild(i), tag))
            return found;
    return nullptr;
}

} // namespace

AlbumItemTagCtrlItem* AlbumItemTagCtrl::FindNode(const AlbumItemTag* tag) const
{
    // Without this test a null tag would match a row that has no tag.
    if (tag == nullptr)
        return nullptr;
    for (int i = 0; i < GetRootCount(); ++i)
        if (AlbumItemTagCtrlItem* found = FindInSubtree(m_roots[i], tag))
            return found;
    return nullptr;
}

// The new check state takes the same space in the row, so a repaint is enough and Layout is not
// called.
void AlbumItemTagCtrl::RefreshCheckState(AlbumItemTag* tag)
{
    if (AlbumItemTagCtrlItem* node = FindNode(tag)) {
        node->UpdateSearchState();
        Invalidate();
    }
}

void AlbumItemTagCtrl::RefreshName(AlbumItemTag* tag)
{
    if (AlbumItemTagCtrlItem* node = FindNode(tag)) {
        // A new name may become the widest one or stop being it, which changes the column widths
        // of the whole tree; hence the Layout after measuring.
        node->MeasureName();
        Layout();
        Invalidate();
    }
}

void AlbumItemTagCtrl::RefreshUsage(AlbumItemTag* tag)
{
    if (AlbumItemTagCtrlItem* node = FindNode(tag)) {
        // The count changes how many meter squares are filled, not how wide the meter is, so no
        // layout is needed.
        node->UpdateItemCount();
        Invalidate();
    }
}

void AlbumItemTagCtrl::ExpandPath(AlbumItemTagCtrlItem* node)
{
    if (node == nullptr)
        return;
    CPtrArray chain;
    // Inserting at the front puts the outermost ancestor first: for C in A > B > C the chain is A,
    // B. Those are expanded in that order and C itself comes last.
    for (AlbumItemTagCtrlItem* up = node->GetParent(); up != nullptr; up = up->GetParent())
        chain.InsertAt(0, up);
    for (INT_PTR i = 0; i < chain.GetSize(); ++i)
        Expand(static_cast<AlbumItemTagCtrlItem*>(chain[i]));
    Expand(node);
}

// A row without children is left alone, so it never gets the expanded mark here. The new mark
// changes which rows are shown, so the last visible item and the layout follow it.
void AlbumItemTagCtrl::Expand(AlbumItemTagCtrlItem* node)
{
    if (node == nullptr || node->GetChildCount() == 0)
        return;
    node->MarkExpanded();
    UpdateLastVisibleItem();
    Layout();
    Invalidate();
}

void AlbumItemTagCtrl::Collapse(AlbumItemTagCtrlItem* node)
{
    if (node == nullptr || node->GetChildCount() == 0)
        return;
    node->ClearExpandedFlag();
    // A selection inside the closing branch would be hidden, so it moves up to the collapsed row:
    // closing A in A > B > C with C selected selects A.
    if (GetActivePhotowellMode() != nullptr && node->IsAncestorOf(m_selected)) {
        Kernel::CPtr<CmdAlbumItemTagCtrlSelection> up =
            new CmdAlbumItemTagCtrlSelection(IDS_TAG_CTRL_SELECTION, FALSE, this, node);
        up->Do();
    }
    UpdateLastVisibleItem();
    Layout();
    Invalidate();
}

// Sets the pointer and repaints, nothing more: it neither runs a command nor expands the path to
// the row.
void AlbumItemTagCtrl::SetSelection(AlbumItemTagCtrlItem* row)
{
    m_selected = row;
    Invalidate();
}

AlbumItemTagCtrlItem* AlbumItemTagCtrl::GetRoot(int index) const
{
    return index >= 0 && index < GetRootCount() ? m_roots[index] : nullptr;
}

// The result -1 also stands for a row that exists but is not a root; RemoveTagNode relies on that.
int AlbumItemTagCtrl::FindRootIndex(const AlbumItemTagCtrlItem* node) const
{
    for (int i = 0; i < GetRootCount(); ++i)
        if (m_roots[i] == node)
            return i;
    return -1;
}

void AlbumItemTagCtrl::SortRoots()
{
    SortItems();
}

// --- layout ---

void AlbumItemTagCtrl::Layout()
{
    // Without a window there is no client width to lay out for. The lock belongs to Rebuild as
    // well as to this method: showing or hiding a scroll bar sends WM_SIZE, and OnSize would enter
    // here again.
    if (m_hWnd == nullptr || m_layoutLock > 0)
        return;
    ++m_layoutLock;
    // A scroll bar that comes or goes changes the client width the columns were made for; the
    // rows are laid out once more for the new width, so the triangles stay inside the client area.
    for (int pass = 0; pass < 2; ++pass) {
        CRect before;
        GetClientRect(&before);
        ComputeColumns();
        ComputeRowWidth();
        // Passed by reference through the whole tree, so each shown row starts below the one
        // before it, whatever its depth.
        int y = 0;
        for (int i = 0; i < GetRootCount(); ++i)
            LayoutNode(m_roots[i], y);
        ComputeTreeRect();
        ShowScrollBars();
        CRect after;
        GetClientRect(&after);
        // The widths alone are compared, since no column depends on the client height. The limit
        // of two passes keeps a bar that comes and goes from looping for ever.
        if (after.Width() == before.Width())
            break;
    }
    // The ranges wait until the bars have settled, because the page size is the final client size.
    SetScrollRanges();
    --m_layoutLock;
}

// Divides the client width between name and meter. Without the tick or the triangle picture the
// earlier widths stay as they are.
void AlbumItemTagCtrl::ComputeColumns()
{
    if (!m_tickImage || !m_expandedImage || m_hWnd == nullptr)
        return;
    int widest = 0;
    int level = 0;
    GetWidestName(widest, level);
    // The columns are fitted to the level GetWidestName reports; LayoutNode uses the same level to
    // line up the right edges.
    m_referenceLevel = level;
    CRect client;
    GetClientRect(&client);
    const int fixed = LeftMargin + WidthOf(m_tickImage) + CheckGap + IconSize + IconGap + NameGap + MeterGap +
                      WidthOf(m_expandedImage) + RightMargin;
    const int available = client.Width() - fixed - level * m_indent;
    // The name gets the widest name's width as long as the meter keeps its minimum, but not less
    // than its own minimum. The meter then takes the rest. In a very narrow window both stand at
    // their minimum and the row is wider than the client area, which is what brings up the
    // horizontal bar.
    m_nameWidth = std::max(std::min(widest, available - MinimumMeterWidth), m_minimumNameWidth);
    m_meterWidth = std::max(available - m_nameWidth, MinimumMeterWidth);
    // The last square needs no gap after it, so one gap is added before dividing. If a square were
    // 5 wide and the gap 1, a meter of 29 would hold 30 / 6 = 5 squares.
    m_meterSquares = (m_meterWidth + MeterSquareGap) / (MeterSquare + MeterSquareGap);
}

// Adds up the same parts as ComputeColumns, so it has to run after it. Unless a minimum applied, a
// row at the reference level ends exactly at the client's right edge.
void AlbumItemTagCtrl::ComputeRowWidth()
{
    m_rowWidth = WidthOf(m_tickImage) + LeftMargin + CheckGap + IconSize + IconGap + m_nameWidth + NameGap +
                 m_meterWidth + MeterGap + WidthOf(m_expandedImage) + RightMargin;
}

void AlbumItemTagCtrl::LayoutNode(AlbumItemTagCtrlItem* node, int& y)
{
    if (node->IsShown()) {
        const int depth = node->GetDepth();
        CRect row(depth * m_indent, y, depth * m_indent + m_rowWidth, y + RowHeight);
        // Gives rows of every depth the same right edge, so meters and triangles stand in columns.
        // With an indent of 10, a row width of 200 and reference level 1, depth 0 covers 0 to 210
        // and depth 2 covers 20 to 210.
        row.right -= (depth - m_referenceLevel) * m_indent;
        node->SetRect(row);
        y += RowHeight + RowGap;
    } else {
        // An empty rectangle contains no point and is skipped in painting, so a hidden row cannot
        // be hit or drawn at its old place. The walk still goes on into its children to clear
        // theirs.
        node->SetRect(CRect(0, 0, 0, 0));
    }
    for (int i = 0; i < node->GetChildCount(); ++i)
        LayoutNode(node->GetChild(i), y);
}

void AlbumItemTagCtrl::ComputeTreeRect()
{
    // UnionRect ignores an empty rectangle, so the first visible row sets the bounds. With no
    // visible rows the tree stays empty and needs no scroll bars.
    m_treeRect.SetRectEmpty();
    CPtrArray visible;
    CollectItems(TRUE, visible);
    for (INT_PTR i = 0; i < visible.GetSize(); ++i) {
        const CRect row = static_cast<AlbumItemTagCtrlItem*>(visible[i])->GetRect();
        m_treeRect.UnionRect(&m_treeRect, &row);
    }
}

BOOL AlbumItemTagCtrl::HasScrollBar(int bar) const
{
    // The style bit alone does not count: the window must also be larger than its client area by
    // at least the thickness of a bar. With a bar 17 high, a window of 200 and a client area of
    // 183 pass.
    if (m_hWnd == nullptr || (GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) == 0)
        return FALSE;
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    const BOOL fits = bar == SB_HORZ ? client.Height() + ::GetSystemMetrics(SM_CYHSCROLL) <= window.Height()
                                     : client.Width() + ::GetSystemMetrics(SM_CXVSCROLL) <= window.Width();
    return fits ? TRUE : FALSE;
}

BOOL AlbumItemTagCtrl::HasHorzScrollBar() const
{
    return HasScrollBar(SB_HORZ);
}

BOOL AlbumItemTagCtrl::HasVertScrollBar() const
{
    return HasScrollBar(SB_VERT);
}

void AlbumItemTagCtrl::ShowScrollBars()
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        // The client rectangle is read again after the first bar changed.
        CRect client;
        GetClientRect(&client);
        // A tree exactly as large as the client area needs no bar. The horizontal bar is settled
        // first; if the vertical one then takes some width, Layout's second pass decides again.
        const BOOL needed = bar == SB_HORZ ? client.Width() < m_treeRect.Width() : client.Height() < m_treeRect.Height();
        if (needed) {
            if (!HasScrollBar(bar))
                ::ShowScrollBar(m_hWnd, bar, TRUE);
        } else if (HasScrollBar(bar)) {
            ::SetScrollPos(m_hWnd, bar, 0, TRUE);
            ::ShowScrollBar(m_hWnd, bar, FALSE);
        }
    }
}

void AlbumItemTagCtrl::SetScrollRanges()
{
    CRect client;
    GetClientRect(&client);
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (!HasScrollBar(bar))
            continue;
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE | SIF_RANGE};
        info.nPage = static_cast<UINT>(bar == SB_HORZ ? client.Width() : client.Height());
        info.nMin = 0;
        // With a page size set, the furthest position is nMax - nPage + 1. A tree 500 high in a
        // client area of 200 gives 499 - 200 + 1 = 300, which shows pixels 300 to 499 and no empty
        // strip below.
        info.nMax = (bar == SB_HORZ ? m_treeRect.Width() : m_treeRect.Height()) - 1;
        ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
    }
}

CPoint AlbumItemTagCtrl::GetScrollPosition() const
{
    if (m_hWnd == nullptr)
        return CPoint(0, 0);
    // A bar that is not showing counts as position 0, whatever value it may still hold.
    return CPoint(HasHorzScrollBar() ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0,
                  HasVertScrollBar() ? ::GetScrollPos(m_hWnd, SB_VERT) : 0);
}

CRect AlbumItemTagCtrl::GetClientRowRect(const AlbumItemTagCtrlItem* node) const
{
    if (node == nullptr)
        return CRect(0, 0, 0, 0);
    // Turns tree coordinates into client coordinates; NodeAtPoint goes the other way by adding the
    // scroll position to the point.
    CRect row = node->GetRect();
    const CPoint scroll = GetScrollPosition();
    row.OffsetRect(-scroll.x, -scroll.y);
    return row;
}

// --- part rectangles ---

CRect AlbumItemTagCtrl::GetCheckRect(const AlbumItemTagCtrlItem*) const
{
    // The part rectangles are relative to the row's own top left corner, so callers move them to
    // the row or move the point into it. Outside the check mode the box is empty and contains no
    // point.
    if (m_displayMode != TagCtrlDisplayChecks)
        return CRect(0, 0, 0, 0);
    const int height = HeightOf(m_tickImage);
    const int top = CentredTop(height);
    return CRect(LeftMargin, top, LeftMargin + WidthOf(m_tickImage), top + height);
}

CRect AlbumItemTagCtrl::GetIconRect(const AlbumItemTagCtrlItem*) const
{
    // Without check boxes the icon moves left into their place.
    const int left =
        m_displayMode == TagCtrlDisplayChecks ? LeftMargin + WidthOf(m_tickImage) + CheckGap : LeftMargin;
    return CRect(left, TopMargin, left + IconSize, TopMargin + IconSize);
}

CRect AlbumItemTagCtrl::GetNameRect(const AlbumItemTagCtrlItem* node) const
{
    const int rowWidth = node != nullptr ? node->GetRect().Width() : m_rowWidth;
    const int left = GetIconRect(node).left + IconSize + IconGap;
    // Measured from the right, past triangle and meter. Deeper rows are narrower, and it is the
    // name that gives up the width while the meters stay aligned.
    const int right = rowWidth - WidthOf(m_expandedImage) - RightMargin - MeterGap - m_meterWidth - NameGap;
    const int height = node != nullptr ? node->GetNameExtent().cy : 0;
    const int top = CentredTop(height);
    return CRect(left, top, right, top + height);
}

CRect AlbumItemTagCtrl::GetMeterRect(const AlbumItemTagCtrlItem* node) const
{
    const int rowWidth = node != nullptr ? node->GetRect().Width() : m_rowWidth;
    const int right = rowWidth - WidthOf(m_expandedImage) - RightMargin - MeterGap;
    const int top = CentredTop(MeterSquare);
    return CRect(right - m_meterWidth, top, right, top + MeterSquare);
}

// Sized by the expanded picture, since that is the triangle an open row shows; a hit on it means
// collapse.
CRect AlbumItemTagCtrl::GetCollapseImageRect(const AlbumItemTagCtrlItem* node) const
{
    const int rowWidth = node != nullptr ? node->GetRect().Width() : m_rowWidth;
    const int top = CentredTop(HeightOf(m_expandedImage));
    return CRect(rowWidth - RightMargin - WidthOf(m_expandedImage), top, rowWidth - RightMargin,
                 top + HeightOf(m_expandedImage));
}

CRect AlbumItemTagCtrl::GetExpandImageRect(const AlbumItemTagCtrlItem* node) const
{
    const int rowWidth = node != nullptr ? node->GetRect().Width() : m_rowWidth;
    const int top = CentredTop(HeightOf(m_collapsedImage));
    return CRect(rowWidth - RightMargin - WidthOf(m_collapsedImage), top, rowWidth - RightMargin,
                 top + HeightOf(m_collapsedImage));
}

int AlbumItemTagCtrl::HitTestParts(const CPoint& clientPoint, AlbumItemTagCtrlItem*& node) const
{
    // The row is handed back even when no part is hit: the result is then HitTag. HitNone goes
    // with a null row.
    node = NodeAtPoint(clientPoint);
    if (node == nullptr)
        return HitNone;
    const CRect row = GetClientRowRect(node);
    const CPoint inRow(clientPoint.x - row.left, clientPoint.y - row.top);
    if (m_displayMode == TagCtrlDisplayChecks && GetCheckRect(node).PtInRect(inRow))
        return HitTagCheck;
    if (GetIconRect(node).PtInRect(inRow))
        return HitTagIcon;
    if (GetNameRect(node).PtInRect(inRow))
        return HitTagName;
    if (GetMeterRect(node).PtInRect(inRow))
        return HitTagRight;
    // One triangle is tested, the one the row is showing; a row without children has none, and a
    // hit there counts as the row itself.
    if (node->GetChildCount() > 0) {
        if (node->IsExpanded() && GetCollapseImageRect(node).PtInRect(inRow))
            return HitTagCollapse;
        if (!node->IsExpanded() && GetExpandImageRect(node).PtInRect(inRow))
            return HitTagExpand;
    }
    return HitTag;
}

void AlbumItemTagCtrl::OnHoverChanged(AlbumItemTagCtrlItem*, AlbumItemTagCtrlItem*, int, int)
{
}

AlbumItemTagCtrlItem* AlbumItemTagCtrl::NodeAtPoint(const CPoint& clientPoint) const
{
    int first = 0;
    int last = -1;
    // Roots outside the view are left out, so the search costs no more than the part of the tree
    // on screen.
    GetVisibleRootRange(first, last);
    const CPoint scroll = GetScrollPosition();
    const CPoint point(clientPoint.x + scroll.x, clientPoint.y + scroll.y);
    for (int i = first; i <= last; ++i) {
        CPtrArray rows;
        rows.Add(m_roots[i]);
        // Depth first through the expanded rows.
        while (rows.GetSize() > 0) {
            auto* row = static_cast<AlbumItemTagCtrlItem*>(rows[rows.GetSize() - 1]);
            rows.RemoveAt(rows.GetSize() - 1);
            if (row->GetRect().PtInRect(point))
                return row;
            // The children go onto the stack in reverse, so the first child is taken off first.
            // Those of a collapsed row are not looked at. A point in the gap between two rows
            // finds nothing.
            if (row->IsExpanded())
                for (int c = row->GetChildCount() - 1; c >= 0; --c)
                    rows.Add(row->GetChild(c));
        }
    }
    return nullptr;
}

void AlbumItemTagCtrl::GetVisibleRootRange(int& first, int& last) const
{
    // These values mean an empty range: a loop from first to last then runs zero times.
    first = 0;
    last = -1;
    if (m_hWnd == nullptr)
        return;
    CRect view;
    GetClientRect(&view);
    const CPoint scroll = GetScrollPosition();
    view.OffsetRect(scroll.x, scroll.y);
    BOOL met = FALSE;
    for (int i = 0; i < GetRootCount(); ++i) {
        const CRect bounds = m_roots[i]->GetVisibleBounds();
        CRect common;
        if (common.IntersectRect(&bounds, &view)) {
            if (!met)
                first = i;
            met = TRUE;
            last = i;
        } else if (met) {
            // Roots are laid out from top to bottom, so the first one past the view ends the
            // search. If the view meets roots 3 to 5, root 6 stops the loop and the range is 3 to
            // 5.
            break;
        }
    }
}

// --- colours and painting ---

void AlbumItemTagCtrl::UpdateColours()
{
    // Without an active mode the colours stay as they were.
    PhotowellMode* mode = GetActivePhotowellMode();
    if (mode == nullptr)
        return;
    if (PhotowellModeContentHelper* helper = HelperOf(mode))
        helper->Refresh();
    const COLORREF shadow = GetSystemColour(COLOR_BTNSHADOW);
    m_meterEmpty = MeterEmptyColour(GetSystemColour(COLOR_BTNFACE), shadow);
    m_meterFill = PhotowellModeContentHelper::SelectionColour;
    TreeRowParts::RecolourGlyphs({m_expandedImage.GetPtr(), m_collapsedImage.GetPtr()}, m_triangleColour, shadow);
}

void AlbumItemTagCtrl::OnPaint()
{
    // Has to be made even when there is no buffer to show: it validates the update region, and
    // without that Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    if (!m_bitmap)
        return;
    PaintRows(m_bitmap.GetPtr(), clip, RowParts::Pixels, nullptr);
    // The rows are walked a second time for names and check boxes, which go through the device
    // context given to the callback. The pixel pass must be finished before, since labels lie on
    // top of the highlights.
    m_shown.DrawLabels(m_bitmap.GetPtr(), clip,
                       [&](CDC& labels) { PaintRows(m_bitmap.GetPtr(), clip, RowParts::Labels, &labels); });
    m_shown.Present(dc, m_bitmap.GetPtr(), clip);
}

void AlbumItemTagCtrl::PaintTo(LtUserMemBitmap* target, const CRect& clip)
{
    // Names and check boxes are drawn into the bitmap in the same pass as the rest, so no label
    // context is needed.
    PaintRows(target, clip, RowParts::All, nullptr);
}

void AlbumItemTagCtrl::PaintRows(LtUserMemBitmap* target, const CRect& clip, RowParts parts, CDC* labels)
{
    // Filling the background in the label pass would wipe out the rows painted just before.
    if (parts != RowParts::Labels)
        PaintBackground(target, clip);
    int first = 0;
    int last = -1;
    GetVisibleRootRange(first, last);
    for (int i = first; i <= last; ++i)
        PaintRow(target, m_roots[i], GetClientRowRect(m_roots[i]), clip, TRUE, parts, labels);
    // Comes after the rows, so the marker lies on top of them.
    if (m_tagDrag && parts != RowParts::Labels)
        DrawDropMarker(target);
}

void AlbumItemTagCtrl::PaintBackground(LtUserMemBitmap* target, const CRect& clip)
{
    PhotowellModeContentHelper* helper = HelperOf(GetActivePhotowellMode());
    // Without a content helper there is no face colour, and the target keeps what it had.
    if (helper == nullptr || target == nullptr)
        return;
    CRect area = clip;
    ClipRectToBitmap(target, area);
    FillRect24(target, &area, helper->m_face);
}

void AlbumItemTagCtrl::PaintRow(LtUserMemBitmap* target, AlbumItemTagCtrlItem* node, const CRect& row,
                                const CRect& clip, BOOL withChildren, RowParts parts, CDC* labels)
{
    CRect client;
    GetClientRect(&client);
    CRect meets;
    // The row has to meet both the client area and the clip. A row that fails is skipped, but its
    // children are still tried, as they lie on other lines and may be in view.
    if (!row.IsRectEmpty() && meets.IntersectRect(&row, &client) && meets.IntersectRect(&row, &clip)) {
        if (parts != RowParts::Labels) {
            PaintRowPixels(target, node, row, clip, parts == RowParts::All ? TRUE : FALSE);
        } else if (labels != nullptr) {
            CRect name = GetNameRect(node);
            name.OffsetRect(row.left, row.top);
            DrawItemNameOn(labels->m_hDC, node, name);
            if (m_displayMode == TagCtrlDisplayChecks) {
                CRect check = GetCheckRect(node);
                check.OffsetRect(row.left, row.top);
                DrawCheckOn(*labels, node, check);
            }
        }
    }
    if (withChildren && node->IsExpanded())
        for (int i = 0; i < node->GetChildCount(); ++i)
            PaintRow(target, node->GetChild(i), GetClientRowRect(node->GetChild(i)), clip, TRUE, parts, labels);
}

// Paints from back to front: the highlight first, then the name if asked for, the meter, the
// triangle, the check box and the icon.
void AlbumItemTagCtrl::PaintRowPixels(LtUserMemBitmap* target, AlbumItemTagCtrlItem* node, const CRect& row,
                                      const CRect& clip, BOOL withLabels)
{
    auto place = [&row](CRect part) {
        part.OffsetRect(row.left, row.top);
        return part;
    };
    const CPoint scroll = GetScrollPosition();
    // Starts at the tree's left margin and not at the row's indent, so the highlight is equally
    // wide at every depth, and it moves with the horizontal scroll.
    const CRect band(LeftMargin - scroll.x, row.top, row.right, row.bottom);
    Kernel::CPtr<LtUserMemBitmap> highlight;
    // A row under the drag tracker shows the drop highlight even if it is selected too. While a
    // tag itself is dragged the drop marker is drawn instead.
    if (!m_tagDrag && m_dragTracker && m_dragTracker->GetNode() == node)
        highlight = GetRowHighlight(band, HighlightDrop);
    else if (node == m_selected)
        highlight = GetRowHighlight(band, HighlightSelection);
    if (highlight) {
        CRect clipped;
        if (clipped.IntersectRect(&band, &clip)) {
            ClipRectToBitmap(target, clipped);
            if (!clipped.IsRectEmpty())
                TransformBlend32To24(target, clipped, highlight.GetPtr(), O2DLtTranslate(-band.left, -band.top),
                                     ShrinkFilterOptions());
        }
    }
    if (withLabels)
        DrawItemName(target, node, place(GetNameRect(node)));

    const CRect meter = place(GetMeterRect(node));
    const int total = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemCount() : 0;
    // With 10 squares, 25 of 200 items give 1.25 and fill one square. One item of 1000 gives 0.01,
    // rounded to 0, and the next step raises it to 1 so that a used tag never looks unused.
    int filled = total > 0 ? static_cast<int>(std::lround(static_cast<double>(m_meterSquares) *
                                                          node->GetItemCount() / total))
                           : 0;
    if (filled == 0 && node->GetItemCount() > 0)
        filled = 1;
    // Also brings the raised 1 back to 0 when the meter has no room for a square.
    filled = std::min(filled, m_meterSquares);
    for (int i = 0; i < m_meterSquares; ++i) {
        CRect square(meter.left + i * (MeterSquare + MeterSquareGap), meter.top, 0, 0);
        square.right = square.left + MeterSquare;
        square.bottom = square.top + MeterSquare;
        CRect clipped;
        if (!clipped.IntersectRect(&square, &clip))
            continue;
        ClipRectToBitmap(target, clipped);
        FillRect24(target, &clipped, i < filled ? m_meterFill : m_meterEmpty);
    }

    if (node->GetChildCount() > 0) {
        const BOOL expanded = node->IsExpanded();
        const CRect triangle = place(expanded ? GetCollapseImageRect(node) : GetExpandImageRect(node));
        LtUserMemBitmap* picture = expanded ? m_expandedImage.GetPtr() : m_collapsedImage.GetPtr();
        // Painted apart from its labels, the row leaves a triangle drawn at twice the size to the shown surface.
        if (withLabels || !m_shown.TakePicture(picture, triangle))
            DrawImage(target, triangle, picture, clip);
    }
    // When the labels are painted apart, DrawCheckOn draws the box in that pass.
    if (m_displayMode == TagCtrlDisplayChecks && withLabels) {
        LtUserMemBitmap* check = node->GetSearchState() == TagSearchIncluded   ? m_tickImage.GetPtr()
                                 : node->GetSearchState() == TagSearchExcluded ? m_crossImage.GetPtr()
                                                                               : m_emptyImage.GetPtr();
        DrawImage(target, place(GetCheckRect(node)), check, clip);
    }

    const CRect iconArea = place(GetIconRect(node));
    CRect square(0, 0, IconSize, IconSize);
    square.OffsetRect(iconArea.left + (iconArea.Width() - IconSize) / 2,
                      iconArea.top + (iconArea.Height() - IconSize) / 2);
    AlbumItemTag* tag = node->GetTag();
    // The references keep icon and picture alive until the drawing is done.
    Kernel::CPtr<AlbumItemTagIcon> icon = tag != nullptr ? tag->GetIcon() : nullptr;
    Kernel::CPtr<LtUserMemBitmap> picture = icon ? icon->GetBitmap() : nullptr;
    if (picture && picture->GetWidth() > 0 && picture->GetHeight() > 0) {
        const CRect fitted = FitRectInRect(CRect(0, 0, picture->GetWidth(), picture->GetHeight()), square, TRUE);
        // The picture is drawn into its fitted rectangle. An ordinary tag without a usable picture
        // gets a thin frame in the icon's square, and other rows leave it blank.
        DrawImage(target, fitted, picture.GetPtr(), clip);
    } else if (node->IsOrdinary()) {
        CRect clipped = clip;
        ClipRectToBitmap(target, clipped);
        BlendFrame24(square, CSize(1, 1), 0x5F000000, 0x5F000000, clipped, target);
    }
}

void AlbumItemTagCtrl::DrawItemName(LtUserMemBitmap* bitmap, AlbumItemTagCtrlItem* row, const CRect& rect)
{
    if (bitmap == nullptr || row == nullptr || row->GetTag() == nullptr)
        return;
    // Just the part inside the bitmap gets a device context. For a name starting at -10, area
    // starts at 0 and the text rectangle at -10 within it, so the text is cut off and not shifted.
    CRect area = rect;
    ClipRectToBitmap(bitmap, area);
    if (area.IsRectEmpty())
        return;
    const HDC dc = bitmap->CreateDC(&area);
    if (dc == nullptr)
        return;
    // The context's origin is the area's corner; the text keeps its whole rectangle.
    CRect place = rect;
    place.OffsetRect(-area.left, -area.top);
    DrawItemNameOn(dc, row, place);
    bitmap->ReleaseDC(dc, TRUE, &area);
}

void AlbumItemTagCtrl::DrawItemNameOn(HDC dc, AlbumItemTagCtrlItem* row, const CRect& rect)
{
    if (row == nullptr || row->GetTag() == nullptr)
        return;
    CFont font;
    CreateNameFont(m_fontFace, -m_fontHeight, font);
    // Restoring this state at the end undoes the colour and the clipping, and also takes the font
    // out of the context before the CFont is destroyed; a GDI font should not be deleted while
    // selected.
    const int saved = ::SaveDC(dc);
    ::SelectObject(dc, font.GetSafeHandle());
    ::SetBkMode(dc, TRANSPARENT);
    // The selected name keeps the window text colour, which reads on the selection's highlight.
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    // DrawText gets a copy it may change. Its flags show an ampersand in a tag name as typed and
    // end a name that is too long with an ellipsis.
    CRect place = rect;
    const CString& name = row->GetTag()->GetName();
    ::DrawText(dc, name, name.GetLength(), &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::RestoreDC(dc, saved);
}

void AlbumItemTagCtrl::DrawCheckOn(CDC& dc, AlbumItemTagCtrlItem* node, const CRect& place)
{
    const UINT picture = node->GetSearchState() == TagSearchIncluded   ? IDB_TAG_CHECK_TICK
                         : node->GetSearchState() == TagSearchExcluded ? IDB_TAG_CHECK_CROSS
                                                                       : IDB_TAG_CHECK_EMPTY;
    // Made on the first label pass that needs it and kept until ReleaseAll. Each picture is
    // registered under its own resource id, so the same id finds it again.
    if (!m_checkPictures) {
        m_checkPictures = std::make_unique<OUIBitmapManager>();
        for (UINT id : {IDB_TAG_CHECK_TICK, IDB_TAG_CHECK_CROSS, IDB_TAG_CHECK_EMPTY})
            m_checkPictures->AddCommandImage(id, id);
    }
    RECT cell{};
    HBITMAP bitmap = m_checkPictures->GetImageBitmap(picture, cell);
    if (bitmap == nullptr || place.IsRectEmpty())
        return;
    HDC memory = ::CreateCompatibleDC(dc.m_hDC);
    // The old bitmap goes back in before the memory context is deleted, so the manager's bitmap is
    // not left selected in it.
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    OUIAlphaBlend(dc.m_hDC, place.left, place.top, place.Width(), place.Height(), memory, cell.left, cell.top,
                  cell.right - cell.left, cell.bottom - cell.top, blend);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

Kernel::CPtr<LtUserMemBitmap> AlbumItemTagCtrl::GetRowHighlight(const CRect& rect, int kind)
{
    // The kind is also the index into m_highlights, so any other value has to be turned away here.
    if (kind != HighlightDrop && kind != HighlightSelection)
        return nullptr;
    // A reference to the cache slot, so the assignment at the end fills the cache. The picture is
    // reused for rows of the same size and rendered anew when the size changes.
    Kernel::CPtr<LtUserMemBitmap>& cached = m_highlights[kind];
    if (cached && cached->GetWidth() == rect.Width() && cached->GetHeight() == rect.Height())
        return cached;
    if (rect.Width() <= 0 || rect.Height() <= 0 || !m_background)
        return nullptr;
    // The same glossy orange and green as the folder tree's and the date navigator's rows.
    const COLORREF top = kind == HighlightDrop ? RGB(0x0B, 0xE4, 0x1B) : RGB(0xFA, 0xA9, 0x0D);
    const COLORREF bottom = kind == HighlightDrop ? RGB(0x00, 0xEB, 0x1D) : RGB(0xFF, 0xA8, 0x00);
    const COLORREF light = AdjustColourLuminance(::GetSysColor(COLOR_BTNFACE), 20);
    const CRect origin(0, 0, rect.Width(), rect.Height());
    Kernel::CPtr<LtUserMemBitmap> rendered;
    m_background->Render(origin, TRUE, TRUE, top, bottom, light, rendered);
    Kernel::CPtr<LtUserMemBitmap> highlight(new LtUserMemBitmap);
    if (!highlight->Create(origin.Size(), 32, Kernel::kColourOrderBGR, 1))
        return nullptr;
    // The row painting blends a 32-bit highlight, so a 24-bit rendering is converted on the way.
    if (rendered) {
        if (rendered->GetBitsPerPixel() == 32)
            Copy32(highlight.GetPtr(), origin, rendered.GetPtr(), origin);
        else
            CopyRect24To32(highlight.GetPtr(), origin, rendered.GetPtr(), origin);
    }
    FillRectFrame32(origin, CSize(1, 1), 0xFFC0C0C0, 0xFFC0C0C0, origin, highlight.GetPtr());
    // Comes after the frame is drawn, so the frame gets the same opacity as the filling.
    SetAlpha32(highlight.GetPtr(), nullptr, HighlightOpacity);
    cached = highlight;
    return cached;
}

void AlbumItemTagCtrl::RunUndoable(Cmd* command)
{
    // Holds a reference for the length of the call, so the command outlives its execution, and one
    // that nobody else holds is freed when there is no document to run it on.
    Kernel::CPtr<Cmd> kept = command;
    if (g_pAlbumDoc != nullptr)
        ExecuteCommand(command, *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
}
