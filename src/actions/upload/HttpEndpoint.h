#pragma once
// HttpEndpoint: where a request goes, from a "host[:port]" setting. Every service is reached over
// https; plain http is used only for a loopback host, where the tests' servers listen.
#include "platform/core/CString.h"

#include <cstdint>
#include <string>

class HttpEndpoint {
public:
    // FALSE for an empty or malformed server (anything but a host name, an IPv4 address or a
    // bracketed IPv6 address, and an optional port from 1 to 65535).
    BOOL Parse(const CString& server, std::uint16_t defaultPort);

    BOOL IsLoopback() const;
    // The request's address: scheme, host, port and the object, which gains a leading "/".
    std::string Url(const CString& object) const;

private:
    CString m_host;
    std::uint16_t m_port = 0;
};
