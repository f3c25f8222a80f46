/*
 * Keeps the cells for the document's album items in two lists, a shown one in sort order and a
 * hidden one, and updates them as hints arrive. Activate creates the layout and builds the cells;
 * after that OnHint adds, removes, refreshes, resorts or refilters them. Cells pass through
 * FilterItems, and those to be shown are merged into the sorted list when their keys can be
 * compared, otherwise the whole list is sorted. The two lists own the cells, while the selection,
 * focus, tag matches, tools and failed draws hold bare pointers that must be dropped before a cell
 * is deleted.
 */
#include "src/views/photowell/PhotowellMode.h"

#include "platform/ui/Wnd.h"
#include "src/base/StringAndGuidSort.h"
#include "src/commands/CmdItemPath.h"
#include "src/document/AlbumSorts.h"
#include "src/document/CacheHints.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemHints.h"
#include "src/items/AlbumItemParts.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"
#include "src/tags/TagHints.h"
#include "src/views/AnimationEffect.h"
#include "src/views/AlbumModeNotifyWnd.h"
#include "src/views/ViewHints.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeDropTarget.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/photowell/PhotowellModeRenderer.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeSorters.h"
#include "src/views/photowell/RetiredPhotowellModeItems.h"
#include "src/views/tools/AlbumModeTool.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

#include <algorithm>

namespace {

PhotowellMode::CommandTargetMaker g_commandTargetMaker = nullptr;

CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

// Album items sorted by address, for the membership tests of the bulk operations.
class SortedAlbumItems {
public:
    // The sort and the search in Contains pass the same TRUE for the direction; the bisection
    // finds nothing reliably if the two ever differ.
    explicit SortedAlbumItems(const CPtrArray& albumItems)
    {
        m_items.SetSize(albumItems.GetSize());
        for (INT_PTR i = 0; i < albumItems.GetSize(); ++i)
            m_items[i] = static_cast<AlbumItem*>(albumItems[i]);
        AlbumItemPtrSort sort;
        sort.Sort(TRUE, m_items.GetData(), static_cast<int>(m_items.GetSize()));
    }
    BOOL Contains(AlbumItem* item) const
    {
        PtrSearch<AlbumItem> search;
        return search.Find(TRUE, m_items.GetData(), item, static_cast<int>(m_items.GetSize()), nullptr);
    }

private:
    CTypedPtrArray<CPtrArray, AlbumItem*> m_items;
};

// Drops, last to first, every entry whose album item is listed.
void RemoveListed(PhotowellModeItemArray& items, const SortedAlbumItems& listed, PhotowellModeItemArray* removed)
{
    // Going backwards, RemoveAt shifts only entries already looked at. The cells are not deleted
    // here, and removed receives them in reverse order.
    for (INT_PTR i = items.GetSize() - 1; i >= 0; --i) {
        if (!listed.Contains(items[i]->GetAlbumItem()))
            continue;
        if (removed != nullptr)
            removed->Add(items[i]);
        items.RemoveAt(i);
    }
}

// The select tools forget cells that are about to be deleted; null for every cell.
void ForgetInTools(const CTypedPtrArray<CPtrArray, AlbumModeTool*>& tools, const PhotowellModeItemArray* items)
{
    // Tools of other types are passed over. The cells must still be alive when this is called.
    for (INT_PTR i = 0; i < tools.GetSize(); ++i) {
        auto* tool = dynamic_cast<PhotowellModeSelectTool*>(tools[i]);
        if (tool == nullptr)
            continue;
        if (items == nullptr) {
            tool->ForgetAllItems();
            continue;
        }
        CPtrArray gone;
        for (INT_PTR j = 0; j < items->GetSize(); ++j)
            gone.Add(items->GetAt(j));
        tool->ForgetItems(gone);
    }
}

} // namespace

void PhotowellMode::SetCommandTargetMaker(CommandTargetMaker maker)
{
    g_commandTargetMaker = maker;
}

PhotowellMode::CommandTargetMaker PhotowellMode::GetCommandTargetMaker()
{
    return g_commandTargetMaker;
}

PhotowellMode::PhotowellMode() : m_sorters(std::make_unique<PhotowellModeSorters>())
{
    ClearRestorePoint();
    // Without an open document there is no user, and the search and sort members keep their
    // initial values.
    if (const CurrentUser* user = User()) {
        m_andSearch = user->GetPhotowellModeANDSearch();
        m_sortKey = user->GetPhotowellSort();
        m_ascending = user->GetPhotowellModeAscending();
    }
    m_modeId = ViewModeId::Photowell;
    m_sorters->Reserve(100);
    // The sink captures this, so the cache must not outlive the mode; the destructor resets it.
    // With a document open, the broadcast is what brings a finished decode back to
    // OnBitmapsLoaded, by way of OnHint.
    m_bitmapCache = std::make_unique<MemBitmapCache>();
    // Finished decodes reach every view as hint 310, as the document's thumbnails do.
    m_bitmapCache->SetHintSink([this](int hintId, const CArray<GUID>& keys) {
        if (g_pAlbumDoc != nullptr)
            g_pAlbumDoc->BroadcastCacheHint(hintId, keys);
        else if (hintId == HintMemCacheLoaded)
            OnBitmapsLoaded(keys);
    });
    m_notifyWindow = std::make_unique<AlbumModeNotifyWnd>(this);
}

