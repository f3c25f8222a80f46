#pragma once
// PhotowellMode: the Album view, a scrolling grid of thumbnail cells with one PhotowellModeItem
// an album item that passes the mode's filter, and the base of the other photowell-family modes.
// The mode owns its items (shown ones in sort order, hidden ones beside them), its grid layout,
// its own cache of large bitmaps and the hidden window that delivers its timers.
#include "outside/2d/O2DLt.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "src/tags/menu/TagMenu.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/Selection.h"

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

class TimelineDateEntry;
class AlbumItem;
class AlbumItemTag;
class AlbumModeNotifyWnd;
class AlbumModeTool;
class AnimationEffect;
class Cmd;
class Hint;
class ImportSessionInfo;
class MemBitmapCache;
class PhotowellModeDropTarget;
class PhotowellModeItem;
class PhotowellModeLayout;
class PhotowellModeSorters;

using PhotowellModeItemArray = CTypedPtrArray<CPtrArray, PhotowellModeItem*>;

// Bits of PhotowellMode::UpdateItems: what to bring up to date for the named items and the mode.
enum PhotowellModeUpdate {
    PhotowellModeUpdateRefresh = 1,
    PhotowellModeUpdateRelayoutItem = 2,
    PhotowellModeUpdateBitmap = 4,
    PhotowellModeUpdateResort = 8,
    PhotowellModeUpdateRelayoutAll = 0x10,
    PhotowellModeUpdateWatcher = 0x20,
    PhotowellModeUpdateRefilter = 0x40,
};

// The orders of the shown items, each on top of the album order.
enum PhotowellModeSortKey {
    PhotowellModeSortPhotoTime = 0,
    PhotowellModeSortAlbumTime = 1,
    PhotowellModeSortFileCreationTime = 2,
    PhotowellModeSortFileModificationTime = 3,
    PhotowellModeSortRating = 4,
};

// One place of the large-bitmap pass: a shown index and its priority (1 visible, 0 prefetched).
struct PhotowellBitmapQueueEntry {
    int index = 0;
    int priority = 0;
};

// One decode the pass asks for: the item, the size its picture fills exactly, the priority.
struct PhotowellBitmapRequest {
    PhotowellModeItem* item = nullptr;
    CSize size{0, 0};
    int priority = 0;
};

class PhotowellMode : public AlbumViewMode {
public:
    PhotowellMode();
    ~PhotowellMode() override;

    // Makes the mode's command target; the command-target library fills it in at start-up, so
    // that the views need not know its classes.
    using CommandTargetMaker = OUICmdTarget* (*)(AlbumViewMode* mode);
    static void SetCommandTargetMaker(CommandTargetMaker maker);
    static CommandTargetMaker GetCommandTargetMaker();

    int Attach(CWnd* view) override;
    void Detach() override;
    void Activate() override;
    BOOL OnHint(Hint* hint) override;
    void ScrollVert(UINT code, SCROLLINFO* info) override;
    void ScrollHorz(UINT code, SCROLLINFO* info) override;
    void RecalcLayout() override;
    void OnDeviceChange(BOOL now) override;
    void OnNotify(UINT key) override;
    int GetEditState() override;
    // Detach keeps the view state; the mode's selection replays it.
    void OnModeSelected() override;
    void SaveViewState() override;
    void RestoreViewState() override;
    void UpdateScrollBars() override;
    void AdjustToScrollBars() override;
    BOOL CreateCommandTargets() override;

