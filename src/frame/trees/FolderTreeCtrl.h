#pragma once
// FolderTreeCtrl: the owner-drawn tree of the folders that hold the Folder view's items, shown in
// the folders pane: per row an expand glyph, the folder's icon, its name, an eye for a watched
// folder and a bar of how many of the photos around it lie in it. It takes dropped photos to copy
// or move their files there and renames folders in place; file work goes as commands to the main
// frame. It works only while the album view shows the Folder view.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Guid.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/controls/ToolTip.h"
#include "platform/uihost/host/ScrollBars.h"
#include "src/controls/AutoDeleteEditCtrl.h"
#include "src/frame/trees/FolderTreeCtrlItem.h"
#include "src/items/LumivaultDropTarget.h"
#include "src/views/trees/TreeRowCtrl.h"
#include "src/views/trees/TreeRowHitTestTracker.h"
#include "src/views/trees/TreeRowParts.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/views/commands/CmdTreeCtrl.h"
#include "src/views/folder/FolderTreePane.h"
#include "src/views/tools/HitTestTracker.h"

class COleDataObject;
class FolderTreeCtrl;
class OUICmdTarget;
class ThemeBtnBarBkGnd;

// What lies under the pointer in the folder tree: the row and its part.
class FolderTreeCtrlHitTestTracker : public TreeRowHitTestTracker<FolderTreeCtrl, FolderTreeCtrlItem> {
public:
    int HitTest(const CPoint& point, int& kind) override;
};

// Takes album items onto the folder row under the pointer, with the effect the tree gives that
// folder, and hands every step of the drag to the tree.
class FolderCtrlDropTarget : public LumivaultDropTarget {
public:
    explicit FolderCtrlDropTarget(FolderTreeCtrl* tree) : m_tree(tree) {}
    void OnDropItems(CWnd* window, COleDataObject* data) override;
    DROPEFFECT GetDropEffect(CWnd* window, COleDataObject* data) override;

protected:
    void OwnerDragEnter(CWnd* window, COleDataObject* data) override;
    void OwnerDragOver(CWnd* window, COleDataObject* data) override;
    void OwnerDragLeave(CWnd* window) override;

private:
    FolderTreeCtrl* m_tree;
};

// The in-place editor of a folder's name; a pause in typing renames nothing, Enter and Escape do.
class FolderTreeCtrlEditCtrl : public AutoDeleteEditCtrl {
public:
    explicit FolderTreeCtrlEditCtrl(FolderTreeCtrl* tree);
    void OnTypingPause() override;
    void OnEndEdit() override;

protected:
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    FolderTreeCtrl* m_tree;
};

class FolderTreeCtrl : public TreeRowCtrl<FolderTreeCtrlItem, FolderTreeCtrlHitTestTracker>, public FolderTreePane {
    DECLARE_DYNCREATE(FolderTreeCtrl)
public:
    static constexpr UINT ControlId = 1913;
    static constexpr UINT ExpandGlyphId = 1130;
    static constexpr UINT CollapseGlyphId = 1131;
    static constexpr UINT WatchedGlyphId = 1156;
    static constexpr UINT DiskIconId = 1180;
    static constexpr UINT ProjectsIconId = 1181;
    static constexpr UINT_PTR ExpandTimerId = 1939;
    static constexpr UINT_PTR ScrollTimerId = 1940;
    static constexpr UINT DropCommandId = 1941;
    static constexpr UINT RenameCommandId = 1942;
    static constexpr UINT RenameEditId = 234;
    static constexpr UINT ToolTipId = 261;
    static constexpr UINT PaneQueryMessage = 0x8457;

    // Makes the tree's command target; the program installs it at start-up, since the target
    // lives above the tree.
    using TargetFactory = OUICmdTarget* (*)(FolderTreeCtrl* tree);
    static void SetTargetFactory(TargetFactory factory);

    FolderTreeCtrl();
    ~FolderTreeCtrl() override;

    OUICmdTarget* GetCommandTarget() const { return m_target; }

