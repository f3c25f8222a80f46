/*
 * Answers HTTP requests over plain TCP or TLS from a script of replies, and records what it was
 * sent. The constructor binds the socket and starts a thread; there Serve accepts one connection
 * at a time and Exchange reads a single request, records it and picks the reply by its place in
 * the record. The script and the record are shared with the calling thread under m_lock. Waits are
 * cut into 50 ms polls so that m_stop can end them.
 */
#include "tests/support/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace TestSupport {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The header lines' values of that name, in order.
std::vector<std::string> HeaderValues(const std::string& headers, const std::string& name)
{
    std::vector<std::string> values;
    const std::string wanted = Lower(name) + ":";
    size_t start = 0;
    while (start < headers.size()) {
        const size_t end = headers.find("\r\n", start);
        const std::string line = headers.substr(start, end - start);
        // The colon is part of the comparison, so asking for "Content" does not match
        // "Content-Length: 5".
        if (Lower(line.substr(0, wanted.size())) == wanted) {
            const size_t first = line.find_first_not_of(' ', wanted.size());
            // A header without a value still adds an empty string, so HeaderCount tells it from a
            // missing header where Header gives "" for both.
            values.push_back(first == std::string::npos ? std::string() : line.substr(first));
        }
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return values;
}

} // namespace

std::string RecordedRequest::Header(const std::string& name) const
{
    const std::vector<std::string> values = HeaderValues(headers, name);
    return values.empty() ? std::string() : values.front();
}

int RecordedRequest::HeaderCount(const std::string& name) const
{
    return static_cast<int>(HeaderValues(headers, name).size());
}

