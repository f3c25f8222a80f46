#include "src/actions/upload/FacebookCreateSessionRequest.h"

#include "src/actions/upload/UploadReply.h"
#include "src/settings/LocalMachine.h"

FacebookCreateSessionRequest::FacebookCreateSessionRequest(const LocalMachine& machine, const CString& authToken)
    : FacebookRequest(machine, machine.GetFacebookMaxLoginAttempts()),
      m_keyMarker(machine.GetFacebookGetAuthSessionServletKeyResponse()),
      m_secretMarker(machine.GetFacebookGetAuthSessionServletSecretResponse()),
      m_userIdMarker(machine.GetFacebookGetAuthSessionServletUidResponse())
{
    BuildFormRequest({{machine.GetFacebookMethod(), machine.GetFacebookGetAuthSessionServlet()},
                      {machine.GetFacebookVersion(), machine.GetFacebookVersionNumber()},
                      {machine.GetFacebookAuthToken(), authToken}},
                     m_applicationSecret);
}

BOOL FacebookCreateSessionRequest::Perform()
{
    if (!FacebookRequest::Perform())
        return FALSE;
    const CString& reply = GetReplyText();
    return UploadReply::ValueBefore(reply, m_keyMarker, m_sessionKey) &&
           UploadReply::ValueBefore(reply, m_secretMarker, m_sessionSecret) &&
           UploadReply::ValueBefore(reply, m_userIdMarker, m_userId);
}
