#include "src/actions/upload/FacebookFileUploadRequest.h"

#include "src/actions/upload/UploadReply.h"
#include "src/actions/upload/UploadText.h"
#include "src/settings/LocalMachine.h"

FacebookFileUploadRequest::FacebookFileUploadRequest(const LocalMachine& machine, const CString& filePath,
                                                     const CString& namePath, const CString& sessionKey,
                                                     const CString& sessionSecret, const FacebookAlbumChoice& album)
    : FacebookRequest(machine, machine.GetFacebookMaxUploadAttempts()),
      m_albumMarker(machine.GetFacebookUploadServletResponse())
{
    const CString boundary = MakeBoundary();
    m_headers = u"Content-Type: multipart/form-data; boundary=" + boundary + u"\r\n";
    const DWORD callId = NextCallId();
    CStringPairVector fields = {{machine.GetFacebookSessionKey(), sessionKey},
                                {machine.GetFacebookMethod(), machine.GetFacebookUploadServlet()},
                                {machine.GetFacebookVersion(), machine.GetFacebookVersionNumber()}};
    if (album.useAlbumId)
        fields.emplace_back(machine.GetFacebookUploadAlbum(), album.albumId);
    CString query;
    CString signature;
    BuildSignedQuery(query, callId, fields, sessionSecret, signature);
    fields.emplace_back(m_apiKeyKey, m_applicationKey);
    fields.emplace_back(m_callIdKey, FormatString(u"%u", static_cast<unsigned>(callId)));
    fields.emplace_back(m_signatureKey, signature);
    const CString fileName = UploadText::Quoted(UploadText::UploadFileName(filePath, namePath));
    const CString preamble =
        UploadText::FormFieldParts(boundary, fields) + UploadText::PhotoPartHead(boundary, u"filename=" + fileName);
    if (!AddMultipartParts(preamble, filePath, boundary))
        Refuse();
}

BOOL FacebookFileUploadRequest::Perform()
{
    if (!FacebookRequest::Perform())
        return FALSE;
    if (GetReplyText().Find(u"<error_code>1</error_code>") >= 0)
        return TRUE;
    return UploadReply::ValueAfter(GetReplyText(), m_albumMarker, 0, true, m_albumId);
}
