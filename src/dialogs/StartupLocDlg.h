#pragma once
// The start-up wizard's first page: open an existing album, or make a new one with a name and a
// folder. The page paints the part of the wizard's picture under it, and its labels stand on it.
#include "platform/core/CString.h"
#include "resources/ResourceIds.h"
#include "src/controls/CUEdit.h"
#include "src/dialogs/StartupPageDlg.h"

class CurrentUser;

class StartupLocDlg : public StartupPageDlg {
public:
    static constexpr UINT IDD = IDD_STARTUP_LOCATION;
    enum Choice { OpenExisting = 0, CreateNew = 1 };

    // The document's name ("My Album") and the album extension (".lmv") make the default name.
    StartupLocDlg(CurrentUser& user, const CString& documentName, const CString& extension);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The folder without a trailing separator, a separator, and the name as typed.
    CString GetAlbumPath() const;
    int GetChoice() const { return m_choice; }
    const CString& GetName() const { return m_name; }
    const CString& GetFolder() const { return m_folder; }
    // "My Album.lmv" in the folder, or the first free "My Album (n).lmv": the name and extension.
    static CString MakeDefaultAlbumName(const CString& folder, const CString& documentName, const CString& extension);
    void UpdateControls();
    void OnBrowse();

protected:
    void OnChoiceClicked();
    DECLARE_MESSAGE_MAP()

    // The folder picker; the tests choose here.
    virtual BOOL ChooseFolder(const CString& start, CString& chosen);

private:
    CUEdit m_folderEdit;
    CString m_folder;
    CString m_name;
    int m_choice = CreateNew;
};
