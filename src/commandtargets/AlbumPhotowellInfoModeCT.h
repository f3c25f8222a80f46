#pragma once
// AlbumPhotowellInfoModeCT: the information mode's command target. It carries out the buttons,
// radio buttons and history list of the information areas (the all or any choice, "&Show All
// Media", "&Refresh Search", an import chosen from the history) and keeps the area dialogs up to
// date as the album and its tag search change. The modes it works on are found anew each time,
// so that with the view in another mode every command does nothing.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "src/commandtargets/AlbumViewModeCT.h"

class ImportSession;
class PhotowellInfoMode;
class PhotowellMode;

class AlbumPhotowellInfoModeCT : public AlbumViewModeCT {
    DECLARE_DYNAMIC(AlbumPhotowellInfoModeCT)
public:
    explicit AlbumPhotowellInfoModeCT(PhotowellInfoMode* mode);
    ~AlbumPhotowellInfoModeCT() override;

    int OnHint(Hint* hint) override;

    void SetMatchAllTags(int all);
    void ShowAllMedia();
    void RefreshSearch();
    // The session shown alone, as one Back step; nothing when it is shown alone already.
    void ShowImportSession(ImportSession* session);

    PhotowellInfoMode* GetInfoMode() const { return m_infoMode; }
    const CStringArray& GetGroupNames() const { return m_groupNames; }

protected:
    void OnMatchAllTags();
    void OnMatchAnyTags();
    void OnShowAllMedia();
    void OnRefreshSearch();
    void OnHistorySelected();
    void FocusPhotowell();
    // The area dialogs, found through the current area when it is of their kind.
    void RefreshAreas();
    void RefreshCounts();
    void RefreshMatchMode();
    DECLARE_MESSAGE_MAP()

private:
    // The dialog whose control sent the command has its controls read back first.
    static void ReadSenderControls();

    CStringArray m_groupNames;
    PhotowellInfoMode* m_infoMode;
};
