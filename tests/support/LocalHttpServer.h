#pragma once
// A web server of the test's own on 127.0.0.1: it answers every request with one status and body
// and keeps the request lines it was sent. ClosedPort gives a port where nothing listens.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class LocalHttpServer {
public:
    LocalHttpServer(int status, std::string body);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:<port>/<path>"
    std::string Address(const std::string& path = "update") const;
    // The request lines ("GET /update?product=... HTTP/1.1") in the order they came.
    std::vector<std::string> Requests() const;

    static int ClosedPort();

private:
    void Serve();

    int m_socket = -1;
    int m_port = 0;
    int m_status;
    std::string m_body;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace TestSupport
