#pragma once
// FacebookCreateAlbumRequest: makes a new album of the given name and learns its id and link.
#include "src/actions/upload/FacebookRequest.h"

class FacebookCreateAlbumRequest : public FacebookRequest {
public:
    FacebookCreateAlbumRequest(const LocalMachine& machine, const CString& sessionKey, const CString& sessionSecret,
                               const CString& albumName);

    BOOL Perform() override;

    CString m_albumId;
    CString m_albumLink;

private:
    CString m_idMarker;
    CString m_linkMarker;
};
