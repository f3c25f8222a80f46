#pragma once
// MountWatcher: tells when a drive is mounted or unmounted. Its thread waits on the mount table
// (the kernel marks /proc/self/mountinfo with POLLPRI when it changes) and also reads the table
// again at each interval, which covers a canned table in a plain file; each mount point that came
// or went is reported once, from the watcher's thread.
#include <functional>
#include <memory>
#include <string>

namespace Drives {

struct MountChange {
    bool arrival = true; // false: the mount went away
    std::string mountPoint;
};

class MountWatcher {
public:
    using Callback = std::function<void(const MountChange&)>;

    explicit MountWatcher(std::string mountInfoFile = "/proc/self/mountinfo", int intervalMs = 1000);
    ~MountWatcher();
    MountWatcher(const MountWatcher&) = delete;
    MountWatcher& operator=(const MountWatcher&) = delete;

    // Takes the present mounts as known and starts the thread; false when it runs already or the
    // thread cannot start.
    bool Start(Callback callback);
    // Ends the thread and waits for it; no callback runs after Stop returns.
    void Stop();
    bool IsRunning() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace Drives
