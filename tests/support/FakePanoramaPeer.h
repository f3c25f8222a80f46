#pragma once
// The outside panorama program as the tests stand it in: it listens on the endpoint of its
// window class, reads each request's exchange file while it handles the block, acknowledges it
// (or, when told, never does), and sends replies naming a finished panorama to the album.
#include "src/actions/QPXExchange.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class FakePanoramaPeer {
public:
    struct Request {
        DWORD size = 0;
        QPXExchange::Block block;
        BOOL read = FALSE; // the exchange file could be read while the block was handled
        CStringArray paths;
        std::vector<QPXExchange::Coefficients> transforms;
        GUID id{};
    };

    explicit FakePanoramaPeer(const CString& endpoint, bool acknowledges = true);
    ~FakePanoramaPeer();
    FakePanoramaPeer(const FakePanoramaPeer&) = delete;
    FakePanoramaPeer& operator=(const FakePanoramaPeer&) = delete;

    bool IsListening() const { return m_listener >= 0; }
    // Waits until `count` requests arrived; the ones there are then.
    std::vector<Request> WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // A reply naming the panorama, written into an exchange file of the test's folder; what the
    // album answered (0 refused, 1 taken), -1 without an answer.
    static int Reply(DWORD sender, const CString& exchangeFile, const CString& panorama,
                     const GUID& kind = QPXExchange::SingleFileKind, DWORD size = QPXExchange::BlockSize);

private:
    void Listen();

    bool m_acknowledges;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::string m_path;
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::vector<Request> m_requests;
};

} // namespace TestSupport