    // Tree operations.
    FolderMode* GetFolderMode() const;
    void PopulateFromFolderMode();
    void AddFolderItems(const std::vector<AlbumItemFolderTreeItem*>& folders) override;
    void RemoveFolderItems(const std::vector<AlbumItemFolderTreeItem*>& folders) override;
    void SetFoldersUpdating(BOOL updating, const std::vector<AlbumItemFolderTreeItem*>& folders) override;
    FolderTreeCtrlItem* FindItem(AlbumItemFolderTreeItem* folder) { return m_items.Find(folder); }
    void InvalidateFolder(AlbumItemFolderTreeItem* folder);
    void InvalidateFolders(const std::vector<AlbumItemFolderTreeItem*>& folders);
    void Expand(FolderTreeCtrlItem* item) override;
    void Collapse(FolderTreeCtrlItem* item) override;
    void CollapseAll();
    int GetExpandedCount();
    void SetSelection(FolderTreeCtrlItem* item) override;
    void RefreshColours();
    int GetRenameFontHeight() const { return m_renameFontHeight; }
    const CString& GetRenameFontFace() const { return m_renameFontFace; }
    const std::vector<FolderTreeCtrlItem*>& GetRootItems() const { return m_roots; }
    FolderTreeCtrlItem* GetLastVisibleItem() const { return m_lastShownItem; }
    // "Find in Folders": the folders of the view's selected items come into view, expanded.
    void RevealFoldersOfSelection();

    // Geometry: part rectangles relative to the row's top-left corner.
    void GetNameRect(FolderTreeCtrlItem* item, CRect& rect);
    void GetPhotoBarRect(FolderTreeCtrlItem* item, CRect& rect);
    void GetWatchedGlyphRect(FolderTreeCtrlItem* item, CRect& rect);
    void GetCollapseGlyphRect(FolderTreeCtrlItem* item, CRect& rect);
    void GetExpandGlyphRect(FolderTreeCtrlItem* item, CRect& rect);
    void GetIconRect(FolderTreeCtrlItem* item, CRect& rect);
    const CRect& GetExtent() const { return m_extent; }
    int GetBarWidth() const { return m_barWidth; }
    int GetBarCellCount() const { return m_cellCount; }
    int GetTextColumnWidth() const { return m_textColumnWidth; }
    int GetWidestTextDepth() const { return m_widestTextDepth; }
    int GetRowWidth() const { return m_rowWidth; }
    // How many of the bar's cells are filled for c photos out of t.
    static int FilledCells(int cells, int count, int total);
    void RecalcLayout() override;

    // Input and rename.
    int BeginRenameSelected(int flags);
    void BeginRename(FolderTreeCtrlItem* item, int flags);
    void CommitRename(BOOL pauseReported);
    void EndRename();
    FolderTreeCtrlEditCtrl* GetRenameEdit() const { return m_renameEdit; }
    FolderTreeCtrlItem* GetRenameItem() const { return m_renameItem; }
    const FolderTreeInplaceInfo* GetRenameInfo() const { return m_renameInfo; }
    const FolderTreeOleDropInfo* GetDropInfo() const { return m_dropInfo; }
    // Whether the folder may be renamed: it exists, is not on a CD and is neither a top entry
    // of the hierarchy nor a drive.
    BOOL CanRenameFolder(AlbumItemFolderTreeItem* folder);
    // The roots and the folders straight under My Computer: neither renamed nor deleted.
    static BOOL KeepsItsName(AlbumItemFolderTreeItem* folder);
    FolderTreeCtrlHitTestTracker* GetDropTracker() const { return m_dropTracker; }

    // Drops of album items.
    void ClassifyDrop(AlbumItemFolderTreeItem* folder, std::vector<AlbumItem*>& copyItems,
                      std::vector<AlbumItem*>& moveItems);
    DROPEFFECT GetDropEffect(AlbumItemFolderTreeItem* folder);
    void CacheDragData(COleDataObject* data);
    // The dragged items by the mount point of their files; what a drop classifies.
    void SetDraggedItems(const std::vector<AlbumItem*>& items);
    virtual void OnDataDrop();
    virtual void OnDataDragEnter(COleDataObject* data);
    virtual void OnDataDragOver();
    virtual void OnDataDragLeave();
    void StartTimers();
    void StopTimers(BOOL expand, BOOL scroll);
    BOOL IsTimerRunning(UINT_PTR id) const { return id == ExpandTimerId ? m_expandTimer != 0 : m_scrollTimer != 0; }

