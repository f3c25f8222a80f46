#pragma once
// FlickrFileUploadRequest: sends one photo with the user's token as a multipart form.
#include "src/actions/upload/FlickrRequest.h"

class FlickrFileUploadRequest : public FlickrRequest {
public:
    // filePath holds the bytes sent, namePath gives the name the service is told.
    FlickrFileUploadRequest(const LocalMachine& machine, const CString& filePath, const CString& namePath,
                            const CString& authToken);

    BOOL Perform() override { return ParseReply(m_photoMarker, m_photoId); }

    CString m_photoId;

private:
    CString m_photoMarker;
};
