/*
 * Serves one fixed reply through a ScriptedHttpServer, which does the listening and recording, and
 * finds a port that refuses connections.
 */
#include "tests/support/LocalHttpServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace TestSupport {

// A script of one entry is enough: the scripted server repeats its last entry for later requests.
LocalHttpServer::LocalHttpServer(int status, std::string body) : m_server({{status, std::move(body)}}) {}

std::string LocalHttpServer::Address(const std::string& path) const
{
    return "http://" + m_server.Server() + "/" + path;
}

std::vector<std::string> LocalHttpServer::Requests() const
{
    std::vector<std::string> lines;
    for (const RecordedRequest& request : m_server.Requests())
        lines.push_back(request.line);
    return lines;
}

int LocalHttpServer::ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind lets the kernel pick a free one and getsockname reads it back; 0
    // is returned when a step fails.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        close(fd); // bound, never listened on, and closed: a connection there is refused
    return port;
}

} // namespace TestSupport
