#include "src/actions/upload/FlickrFileUploadRequest.h"

#include "src/actions/upload/UploadText.h"
#include "src/settings/LocalMachine.h"

FlickrFileUploadRequest::FlickrFileUploadRequest(const LocalMachine& machine, const CString& filePath,
                                                 const CString& namePath, const CString& authToken)
    : FlickrRequest(machine, machine.GetFlickrMaxUploadTries()),
      m_photoMarker(machine.GetFlickrUploadServletResponse())
{
    m_object = machine.GetFlickrUploadServlet();
    const CString boundary = MakeBoundary();
    m_headers = u"Content-Type: multipart/form-data; boundary=" + boundary + u"\r\n";
    CStringPairVector fields = {{machine.GetFlickrAuthToken(), authToken}};
    CString query;
    CString signature;
    BuildSignedQuery(query, m_applicationSecret, fields, signature);
    fields.emplace_back(m_apiKeyKey, m_applicationKey);
    fields.emplace_back(m_signatureKey, signature);
    const CString fileName = UploadText::Quoted(UploadText::UploadFileName(filePath, namePath));
    const CString preamble =
        UploadText::FormFieldParts(boundary, fields) +
        UploadText::PhotoPartHead(boundary, u"name=" + machine.GetFlickrUploadFieldName() + u"; filename=" + fileName);
    if (!AddMultipartParts(preamble, filePath, boundary))
        Refuse();
}
