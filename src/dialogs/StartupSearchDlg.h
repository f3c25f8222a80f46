#pragma once
// The start-up wizard's second page: whether to search the computer now for media files to add,
// which folder or drive, and which kind of files.
#include "platform/core/CString.h"
#include "platform/uihost/controls/ListBox.h"
#include "resources/ResourceIds.h"
#include "src/controls/DrivePicker.h"
#include "src/dialogs/StartupPageDlg.h"

class CurrentUser;

class StartupSearchDlg : public StartupPageDlg {
public:
    static constexpr UINT IDD = IDD_STARTUP_SEARCH;
    enum Choice { SearchNow = 0, SearchLater = 1 };
    static constexpr int FileTypeCount = 5;

    explicit StartupSearchDlg(CurrentUser& user);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int GetChoice() const { return m_choice; }
    // 0 common media files .. 4 video files.
    int GetFileType() const { return m_fileType; }
    // The folder or drive to search, ending in a separator.
    CString GetSearchPath() const;
    DrivePickerCombo& GetPicker() { return m_picker; }
    void SelectSearchNow();
    void UpdateControls();
    // The descriptions of the filter string's entries, less the one for every file.
    static void FillFileTypes(CComboBox& combo);

protected:
    void OnChoiceClicked();
    DECLARE_MESSAGE_MAP()

private:
    DrivePickerCombo m_picker;
    CComboBox m_fileTypes;
    int m_choice = SearchLater;
    int m_fileType = 0;
};
