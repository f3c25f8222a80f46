#pragma once
// CThreadMediaChangeWatcher: a worker thread that asks the manager every second what medium the
// watched recorder holds and posts WM_BURN_MEDIA_CHANGED to its target window when that
// changes. The manager pauses it around every device operation of its own.
#include "outside/burn/BurnRecords.h"
#include "platform/core/WinTypes.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace OrvelBurnAS {

class CBuildManagerBase;

// wParam: the new MEDIA_STATUS.
constexpr UINT WM_BURN_MEDIA_CHANGED = 0x8000 + 0x2B1;

class CThreadMediaChangeWatcher {
public:
    CThreadMediaChangeWatcher(CBuildManagerBase& manager, const CBurnDevice& device);
    virtual ~CThreadMediaChangeWatcher();
    CThreadMediaChangeWatcher(const CThreadMediaChangeWatcher&) = delete;
    CThreadMediaChangeWatcher& operator=(const CThreadMediaChangeWatcher&) = delete;

    virtual BOOL Start();
    // Pauses nest: the watcher polls again only once every Pause has had its Unpause. Pause
    // returns once a poll under way has ended.
    virtual void Pause();
    virtual void Unpause();
    virtual void SetTargetWindow(HWND window);
    virtual void SetWatchedDevice(const CBurnDevice& device);
    // TRUE on the watcher's own thread, whose polls must not pause it.
    virtual BOOL IsWatcherThread() const;

private:
    void Run();

    CBuildManagerBase& m_manager;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::mutex m_pollLock; // held for the length of one poll
    std::thread m_thread;
    CBurnDevice m_device;
    HWND m_target = nullptr;
    int m_pauses = 0;
    bool m_stop = false;
    MEDIA_STATUS m_lastStatus = MediaUnknown;
};

} // namespace OrvelBurnAS
