#pragma once
// FlickrUploadAction: the upload of photos to the photo-sharing service, sent as JPEG and shrunk
// to the chosen size unless the original dimensions are kept; the page of every photo sent so far
// opens after each run that sent any.
#include "resources/ResourceIds.h"
#include "src/actions/upload/UploadAction.h"

class FlickrUploadAction : public UploadAction {
    DECLARE_DYNAMIC(FlickrUploadAction)

public:
    FlickrUploadAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, const LocalMachine& machine,
                       const CString& authToken, BOOL keepOriginal, int size);

    BOOL WantsJpeg() override { return TRUE; }
    BOOL GetSizeLimit(int* limit) override;
    // Each photo sent adds its id to the launch address.
    BOOL UploadFile(const CString& filePath, const CString& namePath) override;
    BOOL Output() override;
    BOOL WantsSecondRun() override { return AskSecondRun(IDS_PHOTO_SITE_RETRY); }

    const CString& GetLaunchUrl() const { return m_launchUrl; }

private:
    int m_limit;
    BOOL m_keepOriginal;
    CString m_launchUrl;
    CString m_authToken;
};