    // Test hooks for the colours and glyphs.
    LtUserMemBitmap* GetExpandGlyph() const { return m_expandGlyph.GetPtr(); }
    LtUserMemBitmap* GetCollapseGlyph() const { return m_collapseGlyph.GetPtr(); }
    COLORREF GetBarFillColour() const { return m_fillColour; }
    COLORREF GetBarEmptyColour() const { return m_emptyColour; }
    // Paints the rows into the back buffer over the rectangle (client coordinates).
    void PaintInto(const CRect& clip) override;

protected:
    void UpdateCursor() override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnTimer(UINT_PTR id);
    // The tree takes its arrows and characters, so that typing finds a folder by its name.
    UINT OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void OnChar(UINT key, UINT repeat, UINT flags);
    LRESULT OnPaneQuery(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()

private:
    void LoadGlyphs();
    void DeleteAllItems();
    void CreateItemsForFolders(const std::vector<AlbumItemFolderTreeItem*>& folders, BOOL& visibleAdded);
    FolderTreeCtrlItem* CreateItemForFolder(AlbumItemFolderTreeItem* folder, BOOL& visibleAdded);
    void ForgetRow(FolderTreeCtrlItem* row);
    void ComputeColumns();
    void ComputeRowWidth();
    int LayoutItem(FolderTreeCtrlItem* item, int y, BOOL shown);
    void DrawBackground(const CRect& clip);
    // Without a context the pixel parts, with one the text and icons.
    void DrawItem(FolderTreeCtrlItem* item, const CRect& row, const CRect& clip, FolderTreeCtrlItemPhotoInfo& info,
                  CDC* dc);
    LtUserMemBitmap* GetRowHighlight(CSize size, BOOL drop);
    BOOL IsWatched(AlbumItemFolderTreeItem* folder);
    HICON GetFolderIcon(AlbumItemFolderTreeItem* folder, BOOL hasPhotos);

    BOOL IsServing() const override { return GetFolderMode() != nullptr ? TRUE : FALSE; }
    void SelectRow(FolderTreeCtrlItem* row, BOOL byKey = FALSE) override;
    // A slow second click on the selected folder's name renames it; the glyphs as in every tree.
    void OnClick() override;
    // Down from the last shown row stays there.
    FolderTreeCtrlItem* RowBelowTheEnd(FolderTreeCtrlItem* last) const override { return last; }
    void UpdateToolTip() override;
    void SetToolTip(const CRect& rect, const CString& text);
    BOOL IsDropFolderAccepted(AlbumItemFolderTreeItem* folder);
    void OnExpandTimer();
    void OnScrollTimer();

    int m_rowWidth = 0;
    int m_textColumnWidth = 0;
    int m_widestTextDepth = 0;
    int m_textGap = 4;
    int m_glyphGap = 2;
    CRect m_extent{0, 0, 0, 0};
    HCURSOR m_renameCursor = nullptr;
    FolderTreeCtrlItemContainer m_items;
    int m_iconGap = 4;
    Kernel::CPtr<LtUserMemBitmap> m_expandGlyph;
    Kernel::CPtr<LtUserMemBitmap> m_collapseGlyph;
    COLORREF m_glyphKeyColour = 0x0000FF;
    Kernel::CPtr<LtUserMemBitmap> m_dropHighlight;
    Kernel::CPtr<LtUserMemBitmap> m_watchedGlyph;
    FolderCtrlDropTarget* m_dropTarget = nullptr;
    FolderTreeCtrlHitTestTracker* m_dropTracker = nullptr;
    FolderTreeOleDropInfo* m_dropInfo = nullptr;
    FolderTreeInplaceInfo* m_renameInfo = nullptr;
    UINT_PTR m_expandTimer = 0;
    UINT_PTR m_scrollTimer = 0;
    int m_expandDelay = 250;
    int m_scrollInterval = 250;
    GUID m_dragDataId{};
    std::map<CString, std::vector<AlbumItem*>> m_dragItemsByDrive;
    FolderTreeCtrlEditCtrl* m_renameEdit = nullptr;
    FolderTreeCtrlItem* m_renameItem = nullptr;
    CFont m_renameFont;
    int m_renameFontHeight = 12;
    CString m_renameFontFace = u"Arial";
    CString m_renameOriginalName;
    // While the editor goes, its last commit may remove rows; they must not end it again.
    BOOL m_endingRename = FALSE;
    // What was typed to find a row, and when its last character came.
    CString m_typedName;
    DWORD m_typedAt = 0;
    // Small icons by the path they were asked for.
    std::map<CString, HICON> m_icons;
    OUICmdTarget* m_target = nullptr;
    // Whether the main frame listed the target, and so may have deleted it before the tree.
    BOOL m_targetListed = FALSE;
};
