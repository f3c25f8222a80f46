#pragma once
// YouTubeLoginRequest: logs the user in with name and password and gives the account's token.
// The four fields go in the form body, never in the request line, where logs keep addresses.
#include "src/actions/upload/HttpRequest.h"

class LocalMachine;

class YouTubeLoginRequest : public HttpRequest {
public:
    YouTubeLoginRequest(const LocalMachine& machine, const CString& userName, const CString& password);

    BOOL Perform() override;

    CString m_authToken;

private:
    CString m_tokenMarker;
};
