#pragma once
// HttpRequest: one exchange with a web service. A derived class fills in the server, the request
// line, the header block and the body parts in its constructor; Perform sends it with a bounded
// number of attempts and keeps the status, the raw reply headers and the reply text. Every
// request goes over https with verified certificates (plain http reaches only a loopback host),
// and every attempt is ended by the connect time-out and the low-speed limit.
#include "src/actions/upload/HttpRequestBodyReader.h"

#include "platform/core/CString.h"
#include "platform/net/HttpExchange.h"

#include <cstdint>

class LocalMachine;

class HttpRequest {
public:
    static constexpr DWORD SecureFlag = 0x00800000;
    static constexpr DWORD DefaultConnectionFlags = 0x84400000 | SecureFlag;
    static constexpr DWORD DefaultRequestFlags = 0x04400000 | SecureFlag;
    static constexpr std::uint16_t DefaultPort = 443;

    HttpRequest() = default;
    virtual ~HttpRequest() = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // TRUE when an attempt ended with a status from 200 to 299.
    virtual BOOL Perform();

    // 18 asterisks, two braced upper-case GUIDs, 18 asterisks: 112 characters, new on every call.
    static CString MakeBoundary();
    static BOOL MakeClosingDelimiter(const CString& boundary, CString& out);

    // The CA bundle and the time limits of the machine settings.
    void ReadMachineLimits(const LocalMachine& machine);

    DWORD GetStatusCode() const { return m_statusCode; }
    const CString& GetReplyHeaders() const { return m_replyHeaders; }
    const CString& GetReplyText() const { return m_replyText; }

    CString m_server; // "host[:port]"
    DWORD m_connectionFlags = DefaultConnectionFlags;
    std::uint16_t m_port = DefaultPort;
    int m_attempts = 10;
    BOOL m_useGet = FALSE;
    CString m_headers;
    CString m_object;
    DWORD m_requestFlags = DefaultRequestFlags;
    HttpRequestParts m_parts;
    CString m_userName;
    CString m_password;
    std::uint64_t m_sizeLimit = 0;
    BOOL m_sizeLimitOn = FALSE;
    HttpExchangeLimits m_limits;
    int m_callTries = 4; // how many times one exchange is made while its connection is dropped unanswered

protected:
    // The three parts of a multipart body: the preamble, the file and the closing delimiter.
    // FALSE when the file does not exist.
    BOOL AddMultipartParts(const CString& preamble, const CString& filePath, const CString& boundary);
    // One text part.
    void AddStringPart(const CString& text);
    // The request could not be built (a missing file, a template that does not fit): Perform
    // fails before any connection.
    void Refuse() { m_refused = true; }

private:
    // The stages of one attempt.
    BOOL AddHeaders(HttpExchangeRequest& request) const;
    void SetCredentials(HttpExchangeRequest& request) const;
    // threw: a part's read threw, which ends the whole request.
    BOOL SendRequest(HttpExchangeRequest& request, std::uint64_t total, HttpExchangeReply& reply, bool& threw) const;
    BOOL QueryStatusCode(const HttpExchangeReply& reply, DWORD& status) const;
    void QueryReplyHeaders(const HttpExchangeReply& reply, CString& headers) const;
    void ReadReplyText(const HttpExchangeReply& reply, CString& text) const;

    std::uint64_t TotalSize() const;

    CString m_replyHeaders;
    CString m_replyText;
    DWORD m_statusCode = 0;
    bool m_refused = false;
};
