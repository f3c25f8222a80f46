/*
 * Reports mounts that come and go by comparing successive readings of the mount table. Start reads
 * the table once as the baseline and hands it to a thread running State::Run, which waits, reads
 * again and calls back for each difference. Stop wakes that thread through an eventfd and joins
 * it. One lock orders Start, Stop and IsRunning; State::Run does not take it, which lets Stop hold
 * it through the join, so a callback must not call back into the watcher.
 */
#include "platform/core/MountWatcher.h"

#include "platform/core/Drives.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>

namespace Drives {

namespace {

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    // Files under /proc report no size in advance, so reading goes on until pread returns nothing
    // more.
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof(buffer), offset);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
        offset += got;
    }
    return text;
}

std::set<std::string> MountPointsIn(const std::string& table)
{
    // Two mounts stacked on one point count once, so removing the upper one shows no change.
    std::set<std::string> points;
    for (const Mount& mount : UserMountsIn(table))
        points.insert(mount.mountPoint);
    return points;
}

} // namespace

struct MountWatcher::State {
    std::string file;
    int intervalMs = 1000;
    int stopFd = -1;
    std::thread thread;
    std::mutex lock;

    void Run(Callback callback, std::set<std::string> known)
    {
        for (;;) {
            // The table is opened again each round: a canned file may be replaced by a rename.
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            pollfd waits[2] = {{stopFd, POLLIN, 0}, {fd, POLLPRI, 0}};
            ::poll(waits, fd >= 0 ? 2 : 1, intervalMs);
            if (waits[0].revents & POLLIN) {
                if (fd >= 0)
                    ::close(fd);
                return;
            }
            const std::set<std::string> now = fd >= 0 ? MountPointsIn(ReadAll(fd)) : std::set<std::string>();
            if (fd >= 0)
                ::close(fd);
            for (const std::string& gone : known)
                if (!now.count(gone))
                    callback(MountChange{false, gone});
            for (const std::string& came : now)
                if (!known.count(came))
                    callback(MountChange{true, came});
            // A mount that leaves and returns between two readings makes no difference between the
            // sets and is not reported.
            known = now;
        }
    }
};

MountWatcher::MountWatcher(std::string mountInfoFile, int intervalMs) : m_state(std::make_unique<State>())
{
    m_state->file = std::move(mountInfoFile);
    // poll would wait without limit on a negative interval and not at all on 0, which would keep
    // the thread spinning.
    m_state->intervalMs = std::max(intervalMs, 10);
}

MountWatcher::~MountWatcher()
{
    Stop();
}

bool MountWatcher::Start(Callback callback)
{
    std::lock_guard guard(m_state->lock);
    if (m_state->thread.joinable() || !callback)
        return false;
    m_state->stopFd = ::eventfd(0, EFD_CLOEXEC);
    if (m_state->stopFd < 0)
        return false;
    std::set<std::string> known;
    if (const int fd = ::open(m_state->file.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        known = MountPointsIn(ReadAll(fd));
        ::close(fd);
    }
    try {
        // The thread reads file, intervalMs and stopFd without the lock, so they are set before it
        // starts and left alone until it has been joined.
        m_state->thread = std::thread([state = m_state.get(), callback = std::move(callback), known]() mutable {
            state->Run(std::move(callback), std::move(known));
        });
    } catch (...) {
        ::close(m_state->stopFd);
        m_state->stopFd = -1;
        return false;
    }
    return true;
}

void MountWatcher::Stop()
{
    std::lock_guard guard(m_state->lock);
    if (!m_state->thread.joinable())
        return;
    const std::uint64_t one = 1;
    // An eventfd takes a value of eight bytes. Nothing reads it back, so the descriptor stays
    // readable and a thread busy in callbacks sees the stop at its next poll.
    [[maybe_unused]] const ssize_t written = ::write(m_state->stopFd, &one, sizeof(one));
    m_state->thread.join();
    ::close(m_state->stopFd);
    m_state->stopFd = -1;
}

bool MountWatcher::IsRunning() const
{
    std::lock_guard guard(m_state->lock);
    return m_state->thread.joinable();
}

} // namespace Drives