    virtual void SetSortKey(int key);
    virtual void SetSortAscending(BOOL ascending);
    virtual void SortItems();
    // Whether a comes before b in the order SortItems gives: one strict order over the items
    // whose keys all compare (HasComparableKeys).
    virtual BOOL IsShownBefore(const PhotowellModeItem* a, const PhotowellModeItem* b) const;
    // Sorts items of comparable keys into IsShownBefore's order; a mode that orders by keys of
    // its own overrides both.
    virtual void SortShownOrder(std::vector<PhotowellModeItem*>& items) const;
    // The same by comparing with IsShownBefore alone.
    void SortByShownBefore(std::vector<PhotowellModeItem*>& items) const;
    // Whether every key the shown order reads of the item compares with the others'.
    virtual BOOL HasComparableKeys(const PhotowellModeItem* item) const;
    virtual void EnsureItemVisible(PhotowellModeItem* item);
    virtual void EnsureAlbumItemVisible(AlbumItem* albumItem);
    virtual void EnsureItemTopLeft(PhotowellModeItem* item, const CPoint& point);
    virtual void EnsureAlbumItemTopLeft(AlbumItem* albumItem, const CPoint& point);
    virtual void EnsureItemAtTop(PhotowellModeItem* item);
    virtual void EnsureAlbumItemAtTop(AlbumItem* albumItem);
    virtual void SetItemDim(const CSize& size);
    virtual int GetItemIndex(const PhotowellModeItem* item) const;
    virtual int FindAlbumItemIndex(const AlbumItem* albumItem) const;
    virtual void FindAlbumItemIndices(const CPtrArray& albumItems, CArray<int>& indices) const;
    virtual void AddAlbumItems(const CPtrArray& albumItems);
    virtual void RemoveAlbumItems(const CPtrArray& albumItems, BOOL snapshot);
    virtual PhotowellModeItem* GetCurrentItem();
    // The first item in display order whose date falls in the date navigator's period; null for
    // no period or none of it shown.
    PhotowellModeItem* FindFirstItemOf(const TimelineDateEntry* entry);
    virtual PhotowellModeItem* GetMostVisibleItem(BOOL preferSelected);
    virtual void GetShownSet(CArray<GUID>& guids) const;
    virtual void SetShownSet(const CArray<GUID>& guids);
    virtual PhotowellModeItem* GetItemAfterRemoval(const CPtrArray& albumItems);
    virtual void Refilter();
    virtual BOOL CanScrollHorizontally(UINT code);
    virtual BOOL CanScrollVertically(UINT code);
    virtual void ToggleMaximised(PhotowellModeItem* item);
    // Runs the large-bitmap pass once things have been quiet for the bitmap timer's period.
    virtual void ScheduleBitmapLoad();
    // The album makes the missing thumbnails of the cells on screen first, then the next page's.
    void PreferShownThumbnails();
    virtual void SetLevelOfDetail(int level);
    virtual int GetAllowedLevelsOfDetail() const { return m_allowedLevelsOfDetail; }
    virtual BOOL GetZoomPercent(int& percent);
    virtual BOOL GetItemDimForZoom(int percent, int currentPercent, CSize& size);
    virtual BOOL GetItemDimForZoomPercent(int percent, CSize& size);
    virtual void UpdateItems(const CPtrArray& albumItems, int what);
    // The same for the cells at these shown indices, and for the cells on screen: naming them by
    // index spares a walk and sort of every shown cell to find them.
    void UpdateItemsAt(const CArray<int>& indices, int what);
    void UpdateVisibleItems(int what);
    virtual AlbumModeRenderer* CreateRenderer();
    virtual AlbumModeContentHelper* CreateContentHelper();
    virtual void StoreTagSearch();
    virtual void RebuildItems();
    // Fills the tag matches from the current search without changing what is shown.
    void RecountTagMatches();
    virtual void RestoreTagSearch();
    virtual void FilterItems(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                             PhotowellModeItemArray& hidden);
    virtual void FilterByTags(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                              PhotowellModeItemArray& hidden);
    virtual void FilterByShownSet(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                                  PhotowellModeItemArray& hidden);
    virtual void OnItemsAdded(const PhotowellModeItemArray& items);
    virtual void OnItemsRemoved(const PhotowellModeItemArray& items);
    virtual void OnItemsRefiltered(const PhotowellModeItemArray& shown, const PhotowellModeItemArray& hidden);
    virtual int CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items);
    virtual void SortTagSearchLists();
    virtual void SetTagState(AlbumItemTag* tag, BOOL enable, BOOL exclude);
    virtual void SnapshotShownSet();
    virtual void OnAlbumItemsAdded(const CPtrArray& albumItems, Hint* hint);
    virtual void SelectAddedItem(const CPtrArray& albumItems, Hint* hint);
    virtual AlbumModeTool* CreateSelectTool();
    virtual void AddCommandTarget();
    virtual OUICmdTarget* CreateCommandTarget();
    virtual void ClearRestorePoint();
    virtual void CreateLayout();
    virtual void AdjustScrollPosition(int bar, int& position);
    virtual void SelectMostVisibleItem(BOOL preferSelected);
    virtual void UpdateMaximisedItemDim();
    virtual void KeepItemAtOrigin(PhotowellModeItem* item);
    virtual void StoreItemDim(const CSize& size);
    virtual void StoreLevelOfDetail(int level);
    virtual void StoreMaximised();
    virtual void GetStoredItemDim(CSize& size);
    virtual void GetMinItemDim(CSize& size);
    virtual void StoreCurrentItem(PhotowellModeItem* item);
    // The shown items of the selection the user settings keep.
    void GetStoredSelection(PhotowellModeItemArray& selected);
    virtual BOOL GetRestorePoint(CPoint& point);
    virtual void SetRestorePoint(BOOL valid, const CPoint& point);
    // Puts the cell size on the status bar's zoom slider while this mode's view shows.
    virtual void UpdateZoomControl();

    // Drops: the mode's own items reorder it in album-time order, files are added to the album.
    virtual void RegisterDropTarget();
    virtual BOOL CanReorderByDrag();
    virtual BOOL AcceptsFileDrops() { return TRUE; }
    virtual void AddDroppedFiles(const CStringArray& paths);
    // One add or import dialog a file system the paths lie on; askThumbnails lets the user tick
    // the files first.
    virtual void AddFiles(const CStringArray& paths, BOOL askThumbnails, BOOL recurse);
    virtual void AddFilesFromFolder(const CString& folder, const CStringArray& paths, BOOL askThumbnails,
                                    BOOL recurse);
    // The add of dropped paths, with one reference for the caller; tests give one that loads nothing.
    virtual Cmd* CreateAddCommand(const CStringArray& paths, BOOL recurse, const CString& filter,
                                  const ImportSessionInfo& info);
    PhotowellModeDropTarget* GetDropTarget() const { return m_dropTarget.get(); }

    // Context menus: the background menu over empty space, the item menu with the tag submenus
    // of the selection over an item; a chosen tag is attached or detached by the mode itself.
    BOOL PrepareContextMenuAt(const CPoint* screenPoint) override;
    void OnContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand) override;
    void OnContextMenuCommand(CMenu* menu, CPoint* screenPoint, UINT command) override;
    void OnContextMenuClosed() override;
    virtual void GetBackgroundMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand);
    virtual void GetItemMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand);
    virtual void GetItemMenuName(CString& name);
    PhotowellModeItem* GetContextItem() const { return m_contextItem; }
    const TagMenuMap& GetAttachTagMap() const { return m_attachTagMap; }
    const TagMenuMap& GetDetachTagMap() const { return m_detachTagMap; }

    // Item animations. The badge of attached tags fades over the shown items among albumItems,
    // with the single tag's icon when one is given; tag menus call it after they attach a tag.
    virtual void AnimateTagAttach(const CPtrArray& albumItems, const CPtrArray& tags, AlbumItemTag* tag);
    // Rotated items turn from their previous transforms (one for each album item) to their own.
    virtual void AnimateTransform(const CPtrArray& albumItems, const std::vector<O2DLtGeneral>& previous);
    virtual void StopItemEffects(const CPtrArray& albumItems, int kind);

    // The large-bitmap pass: photos and videos of the visible cells, and of some cells before
    // and after them, decoded by the mode's cache at exactly the size their picture fills.
    virtual BOOL WantsOwnBitmap(AlbumItem* albumItem) const;
    virtual void RunBitmapPass();
    // The decodes a pass would start now: queued, built, and cut to those nothing answers yet.
    void CollectBitmapRequests(std::vector<PhotowellBitmapRequest>& requests);
    // Whole visible cells in index order, then partly visible ones by their visible area.
    virtual void QueueVisibleBitmaps(int first, int last, std::vector<PhotowellBitmapQueueEntry>& queue);
    virtual void QueuePrecedingBitmaps(int first, int last, std::vector<PhotowellBitmapQueueEntry>& queue);
    virtual void QueueFollowingBitmaps(int first, int last, std::vector<PhotowellBitmapQueueEntry>& queue);
    virtual void BuildBitmapRequests(const std::vector<PhotowellBitmapQueueEntry>& queue,
                                     std::vector<PhotowellBitmapRequest>& requests);
    // Drops the requests that a cached bitmap or a pending decode of the same size answers
    // already, and lets the cache drop every other decode still queued.
    virtual void DropSatisfiedRequests(std::vector<PhotowellBitmapRequest>& requests);
    virtual void StartBitmapRequests(const std::vector<PhotowellBitmapRequest>& requests);
    // Finished decodes (hint 310): each item shows the bitmap it waited for.
    virtual void OnBitmapsLoaded(const CArray<GUID>& guids);
    // Items locked for writing give up their decodes (hint 328).
    virtual void DropLockedBitmaps(const CPtrArray& albumItems);
    virtual void DropLockedCacheEntries(const CPtrArray& albumItems);
    // The size a picture of the item's pixel size fills in the picture rectangle, turned by
    // the item's display transform; empty when there is nothing to decode.
    CSize GetDecodeSize(PhotowellModeItem* item) const;

    int GetItemCount() const { return static_cast<int>(m_shownItems.GetSize()); }
    PhotowellModeItem** GetItemData() { return m_shownItems.GetData(); }
    // nullptr outside the shown list.
    PhotowellModeItem* GetItem(int index) const
    {
        return index >= 0 && index < GetItemCount() ? m_shownItems.GetAt(index) : nullptr;
    }
    void GetItemRange(int first, int last, CPtrArray& out) const;
    int UpdateItemIndices();
    const PhotowellModeItemArray& GetHiddenItems() const { return m_hiddenItems; }
    const PhotowellModeItemArray& GetAllTagsMatches() const { return m_allTagsMatches; }
    const PhotowellModeItemArray& GetAnyTagMatches() const { return m_anyTagMatches; }

    Selection<PhotowellModeItem>& GetSelection() { return m_selection; }
    PhotowellModeItem* GetSelectionFocus() const { return m_selectionFocus; }
    void SetSelectionFocus(PhotowellModeItem* item) { m_selectionFocus = item; }
    PhotowellModeItem* GetKeyboardFocus() const { return m_keyboardFocus; }
    void SetKeyboardFocus(PhotowellModeItem* item) { m_keyboardFocus = item; }
    void SortAlbumItemsByLayout(CPtrArray& albumItems);
    // The selection's GUIDs in layout order into the user's settings.
    void StoreItemOrder();

    int GetSortKey() const { return m_sortKey; }
    BOOL GetSortAscending() const { return m_ascending; }
    void SortItemArray(PhotowellModeItemArray& items, int key);
    // TRUE when the items are known to be in (date, album order) in the direction: fewer than two,
    // or every date compared.
    BOOL SortItemArrayByDate(BOOL ascending, PhotowellModeItemArray& items, int dateType);
    void SortItemsByDateType(BOOL ascending, PhotowellModeItemArray& items);

    BOOL GetANDSearch() const { return m_andSearch; }
    void SetANDSearch(BOOL andSearch);
    BOOL GetLiveTagSearch() const { return m_liveTagSearch; }
    void SetLiveTagSearch(BOOL live);
    void SetTagStates(const CPtrArray& tags, const CArray<int>& enables, const CArray<int>& excludes);
    BOOL FindSearchTag(AlbumItemTag* tag, BOOL& exclude);
    void ClearTagSearch();
    void ResetShownSet(const CPtrArray& albumItems);
    // Every reader of the shown set but the rebuild's own add calls it first.
    void SortShownSetIfUnsorted();
    void PruneShownSet(const CPtrArray& albumItems);
    int GetSearchTagCount() const { return static_cast<int>(m_ordinaryTags.size() + m_smartTags.GetSize()); }

    BOOL IsMaximised() const { return m_maximised; }
    void ClearMaximised();
    BOOL IsRestoring() const { return m_restoring; }
    BOOL IsOpenEnabled() const { return m_openEnabled; }

    PhotowellModeLayout* GetLayout() const { return m_layout; }
    // The layout's level of detail, or 0 before the first activation.
    int GetLevelOfDetail() const;
    // A cell whose picture could not be placed or drawn stays without it until the next hint or
    // relayout: trying again from the paint itself would repaint without end.
    void MarkDrawFailed(const PhotowellModeItem* item) { m_failedDraws.insert(item); }
    BOOL IsDrawFailed(const PhotowellModeItem* item) const { return m_failedDraws.count(item) != 0 ? TRUE : FALSE; }
    MemBitmapCache* GetBitmapCache() const { return m_bitmapCache.get(); }
    AlbumModeNotifyWnd* GetNotifyWindow() const { return m_notifyWindow.get(); }

