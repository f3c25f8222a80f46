/*
 * Carries a block of bytes from one process to a window of another over a Unix-domain socket and
 * brings back one answer byte. Send writes the block and closes its writing side; on the receiving
 * side a listener thread accepts the connection, reads it to the end, files the block under a
 * number and posts that number to the window. Deliver, run on the window's thread, sends
 * WM_COPYDATA and records the result, which wakes the listener thread to reply. m_lock guards the
 * filed arrivals and m_closing, and Close ends the thread before it releases the descriptors.
 */
#include "platform/ui/CopyDataEndpoint.h"

#include "platform/core/LastError.h"
#include "platform/core/PrivateFolder.h"
#include "platform/ui/MessageQueue.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A block that trickles in slower than this is dropped.
constexpr int ReadTimeoutMs = 10000;

// Fails on an empty path or one that does not fit with its closing zero: where sun_path holds 108
// bytes, a path of 107 passes and one of 108 is refused.
bool Address(const CString& name, sockaddr_un& address)
{
    const std::string path = CopyDataLink::EndpointPath(name).ToUtf8();
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int Connect(const CString& name)
{
    sockaddr_un address;
    if (!Address(name, address))
        return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A positive result from poll can also mean a hang-up or an error; the recv that follows tells
// them apart. Only an interrupted poll is repeated, with the full timeout again.
bool WaitFor(int fd, short events, int timeoutMs)
{
    pollfd one{fd, events, 0};
    for (;;) {
        const int ready = poll(&one, 1, timeoutMs);
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// send may take only part of the block, so the loop goes on from the first unsent byte.
// MSG_NOSIGNAL turns a vanished reader into a FALSE result instead of a SIGPIPE that would end the
// program.
bool WriteAll(int fd, const BYTE* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

} // namespace

namespace CopyDataLink {

CString EndpointFolder()
{
    const CString root = GetPrivateRuntimeFolder();
    if (root.IsEmpty())
        return CString();
    const CString folder = root + u"/lumivault";
    return CreatePrivateFolder(folder) ? folder : CString();
}

CString EndpointPath(const CString& name)
{
    // The name becomes a file name in the endpoint folder, so a slash or a dot name must not lead
    // elsewhere, and an embedded zero would cut the path short.
    if (name.IsEmpty() || name == u"." || name == u".." || name.Find(u'/') >= 0 || name.Find(u'\0') >= 0)
        return CString();
    const CString folder = EndpointFolder();
    return folder.IsEmpty() ? CString() : folder + u"/" + name;
}

BOOL IsListening(const CString& name)
{
    const int fd = Connect(name);
    if (fd < 0)
        return FALSE;
    close(fd);
    return TRUE;
}

BOOL Send(const CString& name, const void* data, DWORD size, DWORD timeoutMs, BYTE* answer)
{
    const int fd = Connect(name);
    if (fd < 0)
        return FALSE;
    BYTE reply = 0;
    BOOL answered = FALSE;
    if (WriteAll(fd, static_cast<const BYTE*>(data), size)) {
        // End of stream is the only mark of the block's end, as no length is sent. Without this
        // Serve would keep waiting for more bytes while this side waits for the answer.
        shutdown(fd, SHUT_WR);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // The deadline is fixed once and the rest is computed anew, so interrupted calls do
            // not lengthen the wait.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !WaitFor(fd, POLLIN, int(left.count()))) {
                SetLastError(ERROR_TIMEOUT);
                break;
            }
            const ssize_t got = recv(fd, &reply, 1, 0);
            if (got < 0 && errno == EINTR)
                continue;
            // Zero bytes mean that the receiver closed without answering: FALSE, but without
            // ERROR_TIMEOUT.
            answered = got == 1 ? TRUE : FALSE;
            break;
        }
    }
    close(fd);
    if (answered && answer)
        *answer = reply;
    return answered;
}

} // namespace CopyDataLink

CopyDataEndpoint::CopyDataEndpoint() : m_acceptedUser(DWORD(getuid())) {}

CopyDataEndpoint::~CopyDataEndpoint()
{
    Close();
}

UINT CopyDataEndpoint::GetArrivalMessage()
{
    static const UINT message = RegisterWindowMessage(u"LumivaultCopyDataArrival");
    return message;
}

BOOL CopyDataEndpoint::Open(const CString& name, HWND window, DWORD maxSize)
{
    Close();
    sockaddr_un address;
    if (!window || maxSize == 0 || !Address(name, address))
        return FALSE;
    // Must come before the unlink: a successful connection shows a live listener, whose socket
    // file has to stay. A file that nobody answers on would make bind fail, so it is removed.
    if (CopyDataLink::IsListening(name))
        return FALSE;
    unlink(address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return FALSE;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0
        || pipe2(m_wake, O_CLOEXEC) != 0) {
        close(fd);
        unlink(address.sun_path);
        return FALSE;
    }
    chmod(address.sun_path, 0600);
    m_name = name;
    m_path = CString::FromUtf8(address.sun_path);
    m_window = window;
    m_maxSize = maxSize;
    m_listener = fd;
    m_closing = FALSE;
    // Started last, since Listen and Serve read the window, size and descriptors without the lock.
    m_thread = std::thread([this] { Listen(); });
    return TRUE;
}

void CopyDataEndpoint::Close()
{
    if (m_listener < 0)
        return;
    {
        // Set under the lock so that Serve cannot test the flag, miss the notification and then
        // sleep on.
        std::lock_guard<std::mutex> lock(m_lock);
        m_closing = TRUE;
    }
    m_answered.notify_all();
    const char wake = 1;
    (void)!write(m_wake[1], &wake, 1);
    // The thread still uses the listener and the pipe, so they are closed only after it has ended.
    if (m_thread.joinable())
        m_thread.join();
    close(m_listener);
    close(m_wake[0]);
    close(m_wake[1]);
    m_listener = m_wake[0] = m_wake[1] = -1;
    unlink(m_path.ToUtf8().c_str());
    std::lock_guard<std::mutex> lock(m_lock);
    m_arrivals.clear();
}

void CopyDataEndpoint::Listen()
{
    for (;;) {
        pollfd both[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(both, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (both[1].revents)
            return;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        Serve(connection);
        close(connection);
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_closing)
            return;
    }
}

void CopyDataEndpoint::Serve(int connection)
{
    ucred peer {};
    socklen_t length = sizeof peer;
    // The kernel supplies the peer's user id, and it is checked before a byte of the block is
    // read.
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || DWORD(peer.uid) != m_acceptedUser)
        return;
    auto arrival = std::make_shared<Arrival>();
    arrival->block.resize(m_maxSize);
    size_t got = 0;
    // Reading ends at end of stream or at m_maxSize bytes. With a limit of 4096 and pieces of 3000
    // and 500, got goes to 3000, then 3500, and the block is trimmed to 3500. The time limit
    // applies to each wait for more bytes.
    while (got < m_maxSize) {
        if (!WaitFor(connection, POLLIN, ReadTimeoutMs))
            return;
        const ssize_t read = recv(connection, arrival->block.data() + got, m_maxSize - got, 0);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        got += size_t(read);
    }
    arrival->block.resize(got);
    WPARAM id = 0;
    {
        // Filed before the message is posted, because the window's thread may call Deliver at once
        // and must find the number.
        std::unique_lock<std::mutex> lock(m_lock);
        if (m_closing)
            return;
        id = m_nextArrival++;
        m_arrivals[id] = arrival;
    }
    if (!PostMessage(m_window, GetArrivalMessage(), id, 0)) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_arrivals.erase(id);
        return;
    }
    std::unique_lock<std::mutex> lock(m_lock);
    m_answered.wait(lock, [&] { return arrival->answered || m_closing; });
    m_arrivals.erase(id);
    if (arrival->answered) {
        const BYTE answer = arrival->answer;
        // Released before writing, so that a slow sender does not hold up Deliver or Close.
        lock.unlock();
        WriteAll(connection, &answer, 1);
    }
}

void CopyDataEndpoint::Deliver(WPARAM id)
{
    std::shared_ptr<Arrival> arrival;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_arrivals.find(id);
        if (found == m_arrivals.end())
            return;
        // The shared pointer keeps the block alive during SendMessage even if Close empties the
        // map meanwhile. The lock is not held over that call, since the window's handler may take
        // any time or call back into this object.
        arrival = found->second;
    }
    COPYDATASTRUCT data{0, DWORD(arrival->block.size()), arrival->block.data()};
    const LRESULT handled = SendMessage(m_window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    {
        std::lock_guard<std::mutex> lock(m_lock);
        arrival->answer = handled ? 1 : 0;
        arrival->answered = TRUE;
    }
    m_answered.notify_all();
}
