/*
 * Plays the receiving end of a photo exchange over a Unix stream socket. A thread takes one
 * connection at a time, reads it to its end, decodes the bytes into a Request and wakes whoever
 * waits in WaitForRequests; m_lock guards the list they share. The destructor stops the thread
 * through a pipe. Reply goes the other way, to the sender's own endpoint, and does not use the
 * listener.
 */
#include "tests/support/FakePanoramaPeer.h"

#include "platform/ui/CopyDataEndpoint.h"

#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace TestSupport {

FakePanoramaPeer::FakePanoramaPeer(const CString& endpoint, bool acknowledges) : m_acknowledges(acknowledges)
{
    m_path = CopyDataLink::EndpointPath(endpoint).ToUtf8();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero, so a path of exactly its size is refused.
    if (m_path.empty() || m_path.size() >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, m_path.c_str(), m_path.size() + 1);
    // A socket file left by an earlier run would make bind fail with "address in use".
    unlink(m_path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0
        || pipe2(m_wake, O_CLOEXEC) != 0) {
        if (fd >= 0)
            close(fd);
        return;
    }
    // Set only once everything above succeeded, as the destructor takes a negative value to mean
    // there is no thread to stop.
    m_listener = fd;
    m_thread = std::thread([this] { Listen(); });
}

FakePanoramaPeer::~FakePanoramaPeer()
{
    if (m_listener < 0)
        return;
    // Nobody reads this byte, so the pipe stays readable and ends whichever wait the thread is in.
    // The join must come before the descriptors are closed, since the thread polls them.
    const char wake = 1;
    (void)!write(m_wake[1], &wake, 1);
    m_thread.join();
    close(m_listener);
    close(m_wake[0]);
    close(m_wake[1]);
    unlink(m_path.c_str());
}

void FakePanoramaPeer::Listen()
{
    for (;;) {
        pollfd both[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(both, 2, -1) <= 0 || both[1].revents)
            return;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        std::vector<BYTE> bytes;
        BYTE buffer[4096];
        for (;;) {
            pollfd one{connection, POLLIN, 0};
            // Five silent seconds end the message just as a close does, and the bytes received so
            // far are kept.
            if (poll(&one, 1, 5000) <= 0)
                break;
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        if (bytes.empty()) { // a look whether the peer is there
            close(connection);
            continue;
        }
        Request request;
        request.size = DWORD(bytes.size());
        // A block that cannot be read is still recorded with its size, so waiters see it arrive.
        if (QPXExchange::ReadBlock(bytes.data(), request.size, request.block))
            request.read = QPXExchange::ReadPhotoList(request.block.path, request.paths, request.transforms, request.id);
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_requests.push_back(request);
        }
        m_arrived.notify_all();
        if (m_acknowledges) {
            const BYTE answer = 1;
            (void)!send(connection, &answer, 1, MSG_NOSIGNAL);
            close(connection);
        } else {
            // Holds the connection without a word until the test ends.
            pollfd wake{m_wake[0], POLLIN, 0};
            // The thread ends after this, so without acknowledgement only one request is ever
            // recorded.
            poll(&wake, 1, -1);
            close(connection);
            return;
        }
    }
}

std::vector<FakePanoramaPeer::Request> FakePanoramaPeer::WaitForRequests(size_t count,
                                                                         std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // The count runs from construction, as requests are never removed: after a first one, wait for
    // 2. On timeout the list may be shorter than asked.
    m_arrived.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
    return m_requests;
}

int FakePanoramaPeer::Reply(DWORD sender, const CString& exchangeFile, const CString& panorama, const GUID& kind,
                            DWORD size)
{
    if (!QPXExchange::WriteSingleFile(exchangeFile, panorama, GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}))
        return -1;
    std::vector<BYTE> block = QPXExchange::MakeBlock(exchangeFile, kind, sender);
    // Cuts the block or pads it with zeros to the caller's size, whatever length MakeBlock gave
    // it.
    block.resize(size);
    BYTE answer = 0;
    if (!CopyDataLink::Send(QPXExchange::EndpointName(sender), block.data(), DWORD(block.size()), 10000, &answer))
        return -1;
    return answer;
}

} // namespace TestSupport
