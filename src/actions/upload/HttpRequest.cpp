#include "src/actions/upload/HttpRequest.h"

#include "src/actions/upload/HttpEndpoint.h"
#include "src/actions/upload/HttpRequestFileData.h"
#include "src/actions/upload/HttpRequestStringData.h"
#include "src/base/NewGuid.h"
#include "src/settings/LocalMachine.h"

#include "resources/ResourceIds.h"
#include "platform/core/Guid.h"
#include "platform/ui/Resources.h"

BOOL HttpRequest::Perform()
{
    HttpEndpoint endpoint;
    if (m_refused || !endpoint.Parse(m_server, m_port))
        return FALSE;
    const std::uint64_t total = TotalSize();
    if (m_sizeLimitOn && total > m_sizeLimit)
        return FALSE;
    HttpExchangeRequest request;
    request.url = endpoint.Url(m_object);
    request.agent = LoadResString(IDS_PRODUCT_NAME).ToUtf8();
    request.get = m_useGet != FALSE;
    request.limits = m_limits;
    AddHeaders(request);
    BOOL resend = FALSE;
    for (int attempt = 0; attempt < m_attempts; ++attempt) {
        // The answer to a challenge goes only with the attempt that follows it.
        request.userName.Empty();
        request.password.Empty();
        if (resend)
            SetCredentials(request);
        resend = FALSE;
        HttpExchangeReply reply;
        bool threw = false;
        const BOOL sent = SendRequest(request, total, reply, threw);
        if (threw)
            return FALSE;
        DWORD status = 0;
        if (!sent || !QueryStatusCode(reply, status))
            continue;
        m_statusCode = status;
        QueryReplyHeaders(reply, m_replyHeaders);
        ReadReplyText(reply, m_replyText);
        if (status == 401)
            resend = TRUE;
        else if (status >= 200 && status <= 299)
            return TRUE;
    }
    return FALSE;
}

std::uint64_t HttpRequest::TotalSize() const
{
    std::uint64_t total = 0;
    for (const Kernel::CPtr<HttpRequestData>& part : m_parts)
        total += part->GetSize();
    return total;
}

BOOL HttpRequest::AddHeaders(HttpExchangeRequest& request) const
{
    request.headers = m_headers.ToUtf8();
    return TRUE;
}

void HttpRequest::SetCredentials(HttpExchangeRequest& request) const
{
    request.userName = m_userName;
    request.password = m_password;
}

BOOL HttpRequest::SendRequest(HttpExchangeRequest& request, std::uint64_t total, HttpExchangeReply& reply,
                              bool& threw) const
{
    request.length = total;
    for (int call = 0; call < m_callTries; ++call) {
        HttpRequestBodyReader body(m_parts);
        request.body = &body;
        const bool ran = HttpExchange::Run(request, reply);
        request.body = nullptr;
        threw = body.Threw();
        if (ran)
            return TRUE;
        if (threw || !reply.retryAsked)
            return FALSE;
    }
    return FALSE;
}

BOOL HttpRequest::QueryStatusCode(const HttpExchangeReply& reply, DWORD& status) const
{
    if (!reply.answered)
        return FALSE;
    status = static_cast<DWORD>(reply.status);
    return TRUE;
}

void HttpRequest::QueryReplyHeaders(const HttpExchangeReply& reply, CString& headers) const
{
    headers = CString::FromUtf8(reply.headers);
}

void HttpRequest::ReadReplyText(const HttpExchangeReply& reply, CString& text) const
{
    if (reply.body.empty())
        return;
    text = CString::FromUtf8(std::string_view(reply.body).substr(0, reply.body.find('\0')));
}

CString HttpRequest::MakeBoundary()
{
    const CString stars(u'*', 18);
    return stars + GuidToString(NewGuid()) + GuidToString(NewGuid()) + stars;
}

BOOL HttpRequest::MakeClosingDelimiter(const CString& boundary, CString& out)
{
    out = u"\r\n--" + boundary + u"--\r\n";
    return TRUE;
}

void HttpRequest::ReadMachineLimits(const LocalMachine& machine)
{
    m_limits.caBundle = machine.GetHttpCaBundle();
    m_limits.connectSeconds = machine.GetHttpConnectSeconds();
    m_limits.lowSpeedBytes = machine.GetHttpLowSpeedBytes();
    m_limits.lowSpeedSeconds = machine.GetHttpLowSpeedSeconds();
}

void HttpRequest::AddStringPart(const CString& text)
{
    Kernel::CPtr<HttpRequestStringData> part(new HttpRequestStringData);
    part->Set(text);
    m_parts.push_back(part);
}

BOOL HttpRequest::AddMultipartParts(const CString& preamble, const CString& filePath, const CString& boundary)
{
    Kernel::CPtr<HttpRequestFileData> file(new HttpRequestFileData);
    if (!file->Set(filePath))
        return FALSE;
    CString closing;
    MakeClosingDelimiter(boundary, closing);
    AddStringPart(preamble);
    m_parts.push_back(file);
    AddStringPart(closing);
    return TRUE;
}
