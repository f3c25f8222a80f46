#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace TestSupport {

namespace {

// A socket bound to an unused port of 127.0.0.1; its port is written to `port`.
int BoundSocket(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

LocalHttpServer::LocalHttpServer(int status, std::string body) : m_status(status), m_body(std::move(body))
{
    m_socket = BoundSocket(m_port);
    if (m_socket >= 0 && listen(m_socket, 8) == 0)
        m_thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        close(m_socket);
}

std::string LocalHttpServer::Address(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
}

std::vector<std::string> LocalHttpServer::Requests() const
{
    std::lock_guard guard(m_lock);
    return m_requests;
}

int LocalHttpServer::ClosedPort()
{
    int port = 0;
    const int fd = BoundSocket(port);
    if (fd >= 0)
        close(fd); // bound, never listened on, and closed: a connection there is refused
    return port;
}

void LocalHttpServer::Serve()
{
    while (!m_stop) {
        pollfd waiting{m_socket, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = accept(m_socket, nullptr, nullptr);
        if (client < 0)
            continue;
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 2000) <= 0)
                break;
            const ssize_t got = read(client, buffer, sizeof(buffer));
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
        }
        {
            std::lock_guard guard(m_lock);
            m_requests.push_back(request.substr(0, request.find("\r\n")));
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(m_status) + " Answer\r\nContent-Type: text/plain\r\n" +
                                  "Content-Length: " + std::to_string(m_body.size()) + "\r\nConnection: close\r\n\r\n" +
                                  m_body;
        size_t sent = 0;
        while (sent < reply.size()) {
            const ssize_t wrote = write(client, reply.data() + sent, reply.size() - sent);
            if (wrote <= 0)
                break;
            sent += static_cast<size_t>(wrote);
        }
        close(client);
    }
}

} // namespace TestSupport
