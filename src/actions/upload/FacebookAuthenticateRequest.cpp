#include "src/actions/upload/FacebookAuthenticateRequest.h"

#include "src/actions/upload/UploadReply.h"
#include "src/settings/LocalMachine.h"

FacebookAuthenticateRequest::FacebookAuthenticateRequest(const LocalMachine& machine)
    : FacebookRequest(machine, machine.GetFacebookMaxLoginAttempts()),
      m_tokenMarker(machine.GetFacebookCreateAuthTokenResponse())
{
    BuildFormRequest({{machine.GetFacebookMethod(), machine.GetFacebookCreateAuthToken()},
                      {machine.GetFacebookVersion(), machine.GetFacebookVersionNumber()}},
                     m_applicationSecret);
}

BOOL FacebookAuthenticateRequest::Perform()
{
    return FacebookRequest::Perform() && UploadReply::ValueBefore(GetReplyText(), m_tokenMarker, m_authToken);
}
