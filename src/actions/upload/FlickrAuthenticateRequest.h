#pragma once
// FlickrAuthenticateRequest: turns the frob the user granted access for into the upload token.
#include "src/actions/upload/FlickrRequest.h"

class FlickrAuthenticateRequest : public FlickrRequest {
public:
    FlickrAuthenticateRequest(const LocalMachine& machine, const CString& frob);

    BOOL Perform() override { return ParseReply(m_tokenMarker, m_authToken); }

    CString m_authToken;

private:
    CString m_tokenMarker;
};
