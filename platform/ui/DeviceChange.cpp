/*
 * Turns mount changes reported by one process-wide watcher into messages posted to the top-level
 * windows; starting and stopping share the watcher under a lock.
 */
#include "platform/ui/DeviceChange.h"

#include "platform/core/MountWatcher.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

#include <memory>
#include <mutex>

namespace {

std::mutex g_watcherLock;
std::unique_ptr<Drives::MountWatcher> g_watcher;

} // namespace

void PostDeviceChange(WPARAM event)
{
    for (HWND window : GetTopLevelWindows())
        PostMessage(window, WM_DEVICECHANGE, event, 0);
}

BOOL StartDeviceChangeNotices(const std::string& mountInfoFile, int intervalMs)
{
    std::lock_guard guard(g_watcherLock);
    if (g_watcher)
        return FALSE;
    auto watcher = std::make_unique<Drives::MountWatcher>(mountInfoFile, intervalMs);
    if (!watcher->Start([](const Drives::MountChange& change) {
            PostDeviceChange(change.arrival ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE);
        }))
        return FALSE;
    // Stored only after a successful start, so a failed one can be tried again.
    g_watcher = std::move(watcher);
    return TRUE;
}

void StopDeviceChangeNotices()
{
    std::unique_ptr<Drives::MountWatcher> watcher;
    {
        std::lock_guard guard(g_watcherLock);
        // Taken out under the lock but stopped outside it, so waiting for the watcher's thread
        // does not block other callers.
        watcher = std::move(g_watcher);
    }
    if (watcher)
        watcher->Stop();
}
