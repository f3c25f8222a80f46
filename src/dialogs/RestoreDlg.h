#pragma once
// RestoreDlg: "Restore", which lists the archive sets found at a location (the location itself
// and its direct sub-folders), describes the chosen one and on OK puts the album back from it:
// the album file, then every photo and kept original to its old place or, where that place cannot
// be made, under a folder the user picks, asking for the earlier discs or sets it still needs,
// listing what could not come back, and reopening the album with its file times, its new paths
// and the backup in its history. The places come from the set, which may come from anyone: only
// plain absolute paths of media files are written, through no link, and a file of the user's that
// a copy replaces goes to the trash.
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Guid.h"
#include "platform/uihost/controls/ListCtrl.h"
#include "resources/ResourceIds.h"
#include "src/archive/RestoreSet.h"
#include "src/controls/ArchiveDrivePickerCombo.h"

#include <memory>
#include <set>
#include <vector>

class LumivaultDocManager;

class RestoreDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_RESTORE;
    using tagSession = RestoreSet;

    // The document manager opens the restored album and asks for its name when it must not go
    // back to its old place.
    explicit RestoreDlg(LumivaultDocManager* documents, CWnd* parent = nullptr);
    ~RestoreDlg() override;
    RestoreDlg(const RestoreDlg&) = delete;
    RestoreDlg& operator=(const RestoreDlg&) = delete;

    void ScanCurrentLocation();
    void ScanLocation(const CString& folder);
    int GetSelectedRow() const;
    void UpdateControls();
    void UpdateDescription();
    // Puts the album back from the chosen set; TRUE when the restored album was made.
    BOOL RestoreChosen();

    int GetSessionCount() const { return static_cast<int>(m_sessions.size()); }
    RestoreSet* GetSession(int index) const { return m_sessions[static_cast<size_t>(index)].get(); }
    const CString& GetDescription() const { return m_description; }
    BOOL IsBusy() const { return m_busy; }
    ArchiveDrivePickerCombo& GetLocation() { return m_location; }
    CListCtrl& GetList() { return m_list; }

    static constexpr const char16_t* HelpTopic = u"::/Lumivault/Restoring_from_an_Archive.htm>ContextWindow";

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    void OnHelp();
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    LRESULT OnLocationChanged(WPARAM wParam, LPARAM lParam);
    // Shows the files that did not come back (RestoreErrorReportDlg); IDOK keeps the album.
    virtual INT_PTR ReportMissing(const CStringArray& paths);
    DECLARE_MESSAGE_MAP()

private:
    // The part a restore asks for next: the set with that GUID, final or of that disc.
    struct WantedPart {
        GUID sessionId{};
        BOOL earlierArchive = FALSE;
        DWORD discNumber = 0;
        CString prompt;
    };
    struct RunState;

    void FreeSessions();
    CString AlbumExtension() const;
    CString OpenAlbumPath() const;
    BOOL ChooseTarget(const CString& albumPath, CString& target);
    BOOL AskNewLocation(CString& newBase);
    BOOL ChooseWantedPart(BOOL guidFolderPrompts, WantedPart& wanted);
    RestoreSet* FindPart(const WantedPart& wanted) const;
    BOOL AskForNextPart();
    BOOL AskForNextGuidFolderPart();
    // One pass of the parts loop over the chosen set; FALSE ends the loop.
    BOOL RestorePart(RunState& run);

    ArchiveDrivePickerCombo m_location;
    CListCtrl m_list;
    CString m_description;
    std::vector<std::unique_ptr<RestoreSet>> m_sessions;
    BOOL m_busy = FALSE;
    RestoreSet* m_chosen = nullptr;
    // The disc count of the final disc a restore began from, which the earlier discs lack.
    DWORD m_finalDiscCount = 0;
    LumivaultDocManager* m_documents;
};
