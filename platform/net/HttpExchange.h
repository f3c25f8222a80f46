#pragma once
// HttpExchange: one HTTP request and its reply over libcurl. Certificates and host names are
// always verified, redirects are never followed, and every exchange has a connect time-out and a
// low-speed limit, so a stalled server cannot hold the caller for long.
#include "platform/core/CString.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Hands out the body a slice at a time; a zero count ends it, Abort ends the exchange.
class HttpBodySource {
public:
    static constexpr size_t Abort = static_cast<size_t>(-1);

    virtual ~HttpBodySource() = default;
    virtual size_t Pull(char* buffer, size_t room) = 0;
};

struct HttpExchangeLimits {
    CString caBundle;           // empty: the system's certificate store
    long connectSeconds = 30;   // for the connection to be made
    long lowSpeedBytes = 1024;  // an exchange slower than this many bytes a second ...
    long lowSpeedSeconds = 60;  // ... for this long ends
};

struct HttpExchangeRequest {
    std::string url;
    std::string agent;          // the User-Agent header
    bool get = false;           // otherwise POST
    std::string headers;        // lines each ending in CR LF
    std::uint64_t length = 0;   // of the body, announced in Content-Length
    HttpBodySource* body = nullptr;
    CString userName;           // sent only when one of the two is set
    CString password;
    HttpExchangeLimits limits;
};

struct HttpExchangeReply {
    bool answered = false;      // a whole reply with a status came back
    bool retryAsked = false;    // the connection was dropped before any reply: the call may be made again
    long status = 0;
    std::string headers;        // the raw header lines of the final reply
    std::string body;
};

class HttpExchange {
public:
    // Runs the request; false when no whole reply came back (no connection, a time limit, TLS).
    static bool Run(const HttpExchangeRequest& request, HttpExchangeReply& reply);
};
