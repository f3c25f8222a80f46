#pragma once
// FacebookAuthenticateRequest: asks for the token that the user's login on the service's page
// turns into a session.
#include "src/actions/upload/FacebookRequest.h"

class FacebookAuthenticateRequest : public FacebookRequest {
public:
    explicit FacebookAuthenticateRequest(const LocalMachine& machine);

    BOOL Perform() override;

    CString m_authToken;

private:
    CString m_tokenMarker;
};
