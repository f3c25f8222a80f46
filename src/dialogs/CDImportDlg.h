#pragma once
// CDImportDlg: "CD Import", how a list of files from a disc enters the album: added where they
// lie under the disc's label, or copied first to a folder (keeping or flattening the disc's
// folders, optionally under numbered names). Built without files it only collects the copy
// options (Insert CD(s) uses it so). The choices are the user's settings, written on OK only.
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "resources/ResourceIds.h"
#include "src/controls/CUEdit.h"

class CDImportDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_CD_IMPORT;

    // The file-list form.
    CDImportDlg(const CStringArray& files, CWnd* parent = nullptr);
    // The options-only form: copy is on and cannot be turned off.
    explicit CDImportDlg(CWnd* parent = nullptr);

    // On OK the options are stored and, in the file-list form, the import runs.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    BOOL IsSettingsOnly() const { return m_settingsOnly; }
    BOOL m_copy = FALSE;
    BOOL m_keepFolders = TRUE;
    BOOL m_rename = FALSE;
    CString m_label;
    CString m_name;
    CString GetFolder() const { return m_folderEdit.GetPath(); }
    void SetFolder(const CString& folder);

    // Enables the controls the copy and rename choices leave in use.
    void UpdateControlStates();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCopyOrRenameClicked();
    void OnBrowse();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void LoadSettings();
    void StoreSettings() const;
    void RunImport() const;

    CStringArray m_files;
    BOOL m_settingsOnly;
    CUEdit m_folderEdit;
};

// The disc runner of the disk import.
void RunCDImportDialog(const CStringArray& files);
