#pragma once
// HDImportDlg: the "Add Photos" file dialog with its panel (a live preview of the file under the
// cursor, "Get &Photos", which takes folders and whole selections, and "&Sub Directories"). On OK
// it remembers its options and imports what was chosen: CD and removable drives through their own
// dialogs, everything else as one undoable add. Its subclasses choose files without importing.
#include <memory>

#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/uihost/dialogs/CommonDialogs.h"

// What the dialog needs of its live preview; the media previews provide one.
class HDImportPreview {
public:
    virtual ~HDImportPreview() = default;
    // Shows the file in the rectangle of the parent; TRUE when it showed something new.
    virtual BOOL Show(CWnd* parent, const CString& path, const CRect& rect) = 0;
    // The preview's own window once made, else null.
    virtual CWnd* GetWindow() const = 0;
    // Where the window goes within the frame rectangle.
    virtual CRect GetPreviewRect(const CRect& frame) const = 0;
};
using HDImportPreviewFactory = std::unique_ptr<HDImportPreview> (*)();
// Tests install their own; without one the panel shows the media preview.
void SetHDImportPreviewFactory(HDImportPreviewFactory factory);

inline constexpr UINT HDImportPreviewTimer = 255;
inline constexpr UINT HDImportPreviewDelayMs = 1000;
inline constexpr int HDImportPathBufferLength = 20480;

class HDImportDlg : public CFileDialog {
public:
    // Opens in "ImportDir" with "ImportSubDirs".
    HDImportDlg();
    HDImportDlg(const CString& folder, BOOL includeSubFolders);
    ~HDImportDlg() override;
    HDImportDlg(const HDImportDlg&) = delete;
    HDImportDlg& operator=(const HDImportDlg&) = delete;

    INT_PTR DoModal() override;
    // The chosen files and folders; their count.
    int GetSelectedPaths(CStringArray& out) const;

    BOOL GetIncludeSubFolders() const { return m_includeSubFolders; }
    BOOL IsNothingSelected() const { return m_nothingSelected; }
    const CString& GetCurrentFolder() const { return m_currentFolder; }

    // The files of the path: nothing for a missing path, the file itself, and for a folder its
    // files (sub-folders searched too) only with includeSubFolders. Linked folders are not
    // followed and a folder reached twice is searched once.
    static void CollectPathFiles(const CString& path, CStringArray& out, BOOL includeSubFolders);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnInitDone() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void StartImport();
    virtual void ImportFromCD();
    virtual void ImportFromRemovableDrive();
    virtual void SaveImportSettings();

    // Hides "Get &Photos" and "&Sub Directories", for the choosers that do not import.
    void HideImportControls();
    // Gives the dialog its own filter text ("Name|patterns|...||").
    void SetFilter(const CString& filter) { SetFilterText(filter); }

    void InitDialogOptions(const CString& folder, BOOL includeSubFolders);
    void CollectSelection();
    void UpdateButtons();
    void UpdatePreview();
    // The files of the paths, folders walked level by level with the sub-folder flag.
    void ExpandFolders(const CStringArray& paths, CStringArray& files) const;

    BOOL m_includeSubFolders = TRUE;
    BOOL m_nothingSelected = TRUE;
    CStringArray m_chosenPaths;
    CString m_initialFolder;
    CString m_currentFolder;
    std::unique_ptr<HDImportPreview> m_preview;
    UINT_PTR m_previewTimer = 0;
    UINT m_previewDelay = HDImportPreviewDelayMs;
};

// Chooses audio files, for a slideshow's soundtrack; imports nothing.
class HDAudioDlg : public HDImportDlg {
public:
    HDAudioDlg();

protected:
    BOOL OnInitDialog() override;
    void StartImport() override {}
};

// Chooses the one picture a tag icon is made from; imports nothing.
class TagImportDlg : public HDImportDlg {
public:
    TagImportDlg();
    // The filter of string 1887: common media, image, RAW and video patterns (no audio).
    static CString BuildFilter();

protected:
    BOOL OnInitDialog() override;
    void StartImport() override {}
};

// Chooses the one file that replaces a missing one; imports nothing and remembers nothing.
class UserRepairDlg : public HDImportDlg {
public:
    UserRepairDlg();
    UserRepairDlg(const CString& initialPath, BOOL includeSubFolders);

protected:
    BOOL OnInitDialog() override;
    void StartImport() override {}
    void ImportFromCD() override {}
    void ImportFromRemovableDrive() override {}
    void SaveImportSettings() override {}
};

// Command 1273 "Add photos from disk": runs the dialog with its default options; TRUE when it
// was not cancelled.
BOOL RunHDImportDialog();
