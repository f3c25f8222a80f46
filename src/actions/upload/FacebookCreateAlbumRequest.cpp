#include "src/actions/upload/FacebookCreateAlbumRequest.h"

#include "src/actions/upload/UploadReply.h"
#include "src/settings/LocalMachine.h"

FacebookCreateAlbumRequest::FacebookCreateAlbumRequest(const LocalMachine& machine, const CString& sessionKey,
                                                       const CString& sessionSecret, const CString& albumName)
    : FacebookRequest(machine, machine.GetFacebookMaxUploadAttempts()),
      m_idMarker(machine.GetFacebookCreateAlbumServletResponseAid()),
      m_linkMarker(machine.GetFacebookCreateAlbumServletResponseLink())
{
    BuildFormRequest({{machine.GetFacebookMethod(), machine.GetFacebookCreateAlbumServlet()},
                      {machine.GetFacebookSessionKey(), sessionKey},
                      {machine.GetFacebookVersion(), machine.GetFacebookVersionNumber()},
                      {machine.GetFacebookCreateAlbumServletName(), albumName}},
                     sessionSecret);
}

BOOL FacebookCreateAlbumRequest::Perform()
{
    if (!FacebookRequest::Perform())
        return FALSE;
    CString id;
    CString link;
    if (!UploadReply::ValueAfter(GetReplyText(), m_idMarker, 0, false, id) ||
        !UploadReply::ValueAfter(GetReplyText(), m_linkMarker, 0, false, link))
        return FALSE;
    m_albumId = id;
    m_albumLink = link;
    return TRUE;
}