PhotowellMode::~PhotowellMode()
{
    // A large album's cells are deleted once the next view has painted; nothing of this mode
    // reaches them after it, its running effects included.
    ForgetAllItems();
    for (const Kernel::CPtr<AnimationEffect>& effect : m_startedEffects)
        effect->LeaveOwners();
    m_startedEffects.clear();
    RetiredPhotowellModeItems::Retire(m_shownItems);
    RetiredPhotowellModeItems::Retire(m_hiddenItems);
    delete m_layout;
    m_layout = nullptr;
    m_notifyWindow.reset();
    ReleaseSearchTags();
    m_bitmapCache.reset();
}

// Drops the cell pointers held outside the two owning lists but leaves those lists alone, so a
// caller can go on to delete or retire the cells. A new member that remembers cells between calls
// needs clearing here too.
void PhotowellMode::ForgetAllItems()
{
    ForgetInTools(m_tools, nullptr);
    m_selection.Clear();
    m_contextItem = nullptr;
    m_allTagsMatches.RemoveAll();
    m_anyTagMatches.RemoveAll();
    m_selectionFocus = nullptr;
    m_keyboardFocus = nullptr;
    m_failedDraws.clear();
}

// Deletes the cells at once, unlike the destructor, which retires them.
void PhotowellMode::DeleteAllItems()
{
    ForgetAllItems();
    for (PhotowellModeItemArray* cells : {&m_shownItems, &m_hiddenItems}) {
        DeletePhotowellModeItems(cells->GetData(), cells->GetSize());
        cells->RemoveAll();
    }
}

int PhotowellMode::Attach(CWnd* view)
{
    const int result = AlbumViewMode::Attach(view);
    m_renderer = CreateRenderer();
    m_contentHelper = CreateContentHelper();
    AlbumViewMode::SetActiveTool(CreateSelectTool());
    return result;
}

BOOL PhotowellMode::CreateCommandTargets()
{
    const BOOL result = AlbumViewMode::CreateCommandTargets();
    AddCommandTarget();
    return result;
}

void PhotowellMode::AddCommandTarget()
{
    if (OUICmdTarget* target = CreateCommandTarget())
        m_commandTargets.Add(target);
}

// The maker is looked up at the time of the call, so one set later has no effect on a mode whose
// targets are already created.
OUICmdTarget* PhotowellMode::CreateCommandTarget()
{
    // The photowell's own command target comes with its issue; until then the plain mode target.
    return g_commandTargetMaker != nullptr ? g_commandTargetMaker(this) : nullptr;
}

AlbumModeRenderer* PhotowellMode::CreateRenderer()
{
    return new PhotowellModeRenderer(m_view, this);
}

AlbumModeContentHelper* PhotowellMode::CreateContentHelper()
{
    auto* helper = new PhotowellModeContentHelper;
    helper->Bind(this);
    return helper;
}

AlbumModeTool* PhotowellMode::CreateSelectTool()
{
    return new PhotowellModeSelectTool(m_view, this);
}

// Replaces any earlier layout, so a layout pointer kept across Activate is no longer valid.
void PhotowellMode::CreateLayout()
{
    delete m_layout;
    m_layout = new PhotowellModeLayout;
    m_layout->SetMode(this);
}

int PhotowellMode::GetLevelOfDetail() const
{
    return m_layout != nullptr ? m_layout->GetLevelOfDetail() : 0;
}

// The layout has to exist before the cells are rebuilt, since removing and adding them
// recalculates it. It gets the client size before it is updated, and the bitmap load comes after
// that because it follows from what the layout makes visible.
void PhotowellMode::Activate()
{
    AlbumViewMode::Activate();
    CreateLayout();
    RebuildItems();
    const CRect client = GetClientRect();
    m_layout->SetSize(client.Size());
    m_layout->UpdateIfDirty();
    RecalcLayout();
    OnDeviceChange(FALSE);
    ScheduleBitmapLoad();
    UpdateZoomControl();
    RegisterDropTarget();
}

void PhotowellMode::CollectAlbumItems(const PhotowellModeItemArray& items, CPtrArray& out) const
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        out.Add(items[i]->GetAlbumItem());
}