protected:
    // Tells the active tool to hover again where the pointer is, since the geometry changed.
    void Rehover();
    void InvalidateView();
    // The bar (0 vertical, 1 horizontal) to the position, then what follows every scroll.
    void MoveScrollPosition(int bar, int position);
    // The cell of a shown item and the visible part of the grid, both in mode space.
    BOOL GetModeCellAndView(const PhotowellModeItem* item, CRect& cell, CRect& visible);
    // The part of the view that shows the cell whole: with its selection frame, and in the first
    // and last rows out to the end of the scroll range.
    CRect GetShownCellRect(const CRect& cell, const CRect& visible) const;
    // One cell of the mode's own kind for each album item, in order; the count.
    template <class Item>
    int CreateItemsOf(const CPtrArray& albumItems, PhotowellModeItemArray& items)
    {
        items.RemoveAll();
        for (INT_PTR i = 0; i < albumItems.GetSize(); ++i) {
            auto* item = new Item;
            item->Init(this, static_cast<AlbumItem*>(albumItems[i]));
            items.Add(item);
        }
        return static_cast<int>(albumItems.GetSize());
    }
    // Puts newly shown items into the shown list: merged into the order when it can be relied
    // on, else appended and all sorted.
    virtual void PlaceShownItems(const PhotowellModeItemArray& items);
    // Places the items where SortItems would put them, each found by bisection in the shown
    // order and all moved in in one pass from the back; FALSE, changing nothing, when an item's
    // keys or the last sort's do not all compare, so that only a full sort finds the order.
    BOOL MergeShownItems(const PhotowellModeItemArray& items);
    // The shown list after a refilter: in order, the newly shown merged in where the order allows.
    void PlaceRefilteredItems(const PhotowellModeItemArray& shown);
    // Called by every SortItems that orders by IsShownBefore once it has sorted: whether the
    // shown list can take merged items is worked out when an add or a refilter first asks.
    void NoteComparableKeys();
    // For a SortItems whose own walk has read every shown item's keys: the answer, known now, so
    // that the first add after a view switch does not read them all again.
    void NoteComparableKeys(BOOL comparable);
    BOOL IsShownOrderComparable();
    // Whether an add can change which of the items already there pass the filter: only a live
    // tag search with a tag in it can (a smart tag may follow the add).
    BOOL AddCanRefilter() const;
    // The items' GUIDs join the sorted shown set.
    void AddToShownSet(const PhotowellModeItemArray& items);
    // Each run of neighbours that same (first of the run, item) keeps together sorted by the
    // user's sort key, in place: the order within a day or a folder. Runs the caller knows to be in
    // that order already are only walked, for what same gathers.
    template <class Same>
    void SortRunsByKey(PhotowellModeItemArray& items, Same same, BOOL runsInOrder = FALSE)
    {
        const int count = static_cast<int>(items.GetSize());
        PhotowellModeItemArray run;
        for (int start = 0; start < count;) {
            int end = start + 1;
            while (end < count && same(items[start], items[end]))
                ++end;
            if (!runsInOrder && end - start > 1) {
                run.SetSize(end - start);
                for (int i = start; i < end; ++i)
                    run[i - start] = items[i];
                SortItemArray(run, m_sortKey);
                for (int i = start; i < end; ++i)
                    items[i] = run[i - start];
            }
            start = end;
        }
    }
    // The sectioned modes' bars: each shown while the extent does not fit the client area, and
    // their ranges from the extent.
    void ShowScrollBarsForExtent(const CRect& extent);
    void AdjustScrollBarsToExtent(const CRect& extent);
    // A vertical thumb scroll by delta pixels from the present position.
    void ScrollVertBy(int delta);
    // The cell rectangle of a shown item in client space; FALSE for an item that is not shown.
    BOOL GetClientItemRect(const PhotowellModeItem* item, CRect& rect) const;
    CRect GetClientRect() const;
    int GetScrollPosition(int bar) const;
    void DeleteAllItems();
    // Tools, selection, focus and tag matches let go of every cell.
    void ForgetAllItems();
    void SortItemsByIndex(PhotowellModeItemArray& items) const;
    void ReleaseSearchTags();
    void CollectAlbumItems(const PhotowellModeItemArray& items, CPtrArray& out) const;
    void CollectVisibleAlbumItems(CPtrArray& out) const;
    void OnTagHint(Hint* hint);
    // After a new sort key or direction: sorted again, captions, layout and view renewed.
    void ResortAndRedraw();
    void OnCacheHint(Hint* hint);
    // The shown item of each album item, null for one that is not shown.
    std::vector<PhotowellModeItem*> ShownItemsOf(const CPtrArray& albumItems) const;
    // Transforms and rotations: running turns stop, and animated ones start again.
    void OnTransformHint(Hint* hint, const CPtrArray& items);
    // Keeps an effect an animation put on cells, for the mode's end.
    void NoteStartedEffect(AnimationEffect* effect);

    Selection<PhotowellModeItem> m_selection;
    std::vector<std::pair<AlbumItemTag*, BOOL>> m_ordinaryTags;
    CPtrArray m_smartTags;
    PhotowellModeItemArray m_shownItems;
    PhotowellModeItemArray m_hiddenItems;
    PhotowellModeItemArray m_allTagsMatches;
    PhotowellModeItemArray m_anyTagMatches;
    CArray<GUID> m_shownSet;
    // Set while the shown set holds its GUIDs in the order of a rebuild's items, not yet sorted.
    BOOL m_shownSetUnsorted = FALSE;
    // Set while a rebuild adds the very items its shown set was just made of: all of them pass it.
    BOOL m_addingShownSetItems = FALSE;
    BOOL m_liveTagSearch = FALSE;
    BOOL m_andSearch = FALSE;
    BOOL m_ordinaryTagsUnsorted = TRUE;
    BOOL m_smartTagsUnsorted = TRUE;
    PhotowellModeItem* m_selectionFocus = nullptr;
    PhotowellModeItem* m_keyboardFocus = nullptr;
    BOOL m_restoring = FALSE;
    int m_sortKey = PhotowellModeSortPhotoTime;
    BOOL m_ascending = TRUE;
    std::unique_ptr<PhotowellModeSorters> m_sorters;
    // The shown list is in IsShownBefore's order, every key of it comparable; known once asked
    // after the last sort, since a large album's start would otherwise read every item's keys.
    BOOL m_shownOrderComparable = FALSE;
    BOOL m_shownOrderChecked = TRUE;
    // The items the last add showed, for the steps that follow it.
    PhotowellModeItemArray m_addedShown;
    PhotowellModeLayout* m_layout = nullptr;
    BOOL m_maximised = FALSE;
    BOOL m_togglingMaximised = FALSE;
    std::unique_ptr<MemBitmapCache> m_bitmapCache;
    int m_prefetchBeforeFactor = 1;
    int m_prefetchBeforeMinimum = 10;
    int m_prefetchAfterFactor = 1;
    int m_prefetchAfterMinimum = 10;
    std::unique_ptr<AlbumModeNotifyWnd> m_notifyWindow;
    int m_bitmapTimerPeriod = 10;
    int m_watcherTimerPeriod = 1000;
    int m_allowedLevelsOfDetail = 3;
    PhotowellModeItem* m_contextItem = nullptr;
    BOOL m_openEnabled = TRUE;
    BOOL m_zoomControl = TRUE;
    BOOL m_restorePointValid = FALSE;
    CPoint m_restorePoint{0, 0};
    std::unordered_set<const PhotowellModeItem*> m_failedDraws;
    std::unique_ptr<PhotowellModeDropTarget> m_dropTarget;
    TagMenuMap m_attachTagMap;
    TagMenuMap m_detachTagMap;
    // While set, RemoveAlbumItems hands the removed cells over here instead of deleting them.
    PhotowellModeItemArray* m_keptRemovedItems = nullptr;
    // The effects the mode's animations put on cells, which leave them when the mode goes.
    std::vector<Kernel::CPtr<AnimationEffect>> m_startedEffects;
};

class AlbumItemStatus;
class ImageLoader;
// The decode of an item's file at a size for a view's own pictures (the Album view's large
// bitmaps, the Month view's day pictures): fitted into the size, first page only, opaque
// pictures as 24 bits.
ImageLoader ItemPictureLoader(const AlbumItemStatus* status, CSize size);
// The size such a decode comes out at, which may miss the size asked for by a rounding.
CSize ItemPictureDecodedSize(const AlbumItemStatus* status, CSize size);
