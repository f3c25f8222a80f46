#pragma once
// ServiceLink: the check an address built from settings or from a service's reply passes before
// the desktop's browser gets it: https only, and on the host the service is configured with.
#include "platform/core/CString.h"

class ServiceLink {
public:
    // The "host[:port]" of a setting that holds either that alone or a whole address.
    static CString HostOf(const CString& setting);
    // TRUE for an https address whose host and port are those of the setting, with no user part,
    // white space or control characters anywhere in it.
    static BOOL IsOnHost(const CString& url, const CString& setting);
    // Hands the address to the desktop's browser when it passes the check; FALSE otherwise.
    static BOOL Open(const CString& url, const CString& setting);
};