void PhotowellMode::CollectVisibleAlbumItems(CPtrArray& out) const
{
    // The range 0 to -1 is empty, so without a layout nothing is collected.
    int first = 0, last = -1;
    if (m_layout != nullptr)
        m_layout->GetVisibleRange(first, last);
    for (int i = first; i <= last; ++i)
        if (PhotowellModeItem* item = GetItem(i))
            out.Add(item->GetAlbumItem());
}

// Discards the existing cells and makes new ones for the whole document, so cell pointers taken
// before the call are invalid afterwards.
void PhotowellMode::RebuildItems()
{
    CPtrArray existing;
    CollectAlbumItems(m_shownItems, existing);
    CollectAlbumItems(m_hiddenItems, existing);
    // FALSE keeps the removal from taking a snapshot of the shown set, which would record the
    // emptied list.
    RemoveAlbumItems(existing, FALSE);
    CPtrArray documentItems;
    if (g_pAlbumDoc != nullptr) {
        documentItems.SetSize(g_pAlbumDoc->GetItemCount());
        for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
            documentItems[i] = g_pAlbumDoc->GetItemAt(i);
    }
    // With the search frozen, the shown set is reset from the whole document before the cells are
    // added. The flag is raised for that one add and lowered straight after it, so that later
    // additions are not taken for a rebuild.
    if (!m_liveTagSearch)
        ResetShownSet(documentItems);
    m_addingShownSetItems = !m_liveTagSearch;
    AddAlbumItems(documentItems);
    m_addingShownSetItems = FALSE;
    if (!m_liveTagSearch)
        RecountTagMatches();
}

void PhotowellMode::RecountTagMatches()
{
    // The frozen search shows every item again, but the tag-search area still counts what the
    // search matches, as a refresh would show it.
    PhotowellModeItemArray items, matched, unmatched;
    items.Append(m_shownItems);
    items.Append(m_hiddenItems);
    // Both result arrays are discarded; the call is made for the counts that the filtering leaves
    // behind.
    FilterByTags(items, matched, unmatched);
}

int PhotowellMode::CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items)
{
    return CreateItemsOf<PhotowellModeItem>(albumItems, items);
}

// Makes a cell for the items, filters the new cells and files them: hidden ones are appended
// without sorting, shown ones go to their sorted places. m_addedShown is filled last, for
// OnAlbumItemsAdded and SelectAddedItem, which run next in the same hint.
void PhotowellMode::AddAlbumItems(const CPtrArray& albumItems)
{
    PhotowellModeItemArray made, shown, hidden;
    CreateItems(albumItems, made);
    FilterItems(made, shown, hidden);
    m_hiddenItems.Append(hidden);
    PlaceShownItems(shown);
    m_addedShown.Copy(shown);
    OnItemsAdded(shown);
}

void PhotowellMode::PlaceShownItems(const PhotowellModeItemArray& items)
{
    // MergeShownItems refuses before it touches the list, so after FALSE the cells can be appended
    // without ending up there twice.
    if (MergeShownItems(items))
        return;
    m_shownItems.Append(items);
    SortItems();
}

// Inserts the cells into the already sorted shown list without sorting it again. Returns FALSE,
// with nothing changed, when the key of a shown or an added cell cannot be compared. An empty
// array succeeds and moves nothing.
BOOL PhotowellMode::MergeShownItems(const PhotowellModeItemArray& items)
{
    if (!IsShownOrderComparable())
        return FALSE;
    std::vector<PhotowellModeItem*> added(items.GetData(), items.GetData() + items.GetSize());
    for (PhotowellModeItem* item : added)
        if (!HasComparableKeys(item))
            return FALSE;
    SortShownOrder(added);
    const auto before = [this](const PhotowellModeItem* a, const PhotowellModeItem* b) {
        return IsShownBefore(a, b) != FALSE;
    };
    const int count = GetItemCount();
    m_shownItems.SetSize(count + static_cast<INT_PTR>(added.size()));
    // Taken after SetSize, because growing the array can move its storage.
    PhotowellModeItem** data = m_shownItems.GetData();
    // From the last added item to the first: the shown items it precedes move back past it.
    int unmoved = count;
    int end = count + static_cast<int>(added.size());
    for (auto item = added.rbegin(); item != added.rend(); ++item) {
        // Take shown keys 10, 20, 30, 40 and added keys 25, 35 in ascending order: end starts at
        // 6. For 35, at is 3, so 40 moves to slot 5 and 35 goes to slot 4. For 25, at is 2, so 30
        // moves to slot 3 and 25 goes to slot 2. The upper bound puts an added cell behind shown
        // cells that compare equal to it.
        const int at = static_cast<int>(std::upper_bound(data, data + unmoved, *item, before) - data);
        const int moving = unmoved - at;
        end -= moving;
        // Source and destination can overlap, which memmove allows and memcpy does not.
        std::memmove(data + end, data + at, static_cast<std::size_t>(moving) * sizeof(PhotowellModeItem*));
        data[--end] = *item;
        unmoved = at;
    }
    // Cells before the first insertion kept their places, so in the example numbering restarts at
    // 2.
    for (int i = unmoved; i < GetItemCount(); ++i)
        m_shownItems[i]->SetIndex(i);
    return TRUE;
}

