#pragma once
// YouTubeLoginDlg: the video service's login that, once it succeeded, starts the upload of the
// movies with the details the user gave.
#include "src/actions/upload/YouTubeBaseLoginDlg.h"

#include <vector>

class YouTubeLoginDlg : public YouTubeBaseLoginDlg {
public:
    YouTubeLoginDlg(CurrentUser& user, const LocalMachine& machine, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                    const CString& title, const CString& category, const CString& description,
                    const std::vector<CString>& tags, Cmd* pathChanges, ASyncExecute* queue, CWnd* parent);

    BOOL StartUpload() override;

private:
    CString m_title;
    CString m_category;
    CString m_description;
    std::vector<CString> m_tags;
};
