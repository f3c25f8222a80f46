#pragma once
// FacebookRequest: the base of the signed REST calls to the photo service: every call is one POST
// of its parameters, sorted and signed with an MD5 digest over them and a shared secret.
#include "src/actions/upload/CStringPairVectorSort.h"
#include "src/actions/upload/HttpRequest.h"

class LocalMachine;

class FacebookRequest : public HttpRequest {
public:
    // Signs the parameters with the call id and the secret and gives the form body.
    BOOL BuildSignedQuery(CString& query, DWORD callId, const CStringPairVector& parameters, const CString& secret,
                          CString& signature) const;

    // The id of the next call: greater than every id given before, as the service asks, even
    // for calls made within one tick.
    static DWORD NextCallId();

protected:
    FacebookRequest(const LocalMachine& machine, int attempts);

    // A form request: the signed query of the parameters as its body.
    void BuildFormRequest(const CStringPairVector& parameters, const CString& secret);

    CString m_applicationKey;
    CString m_applicationSecret;
    CString m_apiKeyKey;
    CString m_callIdKey;
    CString m_signatureKey;
};