// Forgets the remembered answer, so the next IsShownOrderComparable scans the shown cells again.
void PhotowellMode::NoteComparableKeys()
{
    m_shownOrderChecked = FALSE;
}

// Stores an answer the caller already knows and spares the scan.
void PhotowellMode::NoteComparableKeys(BOOL comparable)
{
    m_shownOrderChecked = TRUE;
    m_shownOrderComparable = comparable;
}

// Scans once and remembers the result, stopping at the first cell whose key cannot be compared; an
// empty list counts as comparable. A merge keeps a TRUE answer valid because it tests each added
// cell first. Other changes to keys or sort order must go through NoteComparableKeys.
BOOL PhotowellMode::IsShownOrderComparable()
{
    if (!m_shownOrderChecked) {
        m_shownOrderChecked = TRUE;
        m_shownOrderComparable = TRUE;
        for (int i = 0; i < GetItemCount() && m_shownOrderComparable; ++i)
            m_shownOrderComparable = HasComparableKeys(m_shownItems[i]);
    }
    return m_shownOrderComparable;
}

// Must describe the same order as SortShownOrder: MergeShownItems sorts the new cells with one and
// bisects with the other, and a disagreement would put cells in wrong places.
BOOL PhotowellMode::IsShownBefore(const PhotowellModeItem* a, const PhotowellModeItem* b) const
{
    return PhotowellModeSorters::IsBefore(a, b, m_sortKey, m_ascending);
}

void PhotowellMode::SortShownOrder(std::vector<PhotowellModeItem*>& items) const
{
    PhotowellModeSorters::SortComparable(items, m_sortKey, m_ascending);
}

void PhotowellMode::SortByShownBefore(std::vector<PhotowellModeItem*>& items) const
{
    // The sort is not stable, so cells that compare equal can end up in either order.
    // IsShownBefore has to be strict, answering FALSE for equal cells, or std::sort has undefined
    // behaviour.
    std::sort(items.begin(), items.end(),
              [this](const PhotowellModeItem* a, const PhotowellModeItem* b) { return IsShownBefore(a, b) != FALSE; });
}

BOOL PhotowellMode::HasComparableKeys(const PhotowellModeItem* item) const
{
    return PhotowellModeSorters::HasComparableKey(item, m_sortKey);
}

// TRUE when the search is live and holds at least one ordinary or smart tag.
BOOL PhotowellMode::AddCanRefilter() const
{
    return m_liveTagSearch && (!m_ordinaryTags.empty() || !m_smartTags.IsEmpty()) ? TRUE : FALSE;
}

// Takes the cells of the listed album items out of the selection, the match lists and both owning
// lists, lets the view and tools react, and deletes them last. The cells stay alive until then
// because OnItemsRemoved hovers again while a tool may still remember one of them.
void PhotowellMode::RemoveAlbumItems(const CPtrArray& albumItems, BOOL snapshot)
{
    const SortedAlbumItems listed(albumItems);
    // Backwards, because Remove shortens the selection during the loop.
    for (int i = m_selection.GetCount() - 1; i >= 0; --i) {
        PhotowellModeItem* item = m_selection.GetAt(i);
        if (listed.Contains(item->GetAlbumItem()))
            m_selection.Remove(item);
    }
    RemoveListed(m_allTagsMatches, listed, nullptr);
    RemoveListed(m_anyTagMatches, listed, nullptr);
    PhotowellModeItemArray removed;
    RemoveListed(m_shownItems, listed, &removed);
    RemoveListed(m_hiddenItems, listed, &removed);
    // Taken after the removal, so the snapshot no longer has these cells.
    if (snapshot)
        SnapshotShownSet();
    // OnItemsRemoved looks up both focus cells by index, so the numbering has to be right before
    // it runs.
    UpdateItemIndices();
    OnItemsRemoved(removed);
    ForgetInTools(m_tools, &removed);
    for (INT_PTR i = 0; i < removed.GetSize(); ++i)
        m_failedDraws.erase(removed[i]);
    // While m_keptRemovedItems is set, ownership of the removed cells passes to that array and
    // nothing is deleted here.
    if (m_keptRemovedItems != nullptr) {
        m_keptRemovedItems->Append(removed);
        return;
    }
    for (INT_PTR i = 0; i < removed.GetSize(); ++i)
        delete removed[i];
}