// One accepted connection, plain or TLS, read with a stop check between waits.
class ScriptedHttpServer::Connection {
public:
    Connection(int fd, SSL_CTX* tls, const std::atomic<bool>& stop) : m_fd(fd), m_stop(stop)
    {
        if (tls == nullptr)
            return;
        m_ssl = SSL_new(tls);
        SSL_set_fd(m_ssl, fd);
        // The handshake runs here, on the serving thread; when it fails Serve skips the exchange,
        // so the connection is counted but no request is recorded.
        if (SSL_accept(m_ssl) != 1)
            m_broken = true;
    }
    ~Connection()
    {
        if (m_ssl != nullptr) {
            SSL_shutdown(m_ssl);
            SSL_free(m_ssl);
        }
        close(m_fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Broken() const { return m_broken; }

    // Up to room bytes; 0 at the end of the stream, on an error or when the server stops.
    size_t Read(char* buffer, size_t room)
    {
        if (m_broken)
            return 0;
        // Bytes OpenSSL has already decrypted are no longer in the socket, so poll could wait for
        // data that is already here.
        if (m_ssl != nullptr && SSL_pending(m_ssl) > 0)
            return ReadNow(buffer, room);
        while (!m_stop) {
            pollfd readable{m_fd, POLLIN, 0};
            const int ready = poll(&readable, 1, 50);
            if (ready < 0)
                return 0;
            if (ready > 0)
                return ReadNow(buffer, room);
        }
        return 0;
    }

    void Write(const std::string& bytes)
    {
        size_t sent = 0;
        // A write may take only part of the bytes; the loop goes on from where it stopped.
        while (!m_broken && sent < bytes.size()) {
            const long wrote = m_ssl != nullptr ? SSL_write(m_ssl, bytes.data() + sent, static_cast<int>(bytes.size() - sent))
                                                : write(m_fd, bytes.data() + sent, bytes.size() - sent);
            if (wrote <= 0)
                return;
            sent += static_cast<size_t>(wrote);
        }
    }

private:
    size_t ReadNow(char* buffer, size_t room)
    {
        const long got = m_ssl != nullptr ? SSL_read(m_ssl, buffer, static_cast<int>(room)) : read(m_fd, buffer, room);
        return got > 0 ? static_cast<size_t>(got) : 0;
    }

    int m_fd;
    // Refers to the server's own flag, so a connection must not outlive the server.
    const std::atomic<bool>& m_stop;
    SSL* m_ssl = nullptr;
    bool m_broken = false;
};

ScriptedHttpServer::ScriptedHttpServer(std::vector<ScriptedReply> script, ScriptedHttpServerOptions options)
    : m_script(std::move(script)), m_options(std::move(options))
{
    if (!m_options.certificateFile.empty()) {
        SSL_CTX* tls = SSL_CTX_new(TLS_server_method());
        if (tls == nullptr || SSL_CTX_use_certificate_chain_file(tls, m_options.certificateFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(tls, m_options.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            // Without a usable certificate and key no socket is opened and no thread started;
            // SSL_CTX_free accepts null.
            SSL_CTX_free(tls);
            return;
        }
        m_tls = tls;
    }
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, m_options.address.c_str(), &address.sin_addr);
    socklen_t length = sizeof(address);
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 || listen(m_socket, 8) != 0)
        return;
    // The kernel chose the port, as bind was given 0. It is stored before the thread starts, and a
    // failed setup leaves no thread to join.
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // The thread uses the socket and the TLS context, so it is stopped and joined before either is
    // released.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        close(m_socket);
    SSL_CTX_free(static_cast<SSL_CTX*>(m_tls));
}

std::string ScriptedHttpServer::Server() const
{
    return m_options.address + ":" + std::to_string(m_port);
}

std::vector<RecordedRequest> ScriptedHttpServer::Requests() const
{
    std::lock_guard guard(m_lock);
    return m_requests;
}

void ScriptedHttpServer::Rescript(std::vector<ScriptedReply> script)
{
    std::lock_guard guard(m_lock);
    m_script = std::move(script);
    // The record's size is the position in the script, so clearing it makes the next request take
    // the first new reply.
    m_requests.clear();
}

void ScriptedHttpServer::Serve()
{
    while (!m_stop) {
        pollfd waiting{m_socket, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = accept(m_socket, nullptr, nullptr);
        if (client < 0)
            continue;
        ++m_connections;
        Connection connection(client, static_cast<SSL_CTX*>(m_tls), m_stop);
        if (!connection.Broken())
            Exchange(connection);
    }
}

void ScriptedHttpServer::Exchange(Connection& connection)
{
    std::string received;
    char buffer[65536];
    size_t headEnd = std::string::npos;
    // The whole text is searched after each read, since the blank line may be split between two
    // reads. A stream that ends before it leaves no record.
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
        const size_t got = connection.Read(buffer, sizeof(buffer));
        if (got == 0)
            return;
        received.append(buffer, got);
    }
    RecordedRequest request;
    const size_t lineEnd = received.find("\r\n");
    request.line = received.substr(0, lineEnd);
    // Keeps the line break of the last header: for "GET / HTTP/1.1", "A: b" and a blank line,
    // lineEnd is 14 and headEnd 20, giving the 6 characters from 16 on.
    request.headers = received.substr(lineEnd + 2, headEnd + 2 - (lineEnd + 2));
    const std::string announced = request.Header("Content-Length");
    const std::uint64_t length = announced.empty() ? 0 : std::stoull(announced);
    // The read that completed the head may have brought the start of the body too.
    std::string body = received.substr(headEnd + 4);
    request.bodyLength = body.size();
    if (!m_options.keepBodies)
        body.clear();
    // bodyLength counts what arrived even when the bytes are not kept; if the stream ends early,
    // the request is recorded with the shorter length.
    while (request.bodyLength < length) {
        const size_t got = connection.Read(buffer, static_cast<size_t>(std::min<std::uint64_t>(sizeof(buffer), length - request.bodyLength)));
        if (got == 0)
            break;
        request.bodyLength += got;
        if (m_options.keepBodies)
            body.append(buffer, got);
    }
    request.body = std::move(body);
    ScriptedReply reply;
    {
        std::lock_guard guard(m_lock);
        const size_t index = m_requests.size();
        m_requests.push_back(request);
        // With two replies, requests 0 and 1 get their own and request 2 gets min(2, 1) = 1, the
        // last one again. An empty script leaves the default reply.
        if (!m_script.empty())
            reply = m_script[std::min(index, m_script.size() - 1)];
    }
    if (m_options.silent) {
        // Holds the connection without answering until the client closes it or the server stops;
        // the request is already recorded, and other clients wait meanwhile.
        while (connection.Read(buffer, sizeof(buffer)) > 0) {
        }
        return;
    }
    // A scripted status of 0 closes the connection without a reply.
    if (reply.status == 0)
        return;
    // Each connection carries one exchange, so the client is told that it closes.
    connection.Write("HTTP/1.1 " + std::to_string(reply.status) + " Scripted\r\nContent-Type: text/xml\r\n" +
                     "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                     reply.body);
}

} // namespace TestSupport
