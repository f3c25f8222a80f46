#pragma once
// A web server of the test's own on a loopback address and a free port: it answers the requests,
// one connection each, from a script of statuses and bodies (the last entry answers every later
// request), keeps every request it was sent and counts the connections it accepted. The TLS form
// speaks through a certificate and key the test made (TestCertificates); the silent form accepts
// and reads but never answers.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

struct ScriptedReply {
    int status = 200;                // 0: the connection is closed with no answer
    std::string body;
};

struct RecordedRequest {
    std::string line;                // "POST /path?query HTTP/1.1"
    std::string headers;             // the header lines after it, each ending in CR LF
    std::string body;                // empty when the server was told to keep only the length
    std::uint64_t bodyLength = 0;

    // The value of the first header of that name (any letter case), empty when there is none.
    std::string Header(const std::string& name) const;
    // How many header lines have that name.
    int HeaderCount(const std::string& name) const;
};

struct ScriptedHttpServerOptions {
    std::string address = "127.0.0.1";
    std::string certificateFile;     // both set: the server speaks TLS
    std::string keyFile;
    bool silent = false;             // accept, read, never answer
    bool keepBodies = true;          // false: only count a body's bytes
};

class ScriptedHttpServer {
public:
    explicit ScriptedHttpServer(std::vector<ScriptedReply> script, ScriptedHttpServerOptions options = {});
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    int Port() const { return m_port; }
    // "address:port", the form the service settings take.
    std::string Server() const;
    std::vector<RecordedRequest> Requests() const;
    // The requests from now on are answered by this script, from its first entry; the requests
    // kept so far are dropped.
    void Rescript(std::vector<ScriptedReply> script);
    int Connections() const { return m_connections; }

private:
    class Connection;

    void Serve();
    void Exchange(Connection& connection);

    std::vector<ScriptedReply> m_script;
    ScriptedHttpServerOptions m_options;
    void* m_tls = nullptr; // SSL_CTX
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_lock;
    std::vector<RecordedRequest> m_requests;
    std::thread m_thread;
};

} // namespace TestSupport