// Divides the existing cells anew between shown and hidden; none is created or deleted, so
// pointers to them stay valid.
void PhotowellMode::Refilter()
{
    PhotowellModeItemArray all, shown, hidden;
    // The shown cells go first and in their order, which PlaceRefilteredItems relies on when it
    // treats those that remain as already sorted.
    all.Append(m_shownItems);
    all.Append(m_hiddenItems);
    FilterItems(all, shown, hidden);
    m_hiddenItems.Copy(hidden);
    PlaceRefilteredItems(shown);
    OnItemsRefiltered(shown, hidden);
}

void PhotowellMode::PlaceRefilteredItems(const PhotowellModeItemArray& shown)
{
    if (!IsShownOrderComparable()) {
        m_shownItems.Copy(shown);
        SortItems();
        return;
    }
    // The filter keeps the order it is given, so the items shown before are still in order and
    // only the newly shown ones need places.
    PhotowellModeItemArray kept, arriving;
    // GetItemIndex has to be asked while m_shownItems still holds the old list. With A, C, E shown
    // before and A, E, B passing now, A and E are kept and B arrives; the merge then gives A, B,
    // E.
    for (INT_PTR i = 0; i < shown.GetSize(); ++i)
        (GetItemIndex(shown[i]) >= 0 ? kept : arriving).Add(shown[i]);
    m_shownItems.Copy(kept);
    // The merge renumbers just from its first insertion onwards, so the kept cells need correct
    // indexes beforehand.
    UpdateItemIndices();
    if (!MergeShownItems(arriving)) {
        m_shownItems.Append(arriving);
        SortItems();
    }
}

// Repeats the hover at the tool's last message point, since a different cell may lie under a
// pointer that has not moved.
void PhotowellMode::Rehover()
{
    if (m_activeTool != nullptr)
        m_activeTool->OnHover(m_activeTool->GetMessagePoint());
}

void PhotowellMode::InvalidateView()
{
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        m_view->Invalidate(TRUE);
}

void PhotowellMode::OnItemsAdded(const PhotowellModeItemArray&)
{
    RecalcLayout();
    Rehover();
    // An existing focus is left alone; otherwise the first shown cell takes it, whether or not it
    // is a new one.
    if (m_selectionFocus == nullptr && !m_shownItems.IsEmpty())
        m_selectionFocus = m_shownItems[0];
}

void PhotowellMode::OnItemsRemoved(const PhotowellModeItemArray& items)
{
    // A menu open over a removed item no longer acts on it.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (items[i] == m_contextItem)
            m_contextItem = nullptr;
    RecalcLayout();
    Rehover();
    // Each focus survives as long as its cell is still shown.
    if (GetItemIndex(m_selectionFocus) == -1)
        m_selectionFocus = nullptr;
    if (GetItemIndex(m_keyboardFocus) == -1)
        m_keyboardFocus = nullptr;
}

// Both ends are included, and a range that does not fit gives an empty result rather than a
// shortened one: with five cells, 1 to 3 returns three and 3 to 5 returns none.
void PhotowellMode::GetItemRange(int first, int last, CPtrArray& out) const
{
    out.RemoveAll();
    if (first < 0 || last >= GetItemCount() || last < first)
        return;
    for (int i = first; i <= last; ++i)
        out.Add(m_shownItems[i]);
}

int PhotowellMode::UpdateItemIndices()
{
    for (int i = 0; i < GetItemCount(); ++i)
        m_shownItems[i]->SetIndex(i);
    return GetItemCount();
}

// Searches the shown cells one by one and returns -1 for an item that is hidden or has no cell.
// For many items FindAlbumItemIndices is cheaper.
int PhotowellMode::FindAlbumItemIndex(const AlbumItem* albumItem) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_shownItems[i]->GetAlbumItem() == albumItem)
            return i;
    return -1;
}

// Appends to indices without clearing it, in the order of albumItems. Items not shown are skipped,
// so positions in the two arrays need not correspond, and an item listed twice gives its index
// twice.
void PhotowellMode::FindAlbumItemIndices(const CPtrArray& albumItems, CArray<int>& indices) const
{
    // Pairs of album item and shown index, sorted by album item for the bisection.
    std::vector<std::pair<const AlbumItem*, int>> pairs;
    pairs.reserve(static_cast<std::size_t>(GetItemCount()));
    for (int i = 0; i < GetItemCount(); ++i)
        pairs.emplace_back(m_shownItems[i]->GetAlbumItem(), i);
    // The stable sort keeps cells of the same album item in shown order, so the lower bound finds
    // the first of them, as FindAlbumItemIndex does.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        return PtrSort<const AlbumItem>::Address(a.first) < PtrSort<const AlbumItem>::Address(b.first);
    });
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i) {
        const auto* wanted = static_cast<const AlbumItem*>(albumItems[i]);
        const auto at = std::lower_bound(pairs.begin(), pairs.end(), wanted, [](const auto& pair, const AlbumItem* key) {
            return PtrSort<const AlbumItem>::Address(pair.first) < PtrSort<const AlbumItem>::Address(key);
        });
        if (at != pairs.end() && at->first == wanted)
            indices.Add(at->second);
    }
}

