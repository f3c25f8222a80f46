/*
 * Decides whether an address lies on the configured host by comparing authorities, the lower-cased
 * text between the scheme and the first '/', '?' or '#'. HostOf cuts it from the setting, IsOnHost
 * from the address, and Open hands on only what IsOnHost accepts.
 */
#include "src/actions/upload/ServiceLink.h"

#include "platform/uihost/host/Shell.h"

namespace {

const CString Https = u"https://";

// The address's authority: after the scheme, up to the path, query or fragment.
CString AuthorityAfterScheme(const CString& address, int schemeLength)
{
    const CString rest = address.Mid(schemeLength);
    int end = rest.GetLength();
    for (const char16_t stop : {u'/', u'?', u'#'}) {
        const int found = rest.Find(stop);
        if (found >= 0 && found < end)
            end = found;
    }
    CString authority = rest.Left(end);
    authority.MakeLower();
    return authority;
}

} // namespace

CString ServiceLink::HostOf(const CString& setting)
{
    CString trimmed = setting;
    trimmed.Trim();
    const int scheme = trimmed.Find(u"://");
    // For "https" the separator is found at 5, so the authority starts at 8; a setting without a
    // scheme is cut from its start.
    return AuthorityAfterScheme(trimmed, scheme >= 0 ? scheme + 3 : 0);
}

BOOL ServiceLink::IsOnHost(const CString& url, const CString& setting)
{
    // The length test also refuses a bare scheme with nothing after it.
    if (url.GetLength() <= Https.GetLength() || url.Left(Https.GetLength()).CompareNoCase(Https) != 0)
        return FALSE;
    for (int i = 0; i < url.GetLength(); ++i)
        if (url[i] <= u' ' || url[i] == 0x7F)
            return FALSE;
    const CString host = HostOf(setting);
    const CString authority = AuthorityAfterScheme(url, Https.GetLength());
    // Ports are compared as text, so "host" and "host:443" differ. An '@' is refused even when the
    // setting holds the same one.
    return !host.IsEmpty() && authority == host && authority.Find(u'@') < 0 ? TRUE : FALSE;
}

BOOL ServiceLink::Open(const CString& url, const CString& setting)
{
    return IsOnHost(url, setting) && OpenDesktopUrl(url) ? TRUE : FALSE;
}
