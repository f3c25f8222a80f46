#pragma once
// FacebookCreateSessionRequest: turns a logged-in token into the session whose key and secret
// sign every later call.
#include "src/actions/upload/FacebookRequest.h"

class FacebookCreateSessionRequest : public FacebookRequest {
public:
    FacebookCreateSessionRequest(const LocalMachine& machine, const CString& authToken);

    BOOL Perform() override;

    CString m_userId;
    CString m_sessionKey;
    CString m_sessionSecret;

private:
    CString m_keyMarker;
    CString m_secretMarker;
    CString m_userIdMarker;
};
