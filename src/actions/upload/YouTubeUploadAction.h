#pragma once
// YouTubeUploadAction: the upload of movies to the video service, each sent as its own file with
// the title, description, category and tags the user gave; a message tells how many arrived.
#include "resources/ResourceIds.h"
#include "src/actions/upload/UploadAction.h"

#include <vector>

class YouTubeUploadAction : public UploadAction {
    DECLARE_DYNAMIC(YouTubeUploadAction)

public:
    YouTubeUploadAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, const LocalMachine& machine,
                        const CString& userName, const CString& authToken, const CString& title,
                        const CString& description, const CString& category, const std::vector<CString>& tags);

    BOOL WantsJpeg() override { return FALSE; }
    BOOL GetSizeLimit(int*) override { return FALSE; }
    BOOL UploadFile(const CString& filePath, const CString& namePath) override;
    BOOL Output() override;
    BOOL WantsSecondRun() override { return AskSecondRun(IDS_VIDEO_SITE_RETRY); }

private:
    CString m_userName;
    CString m_authToken;
    CString m_title;
    CString m_description;
    CString m_category;
    std::vector<CString> m_tags;
};
