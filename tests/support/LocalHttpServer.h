#pragma once
// A web server of the test's own on 127.0.0.1: it answers every request with one status and body
// and keeps the request lines it was sent. ClosedPort gives a port where nothing listens.
#include "tests/support/ScriptedHttpServer.h"

#include <string>
#include <vector>

namespace TestSupport {

class LocalHttpServer {
public:
    LocalHttpServer(int status, std::string body);

    // "http://127.0.0.1:<port>/<path>"
    std::string Address(const std::string& path = "update") const;
    // The request lines ("GET /update?product=... HTTP/1.1") in the order they came.
    std::vector<std::string> Requests() const;

    static int ClosedPort();

private:
    ScriptedHttpServer m_server;
};

} // namespace TestSupport
