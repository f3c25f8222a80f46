#include "src/actions/upload/FacebookRequest.h"

#include "src/actions/upload/MD5.h"
#include "src/actions/upload/UploadText.h"
#include "src/settings/LocalMachine.h"

#include "platform/core/Sync.h"

#include <algorithm>
#include <atomic>

FacebookRequest::FacebookRequest(const LocalMachine& machine, int attempts)
    : m_applicationKey(machine.GetFacebookApplicationKey()),
      m_applicationSecret(machine.GetFacebookApplicationSecret()), m_apiKeyKey(machine.GetFacebookApiKey()),
      m_callIdKey(machine.GetFacebookCallId()), m_signatureKey(machine.GetFacebookSig())
{
    ReadMachineLimits(machine);
    m_server = machine.GetFacebookServer();
    m_object = machine.GetFacebookRestServlet();
    m_attempts = attempts;
}

BOOL FacebookRequest::BuildSignedQuery(CString& query, DWORD callId, const CStringPairVector& parameters,
                                       const CString& secret, CString& signature) const
{
    CStringPairVector pairs = parameters;
    pairs.emplace_back(m_apiKeyKey, m_applicationKey);
    pairs.emplace_back(m_callIdKey, FormatString(u"%u", static_cast<unsigned>(callId)));
    CStringPairVectorSort(TRUE).Sort(TRUE, pairs);
    CString text;
    for (const CStringPair& pair : pairs)
        text += pair.first + u"=" + pair.second;
    text += secret;
    signature = MD5::HexDigest(text);
    pairs.emplace_back(m_signatureKey, signature);
    query = UploadText::FormQuery(pairs);
    return TRUE;
}

DWORD FacebookRequest::NextCallId()
{
    // Uploads run on a worker while the dialogs sign their own calls.
    static std::atomic<DWORD> last{0};
    DWORD previous = last.load();
    DWORD next = 0;
    do
        next = std::max<DWORD>(GetTickCount(), previous + 1);
    while (!last.compare_exchange_weak(previous, next));
    return next;
}

void FacebookRequest::BuildFormRequest(const CStringPairVector& parameters, const CString& secret)
{
    m_headers = u"Content-type: application/x-www-form-urlencoded\r\n";
    CString query;
    CString signature;
    BuildSignedQuery(query, NextCallId(), parameters, secret, signature);
    AddStringPart(query);
}
