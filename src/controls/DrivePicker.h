#pragma once
// DrivePickerCombo: the owner-drawn drop-down list where the user chooses where to look for photos:
// the user's folders, the computer and its mounted drives, or a folder picked by browsing.
// DrivePickerListBox is the combo's own drop-down list, which holds and draws the entries.
#include <memory>

#include "platform/core/Collections.h"
#include "platform/uihost/controls/ListBox.h"
#include "platform/uihost/host/ImageList.h"

// Sent to the combo's parent after every change of the selection; wParam and lParam are 0.
#define WM_DRIVEPICKER_SELCHANGE 1299

// One entry; it owns its icon, and a copy has an icon of its own.
struct DrivePickerListBoxItem {
    CString path;
    CString displayName;
    CString browsedPath; // the folder chosen through "Browse...", else empty
    HICON icon = nullptr;
    BOOL isBrowse = FALSE; // the "Browse..." entry or a folder chosen through it
    int indent = 0;

    DrivePickerListBoxItem() = default;
    DrivePickerListBoxItem(const DrivePickerListBoxItem& other);
    DrivePickerListBoxItem& operator=(const DrivePickerListBoxItem& other);
    ~DrivePickerListBoxItem();

    // `face` draws the combo's own field (no indent, a chosen folder by its path), else a row.
    void Draw(const DRAWITEMSTRUCT* drawItem, BOOL face, BOOL enabled) const;
};

class DrivePickerListBox : public CListBox {
public:
    // The user's documents, pictures, music, videos and desktop folders, the computer, its
    // mounted drives, and with `withBrowse` the "Browse..." entry.
    virtual void FillEntries(CArray<DrivePickerListBoxItem>& out, BOOL withBrowse);

    void ReloadEntries();
    // Keeps the browse entries whose folder still exists after fresh folders and drives.
    void RefreshEntries();
    void AddEntry(const DrivePickerListBoxItem& entry);
    DrivePickerListBoxItem* GetEntry(int index);
    int GetEntryCount() const { return static_cast<int>(m_entries.GetSize()); }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The top row a scroll request leads to; lastTop is the top row of the last full page.
    static int ScrollTarget(UINT code, int position, int page, int lastTop, int track);

    // An entry for a place, with the shell's display name and small icon.
    static DrivePickerListBoxItem MakeEntry(const CString& path, int indent);
    static DrivePickerListBoxItem MakeBrowseEntry(int indent);

protected:
    CArray<DrivePickerListBoxItem> m_entries;
    BOOL m_suppressDraw = FALSE;

    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};

class DrivePickerCombo : public CComboBox {
public:
    // The folder to select at first (the user's "ImportSearchDir") and the pictures folder that
    // stands in when it is not among the entries.
    DrivePickerCombo(const CString& searchFolder, const CString& picturesFolder);
    ~DrivePickerCombo() override;

    virtual void RefreshDrives();
    virtual void SelectDefaultDrive();
    virtual void CreateDriveList();
    virtual void SubclassDriveList(CWnd* listWnd);
    virtual UINT GetBrowseTitleId();

    // The chosen folder ending in a separator; empty without a selection.
    void GetSelectedPath(CString& path) const;
    int GetSelectedIndex() const { return m_selectedIndex; }
    DrivePickerListBox* GetDriveList() const { return m_list.get(); }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    std::unique_ptr<DrivePickerListBox> m_list;
    int m_selectedIndex = -1;
    CString m_selectedPath;
    CString m_picturesFolder;

    void PreSubclassWindow() override;
    // Selects the entry (-1 for none), remembers its place and tells the parent.
    void Select(int index);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();
    void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    void ApplySelection();
    void AddEntryStrings();
    void BrowseFromEntry(int index);
};