void PhotowellMode::UpdateItems(const CPtrArray& albumItems, int what)
{
    CArray<int> indices;
    FindAlbumItemIndices(albumItems, indices);
    UpdateItemsAt(indices, what);
}

void PhotowellMode::UpdateVisibleItems(int what)
{
    int first = 0, last = -1;
    if (m_layout != nullptr)
        m_layout->GetVisibleRange(first, last);
    CArray<int> indices;
    // UpdateItemsAt uses the indexes without checking them, so the layout's range is cut to the
    // cells that exist.
    for (int i = std::max(first, 0); i <= last && i < GetItemCount(); ++i)
        indices.Add(i);
    UpdateItemsAt(indices, what);
}

// Applies the flags in what, first to the single cells and then to the view. The resort, refilter
// and relayout of the whole view, as well as the repaint, happen even when indices is empty.
void PhotowellMode::UpdateItemsAt(const CArray<int>& indices, int what)
{
    // This loop has to come first, because a resort or refilter moves cells and the indexes would
    // then point at others.
    for (INT_PTR i = 0; i < indices.GetSize(); ++i) {
        PhotowellModeItem* item = m_shownItems[indices[i]];
        if (what & PhotowellModeUpdateRefresh)
            item->Refresh();
        if (what & PhotowellModeUpdateRelayoutItem)
            item->Relayout();
        if ((what & PhotowellModeUpdateBitmap) && m_bitmapCache != nullptr)
            m_bitmapCache->RemoveItem(item->m_bitmapKey);
    }
    // Sorting precedes filtering, since the refilter merges arriving cells into a shown list it
    // takes to be in order.
    if (what & PhotowellModeUpdateResort)
        SortItems();
    if (what & PhotowellModeUpdateRefilter)
        Refilter();
    // Done after the order and number of shown cells are settled, so the layout is calculated from
    // the final list.
    if ((what & PhotowellModeUpdateRelayoutAll) && m_layout != nullptr) {
        m_layout->SetDirty();
        RecalcLayout();
    }
    if (what & PhotowellModeUpdateWatcher)
        OnDeviceChange(TRUE);
    ScheduleBitmapLoad();
    InvalidateView();
    Rehover();
}

void PhotowellMode::OnAlbumItemsAdded(const CPtrArray&, Hint*)
{
    if (AddCanRefilter()) {
        Refilter();
        return;
    }
    // The filter left every other item where it was and the add placed the new ones, so a
    // refilter would change nothing but the live search's snapshot and the new cells' layouts.
    for (INT_PTR i = 0; i < m_addedShown.GetSize(); ++i)
        m_addedShown[i]->Relayout();
    if (m_liveTagSearch)
        AddToShownSet(m_addedShown);
}

// Selects the first added item after a Do step and leaves the selection alone for other steps, or
// when that item is hidden.
void PhotowellMode::SelectAddedItem(const CPtrArray& albumItems, Hint* hint)
{
    if (hint == nullptr || hint->GetHintStep() != HintStepDo || albumItems.IsEmpty())
        return;
    const auto* first = static_cast<const AlbumItem*>(albumItems[0]);
    // Looked for among the items the add just made before the whole shown list.
    PhotowellModeItem* item = nullptr;
    for (INT_PTR i = 0; i < m_addedShown.GetSize() && item == nullptr; ++i)
        if (m_addedShown[i]->GetAlbumItem() == first && GetItemIndex(m_addedShown[i]) >= 0)
            item = m_addedShown[i];
    if (item == nullptr)
        item = GetItem(FindAlbumItemIndex(first));
    if (item == nullptr)
        return;
    PhotowellModeItemArray selected;
    selected.Add(item);
    RunSelectionSession(this, selected, item, item, TRUE);
}

int PhotowellMode::GetEditState()
{
    int state = AlbumViewMode::GetEditState();
    // The cast gives null when there is no active tool, so the bit is set just for a tool in the
    // middle of an edit.
    if (auto* tool = dynamic_cast<AlbumModeTool*>(m_activeTool); tool != nullptr && tool->IsEditing())
        state |= 1;
    return state;
}

