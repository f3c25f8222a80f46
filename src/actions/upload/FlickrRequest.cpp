#include "src/actions/upload/FlickrRequest.h"

#include "src/actions/upload/MD5.h"
#include "src/actions/upload/UploadReply.h"
#include "src/actions/upload/UploadText.h"
#include "src/settings/LocalMachine.h"

FlickrRequest::FlickrRequest(const LocalMachine& machine, int attempts)
    : m_applicationKey(machine.GetFlickrApplicationKey()), m_applicationSecret(machine.GetFlickrApplicationSecret()),
      m_apiKeyKey(machine.GetFlickrApiKey()), m_signatureKey(machine.GetFlickrApiSig())
{
    ReadMachineLimits(machine);
    m_server = machine.GetFlickrServer();
    m_attempts = attempts;
}

BOOL FlickrRequest::BuildSignedQuery(CString& query, const CString& secret, const CStringPairVector& parameters,
                                     CString& signature) const
{
    CStringPairVector pairs = parameters;
    pairs.emplace_back(m_apiKeyKey, m_applicationKey);
    CStringPairVectorSort(TRUE).Sort(TRUE, pairs);
    CString text = secret;
    for (const CStringPair& pair : pairs)
        text += pair.first + pair.second;
    signature = MD5::HexDigest(text);
    pairs.emplace_back(m_signatureKey, signature);
    query = UploadText::FormQuery(pairs);
    return TRUE;
}

void FlickrRequest::BuildQueryRequest(const LocalMachine& machine, const CStringPairVector& parameters)
{
    CString query;
    CString signature;
    BuildSignedQuery(query, m_applicationSecret, parameters, signature);
    m_object = machine.GetFlickrRestServer() + u"?" + query;
    m_headers = u"Content-type: application/x-www-form-urlencoded\r\n";
}

BOOL FlickrRequest::ParseReply(const CString& marker, CString& value)
{
    return HttpRequest::Perform() && UploadReply::ValueAfter(GetReplyText(), marker, 0, true, value);
}
