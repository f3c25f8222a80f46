#pragma once
// FacebookUploadAction: the upload of photos into an album of the photo service, each shrunk to
// fit 604 pixels and sent as JPEG; the album's page opens when any arrived.
#include "src/actions/upload/FacebookAlbumChoice.h"
#include "resources/ResourceIds.h"
#include "src/actions/upload/UploadAction.h"

class FacebookUploadAction : public UploadAction {
    DECLARE_DYNAMIC(FacebookUploadAction)

public:
    FacebookUploadAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, const LocalMachine& machine,
                         const CString& sessionKey, const CString& sessionSecret, const FacebookAlbumChoice& album);

    BOOL WantsJpeg() override { return TRUE; }
    BOOL GetSizeLimit(int* limit) override;
    // The album's link is looked up once, after the first photo that arrived.
    BOOL UploadFile(const CString& filePath, const CString& namePath) override;
    BOOL Output() override;
    BOOL WantsSecondRun() override { return AskSecondRun(IDS_SOCIAL_SITE_RETRY); }

    const CString& GetAlbumLink() const { return m_albumLink; }

private:
    void LookUpAlbumLink(const CString& albumId);

    int m_limit = 604;
    CString m_albumLink;
    CString m_sessionKey;
    CString m_sessionSecret;
    FacebookAlbumChoice m_album;
};
