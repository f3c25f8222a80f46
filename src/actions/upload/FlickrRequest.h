#pragma once
// FlickrRequest: the base of the signed calls to the photo-sharing service, whose signature is the
// MD5 digest of the secret followed by every sorted key and value; it also signs the address of
// the authorisation page the login shows.
#include "src/actions/upload/CStringPairVectorSort.h"
#include "src/actions/upload/HttpRequest.h"

class LocalMachine;

class FlickrRequest : public HttpRequest {
public:
    explicit FlickrRequest(const LocalMachine& machine, int attempts);

    // The signed query of the parameters with the application key; the signature comes back too.
    BOOL BuildSignedQuery(CString& query, const CString& secret, const CStringPairVector& parameters,
                          CString& signature) const;

    const CString& GetApplicationSecret() const { return m_applicationSecret; }

protected:
    // A frob or token call: the signed parameters travel in the query, the body is empty.
    void BuildQueryRequest(const LocalMachine& machine, const CStringPairVector& parameters);
    // The value after the reply's marker (any letter case) up to the next "<".
    BOOL ParseReply(const CString& marker, CString& value);

    CString m_applicationKey;
    CString m_applicationSecret;
    CString m_apiKeyKey;
    CString m_signatureKey;
};
