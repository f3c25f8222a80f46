#pragma once
// RepairDlg: "Fix Links", for the album items whose files have gone missing. It lists them,
// finds their new places by a search of a folder tree by file name (RepairThread, polled once a
// second) or by the user picking each file, shows the item's thumbnail beside the candidate, and
// on OK repoints every match in one undoable "Set Item Path" step. The items of deleted rows are
// deleted from the album on OK, by a command of their own.
#include "outside/ui/Dialog.h"
#include "platform/core/CString.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/RepairFile.h"
#include "src/dialogs/RepairListCtrl.h"
#include "src/import/MediaPreview.h"

#include <map>
#include <vector>

class AlbumItem;
class RepairThread;

class RepairDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_REPAIR;
    static constexpr UINT_PTR PreviewTimer = 255;
    static constexpr UINT_PTR SearchTimer = 264;
    static constexpr UINT PreviewDelayMs = 1000;
    static constexpr UINT SearchPollMs = 1000;
    static constexpr int MinimumTrackWidth = 575;
    static constexpr int MinimumTrackHeight = 450;
    static constexpr int ColumnWidth = 240;
    static constexpr int ButtonGap = 5;
    static constexpr int PreviewGroupMaxHeight = 150;
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/Repair.htm>ContextWindow";

    explicit RepairDlg(CWnd* parent = nullptr);
    ~RepairDlg() override;
    RepairDlg(const RepairDlg&) = delete;
    RepairDlg& operator=(const RepairDlg&) = delete;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // One row of the old-path index.
    struct tagOldPathListItem {
        CString oldPath;
        int row = 0;
    };

    RepairListCtrl& GetList() { return m_list; }
    // The row's candidate, or null.
    const RepairFile* GetCandidate(int row) const;
    int GetMatchedCount() const { return m_matched; }
    const std::vector<AlbumItem*>& GetRemovedItems() const { return m_removedItems; }
    const std::vector<tagOldPathListItem*>& GetOldPathIndex() const { return m_oldPaths; }
    const CString& GetPlaceholderFile() const { return m_placeholderFile; }
    const CString& GetThumbnailFile() const { return m_thumbnailFile; }
    MediaPreview& GetOldPreview() { return m_oldPreview; }
    MediaPreview& GetNewPreview() { return m_newPreview; }
    RepairThread* GetSearch() const { return m_search; }
    BOOL IsSearching() const;
    BOOL IsPreviewPending() const { return m_previewTimer != 0 ? TRUE : FALSE; }

    // The records become rows' candidates (or are deleted); the list is emptied.
    void ApplyResults(std::vector<RepairFile*>& records);
    void CollectResults();
    void StopSearch(BOOL collect);
    // Delayed: only starts the preview timer unless it is already pending.
    void UpdatePreviews(BOOL delayed);
    void DeleteRows(const std::vector<int>& rows);
    // Whether the new file differs from the item's in name, extension or file times.
    static BOOL IsChangedFile(const AlbumItem* item, const CString& newPath);

    void OnFindAll();
    void OnStop();
    void OnFind();
    void OnDelete();
    void OnHelpTopic();

protected:
    void OnOK() override;
    void OnTimer(UINT_PTR id);
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    // What the dialog asks the user; the tests answer here.
    virtual BOOL ChooseSearchFolder(const CString& start, CString& folder);
    virtual BOOL ChooseFile(const CString& oldPath, BOOL includeSubFolders, CStringArray& paths);
    virtual int AskStopSearch();
    virtual RepairThread* CreateSearch();
    // Searches and picks keep to fixed and network drives.
    virtual BOOL IsSearchableFolder(const CString& folder) const;

private:
    void LoadPlaceholder();
    void ListMissingItems();
    void UpdateButtons();
    void Layout();
    void CentrePreviews();
    CRect ChildRect(int id) const;
    CRect FrameRect(int id) const;
    BOOL SaveItemThumbnail(AlbumItem* item);
    void ApplyRepairs();
    void DeleteRemovedItems();
    void DeleteThumbnailFile();
    int SelectedRow() const;

    RepairListCtrl m_list;
    std::vector<RepairFile*> m_candidates;
    std::vector<tagOldPathListItem*> m_oldPaths;
    std::vector<AlbumItem*> m_removedItems;
    RepairThread* m_search = nullptr;
    int m_matched = 0;
    UINT_PTR m_searchTimer = 0;
    UINT_PTR m_previewTimer = 0;
    UINT m_previewDelay = PreviewDelayMs;
    MediaPreview m_oldPreview;
    MediaPreview m_newPreview;
    CString m_placeholderFile;
    CString m_thumbnailFile;
    // The controls' places in the template, which the layout keeps its offsets from.
    std::map<int, CRect> m_template;
};
