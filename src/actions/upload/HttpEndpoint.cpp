#include "src/actions/upload/HttpEndpoint.h"

namespace {

bool IsHostChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

bool IsIpv6Char(char16_t c)
{
    return (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || (c >= u'0' && c <= u'9') || c == u':' || c == u'.';
}

template <class Allowed>
bool AllOf(const CString& text, Allowed allowed)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!allowed(text[i]))
            return false;
    }
    return !text.IsEmpty();
}

bool ParsePort(const CString& text, std::uint16_t& port)
{
    if (text.IsEmpty() || text.GetLength() > 5)
        return false;
    long value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        value = value * 10 + (text[i] - u'0');
    }
    if (value < 1 || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

} // namespace

BOOL HttpEndpoint::Parse(const CString& server, std::uint16_t defaultPort)
{
    m_host.Empty();
    m_port = defaultPort;
    CString host = server;
    CString port;
    if (host.Left(1) == u"[") {
        const int close = host.Find(u']');
        if (close < 0)
            return FALSE;
        const CString rest = host.Mid(close + 1);
        if (!rest.IsEmpty() && rest.Left(1) != u":")
            return FALSE;
        port = rest.Mid(1);
        if (!rest.IsEmpty() && !ParsePort(port, m_port))
            return FALSE;
        if (!AllOf(host.Mid(1, close - 1), IsIpv6Char))
            return FALSE;
        m_host = host.Left(close + 1);
        return TRUE;
    }
    const int colon = host.Find(u':');
    if (colon >= 0) {
        if (!ParsePort(host.Mid(colon + 1), m_port))
            return FALSE;
        host = host.Left(colon);
    }
    if (!AllOf(host, IsHostChar))
        return FALSE;
    m_host = host;
    return TRUE;
}

BOOL HttpEndpoint::IsLoopback() const
{
    return m_host == u"127.0.0.1" || m_host == u"[::1]" || m_host.CompareNoCase(u"localhost") == 0;
}

std::string HttpEndpoint::Url(const CString& object) const
{
    const CString path = object.Left(1) == u"/" ? object : u"/" + object;
    const CString scheme = IsLoopback() ? u"http://" : u"https://";
    return (scheme + m_host + FormatString(u":%u", static_cast<unsigned>(m_port)) + path).ToUtf8();
}
