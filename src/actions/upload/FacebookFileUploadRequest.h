#pragma once
// FacebookFileUploadRequest: sends one photo as a multipart form, into the chosen album or the
// service's default one.
#include "src/actions/upload/FacebookAlbumChoice.h"
#include "src/actions/upload/FacebookRequest.h"

class FacebookFileUploadRequest : public FacebookRequest {
public:
    // filePath holds the bytes sent, namePath gives the name the service is told.
    FacebookFileUploadRequest(const LocalMachine& machine, const CString& filePath, const CString& namePath,
                              const CString& sessionKey, const CString& sessionSecret,
                              const FacebookAlbumChoice& album);

    BOOL Perform() override;

    CString m_albumId;

private:
    CString m_albumMarker;
};
