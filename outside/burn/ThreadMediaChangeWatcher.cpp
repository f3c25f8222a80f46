/*
 * Polls a burn device for its medium on a thread of its own and posts a message to a window when
 * the status differs from the last one seen. m_lock guards the settings, the pause count and the
 * stop flag, while m_pollLock is held as the manager is asked. Pause takes them one after the
 * other, so it returns with no poll running and none able to begin until Unpause.
 */
#include "outside/burn/ThreadMediaChangeWatcher.h"

#include "outside/burn/BuildManagerBase.h"
#include "platform/ui/MessageQueue.h"

#include <chrono>

namespace OrvelBurnAS {

namespace {
constexpr auto PollInterval = std::chrono::seconds(1);
}

CThreadMediaChangeWatcher::CThreadMediaChangeWatcher(CBuildManagerBase& manager, const CBurnDevice& device)
    : m_manager(manager), m_device(device)
{
}

CThreadMediaChangeWatcher::~CThreadMediaChangeWatcher()
{
    {
        std::lock_guard guard(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

BOOL CThreadMediaChangeWatcher::Start()
{
    if (m_thread.joinable())
        return TRUE;
    m_thread = std::thread([this] { Run(); });
    return TRUE;
}

void CThreadMediaChangeWatcher::Pause()
{
    {
        std::lock_guard guard(m_lock);
        ++m_pauses;
    }
    // Waits for a poll already under way, so that no device operation meets it.
    std::lock_guard poll(m_pollLock);
}

void CThreadMediaChangeWatcher::Unpause()
{
    {
        std::lock_guard guard(m_lock);
        if (m_pauses > 0)
            --m_pauses;
    }
    m_wake.notify_all();
}

void CThreadMediaChangeWatcher::SetTargetWindow(HWND window)
{
    std::lock_guard guard(m_lock);
    m_target = window;
}

void CThreadMediaChangeWatcher::SetWatchedDevice(const CBurnDevice& device)
{
    std::lock_guard guard(m_lock);
    m_device = device;
    m_lastStatus = MediaUnknown;
}

BOOL CThreadMediaChangeWatcher::IsWatcherThread() const
{
    return std::this_thread::get_id() == m_thread.get_id() ? TRUE : FALSE;
}

void CThreadMediaChangeWatcher::Run()
{
    std::unique_lock guard(m_lock);
    while (!m_stop) {
        m_wake.wait_for(guard, PollInterval);
        if (m_stop || m_pauses > 0)
            continue;
        const CBurnDevice device = m_device;
        // The poll lock is taken before m_lock is let go. Otherwise a Pause could slip in after
        // the test of m_pauses, find m_pollLock free and return just as the device query starts.
        std::unique_lock poll(m_pollLock);
        guard.unlock();
        CMediaInfo info;
        const bool known = m_manager.GetMediaInfo(info, &device, 0) == CBuildManagerBase::BuildManagerDone;
        poll.unlock();
        guard.lock();
        const MEDIA_STATUS status = known ? info.status : MediaNone;
        // While m_lastStatus is still MediaUnknown the result is only stored, so the first poll
        // posts nothing.
        if (status != m_lastStatus && m_lastStatus != MediaUnknown && m_target != nullptr)
            ::PostMessage(m_target, WM_BURN_MEDIA_CHANGED, static_cast<WPARAM>(status), 0);
        m_lastStatus = status;
    }
}

} // namespace OrvelBurnAS