// Repaints the visible cells concerned by thumbnails that have loaded or failed. Cells out of
// sight are not examined.
void PhotowellMode::OnCacheHint(Hint* hint)
{
    const auto* cacheHint = dynamic_cast<CompressedBitmapCacheHint*>(hint);
    if (cacheHint == nullptr || m_layout == nullptr)
        return;
    const CArray<GUID>& keys = cacheHint->GetGuids();
    auto listed = [&keys](const GUID& key) {
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            if (keys[i] == key)
                return true;
        return false;
    };
    int first = 0, last = -1;
    m_layout->GetVisibleRange(first, last);
    BOOL hit = FALSE;
    for (int i = first; i <= last; ++i) {
        PhotowellModeItem* item = GetItem(i);
        AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
        if (albumItem == nullptr)
            continue;
        // A collection is repainted whatever keys arrived, but only a matching poster frame sets
        // hit and so leads to a bitmap load.
        BOOL invalidate = (albumItem->GetStatus()->GetKind() & AlbumItemKind::Collection) != 0;
        if (!invalidate)
            if (const AlbumItemPosterFrame* poster = albumItem->GetPosterFrame(); poster != nullptr && listed(poster->GetThumbnailKey()))
                invalidate = hit = TRUE;
        CRect cell;
        if (invalidate && GetClientItemRect(item, cell) && m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
            m_view->InvalidateRect(&cell, TRUE);
    }
    Rehover();
    if (hit)
        ScheduleBitmapLoad();
}

// Handles a change in four stages: the base class may stop it with FALSE, failed draws are
// forgotten, the switch updates the cells for the hint at hand, and the smart tags are asked last
// whether they need another refilter. A null hint ends after the base class with TRUE.
BOOL PhotowellMode::OnHint(Hint* hint)
{
    if (!AlbumViewMode::OnHint(hint))
        return FALSE;
    if (hint == nullptr)
        return TRUE;
    // A cell whose picture failed to draw is tried again after any change, never from a paint.
    m_failedDraws.clear();
    auto* itemHint = dynamic_cast<AlbumItemHint*>(hint);
    CPtrArray items;
    if (itemHint != nullptr)
        itemHint->GetItems(items);
    auto* modeHint = dynamic_cast<PhotowellModeItemHint*>(hint);
    // Hints can name another photowell mode; the cases that test this flag ignore those.
    const BOOL forThisMode = modeHint != nullptr && modeHint->GetMode() == this;
    switch (hint->GetHintId()) {
    case HintDocumentCleared:
        // The search and the active tool let go of the old document before the cells they may
        // refer to are deleted.
        ClearTagSearch();
        if (auto* tool = dynamic_cast<AlbumModeTool*>(m_activeTool))
            tool->OnDocumentCleared();
        DeleteAllItems();
        // The cleared album's items go now, not with an earlier view's cells.
        RetiredPhotowellModeItems::DeleteAll();
        RecalcLayout();
        Rehover();
        break;
    case HintPhotowellItemDim:
        if (forThisMode && m_layout != nullptr)
            StoreItemDim(m_layout->GetCellSize());
        break;
    case HintPhotowellANDTag:
        if (forThisMode)
            OnTagHint(hint);
        break;
    case HintTagAttach:
    case HintTagDetach:
    case HintTagCtrlMode:
        OnTagHint(hint);
        break;
    case HintPhotowellEnableTag:
        if (auto* tagHint = dynamic_cast<PhotowellModeItemTagHint*>(hint); tagHint != nullptr && tagHint->GetMode() == this) {
            Refilter();
            StoreTagSearch();
        }
        break;
    case HintPhotowellLoD:
        if (forThisMode && m_layout != nullptr) {
            StoreLevelOfDetail(m_layout->GetLevelOfDetail());
            UpdateVisibleItems(PhotowellModeUpdateBitmap);
        }
        break;
    case HintItemRating:
        // A new rating moves cells only while the view is sorted by rating.
        if (m_sortKey == PhotowellModeSortRating)
            UpdateItems(items, PhotowellModeUpdateResort | PhotowellModeUpdateRelayoutAll);
        break;
    case HintCompressedCacheLoaded:
    case HintCompressedCacheFailed:
        OnCacheHint(hint);
        break;
    case HintMemCacheLoaded:
        if (const auto* loaded = dynamic_cast<MemBitmapCacheHint*>(hint))
            OnBitmapsLoaded(loaded->GetGuids());
        break;
    case HintAlbumItemStatusChanged:
        OnWatcherStatusHint(hint);
        break;
    case HintItemAdd:
        // The order matters: this call fills m_addedShown, which the next two read.
        AddAlbumItems(items);
        OnAlbumItemsAdded(items, hint);
        SelectAddedItem(items, hint);
        break;
    case HintItemDelete:
        // The frozen set keeps the removed items' ids, so that an Undo bringing them back shows them.
        RemoveAlbumItems(items, FALSE);
        break;
    case HintItemRefreshStatus:
    case HintItemRevert:
    case 322:
    case 323:
    case 324:
    case 325:
    case 326:
    case 327:
    case HintItemRefreshPath:
    case HintItemMoveFile:
        // Transform effects are stopped before the cells are refreshed and their bitmaps dropped.
        StopItemEffects(items, AnimationEffect::KindTransform);
        UpdateItems(items, PhotowellModeUpdateRefresh | PhotowellModeUpdateRelayoutItem | PhotowellModeUpdateBitmap |
                               PhotowellModeUpdateResort | PhotowellModeUpdateRelayoutAll | PhotowellModeUpdateWatcher);
        break;
    case HintItemDates:
        UpdateItems(items, PhotowellModeUpdateRefresh | PhotowellModeUpdateResort | PhotowellModeUpdateRelayoutAll);
        break;
    case HintItemLock:
        DropLockedBitmaps(items);
        DropLockedCacheEntries(items);
        Rehover();
        break;
    case HintItemTransform:
    case HintItemRotate:
    case HintItemFlip:
        OnTransformHint(hint, items);
        break;
    case HintItemDocIndex:
        UpdateItems(items, PhotowellModeUpdateResort);
        break;
    case HintTagDelete:
        if (auto* tagHint = dynamic_cast<ItemTagHint*>(hint)) {
            CPtrArray tags;
            tagHint->GetTags(tags);
            if (!tags.IsEmpty()) {
                CPtrArray descendants;
                // Descendants are gathered for the first listed tag alone. If it has two, three
                // tags in all are reset when it is the only one in the hint.
                static_cast<AlbumItemTag*>(tags[0])->GetDescendants(descendants);
                tags.Append(descendants);
            }
            CArray<int> zeros;
            zeros.SetSize(tags.GetSize());
            for (INT_PTR i = 0; i < zeros.GetSize(); ++i)
                zeros[i] = 0;
            // One array of zeros serves both state arguments, with an entry for each tag.
            SetTagStates(tags, zeros, zeros);
            Refilter();
            StoreTagSearch();
        }
        break;
    case HintDeviceChange:
        UpdateVisibleItems(PhotowellModeUpdateBitmap);
        break;
    default:
        break;
    }
    if (m_liveTagSearch) {
        // Runs after the switch, so that smart tags filter the updated cells. The loop stops at
        // the first tag concerned, and one refilter covers them all.
        BOOL concerned = FALSE;
        for (INT_PTR i = 0; i < m_smartTags.GetSize() && !concerned; ++i)
            concerned = static_cast<AlbumItemTag*>(m_smartTags[i])->IsAffectedByHint(hint->GetHintId());
        if (concerned)
            Refilter();
    }
    return TRUE;
}

// Refilters a live search, stores it, and for an attached or detached tag lays the affected cells
// out again. The hint must not be null, which OnHint has checked.
void PhotowellMode::OnTagHint(Hint* hint)
{
    // While a search is being restored the refilter is held back, but the search is still stored.
    if (m_liveTagSearch && !m_restoring)
        Refilter();
    StoreTagSearch();
    const int id = hint->GetHintId();
    auto* tagHint = dynamic_cast<ItemTagHint*>(hint);
    if ((id != HintTagAttach && id != HintTagDetach) || tagHint == nullptr)
        return;
    CPtrArray items;
    tagHint->GetItems(items);
    // Cells whose picture moved (a new row of tag badges) need their large bitmap again.
    std::vector<std::pair<AlbumItem*, CRect>> before;
    CArray<int> indices;
    // Looked up after the refilter, since it may have moved or hidden these cells.
    FindAlbumItemIndices(items, indices);
    for (INT_PTR i = 0; i < indices.GetSize(); ++i) {
        PhotowellModeItem* item = m_shownItems[indices[i]];
        CRect picture;
        item->GetLayout()->GetPictureRect(picture, 0);
        // The old rectangle is kept with its album item rather than an index, so the cell can be
        // found again after the update.
        before.emplace_back(item->GetAlbumItem(), picture);
    }
    UpdateItems(items, PhotowellModeUpdateRelayoutItem);
    CPtrArray moved;
    for (const auto& [albumItem, picture] : before) {
        PhotowellModeItem* item = GetItem(FindAlbumItemIndex(albumItem));
        CRect now;
        if (item != nullptr) {
            item->GetLayout()->GetPictureRect(now, 0);
            // A picture whose top went from 10 to 26 loses its bitmap; one with the same rectangle
            // keeps it and needs no new decode.
            if (now != picture)
                moved.Add(albumItem);
        }
    }
    if (!moved.IsEmpty())
        UpdateItems(moved, PhotowellModeUpdateBitmap);
    const auto* attachHint = dynamic_cast<ItemTagAttachHint*>(hint);
    // The animation needs a Do step and a hint that asks for it, so other steps change the tags
    // without one.
    if (id == HintTagAttach && attachHint != nullptr && hint->GetHintStep() == HintStepDo && attachHint->GetAnimate()) {
        CPtrArray tags;
        attachHint->GetTags(tags);
        AnimateTagAttach(items, tags, attachHint->GetAnimationTag());
    }
}
