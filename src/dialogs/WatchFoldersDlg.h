#pragma once
// WatchFoldersDlg: "Watch Folders", where the user edits the album's watched folders, the one
// sub-folder choice for all of them and what happens when new pictures arrive. OK applies the
// result at once (not as an undoable step). Resizable; it reopens where it was.
#include "outside/ui/Dialog.h"
#include "platform/core/Geometry.h"
#include "platform/uihost/controls/ListBox.h"
#include "resources/ResourceIds.h"
#include "src/archive/WatchedFolders.h"

#include <vector>

class WatchFoldersDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_WATCH_FOLDERS;

    // Reads the album's settings.
    explicit WatchFoldersDlg(CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // Adds a folder as the Add button does once the browser chose it.
    void AddFolder(const CString& chosen);
    const std::vector<WatchedFolderEntry>& GetEntries() const { return m_entries; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnAdd();
    void OnDelete();
    void OnSelectionChange();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateDeleteButton();
    // A long path can be scrolled to its end, however the list was resized or filled.
    void UpdateHorizontalExtent();
    void Layout();
    void Move(int id, const CRect& rect);
    CRect ChildRect(int id) const;

    CListBox m_listBox;
    int m_includeSubFolders = 0;
    int m_arriveChoice = 0;
    CSize m_minSize;
    std::vector<WatchedFolderEntry> m_entries;
};

// The File menu's "Watch Folders...": runs the dialog over the open album.
void RunWatchFoldersDialog(CWnd* parent);
