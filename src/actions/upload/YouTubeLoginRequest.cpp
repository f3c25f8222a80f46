#include "src/actions/upload/YouTubeLoginRequest.h"

#include "src/actions/upload/CStringPairVectorSort.h"
#include "src/actions/upload/UploadReply.h"
#include "src/actions/upload/UploadText.h"
#include "src/settings/LocalMachine.h"

#include "resources/ResourceIds.h"
#include "platform/ui/Resources.h"

YouTubeLoginRequest::YouTubeLoginRequest(const LocalMachine& machine, const CString& userName,
                                         const CString& password)
    : m_tokenMarker(machine.GetYouTubeTicketServletResponse())
{
    ReadMachineLimits(machine);
    m_server = machine.GetYouTubeTicketServer();
    m_attempts = machine.GetMaxYouTubeLoginAttempts();
    m_object = machine.GetYouTubeTicketServlet();
    m_headers = u"Content-type: application/x-www-form-urlencoded\r\n";
    AddStringPart(UploadText::FormQuery({{LoadResString(IDS_LOGIN_FIELD_EMAIL), userName},
                                         {LoadResString(IDS_LOGIN_FIELD_PASSWORD), password},
                                         {LoadResString(IDS_LOGIN_FIELD_SERVICE), machine.GetYouTubeTicketService()},
                                         {LoadResString(IDS_LOGIN_FIELD_SOURCE), LoadResString(IDS_PRODUCT_NAME)}}));
}

BOOL YouTubeLoginRequest::Perform()
{
    if (!HttpRequest::Perform())
        return FALSE;
    const CString& reply = GetReplyText();
    const int at = UploadReply::FindMarker(reply, m_tokenMarker, 0, true);
    if (at < 0)
        return FALSE;
    const int end = reply.Find(u'\n', at);
    if (end < 0)
        return FALSE;
    CString line = reply.Mid(at, end - at);
    line.Trim();
    m_authToken = line.Mid(m_tokenMarker.GetLength());
    return TRUE;
}
