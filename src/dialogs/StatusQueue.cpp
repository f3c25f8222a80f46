/*
 * Carries progress records from the posting threads to one window's timer. Post queues a record
 * and starts the timer, and ShowIn plays the records into the bar and stops it, so it runs only
 * while something waits. Open must come before the first Post, and one lock guards the queue, the
 * window and the timer state.
 */
#include "src/dialogs/StatusQueue.h"

#include "platform/uihost/controls/ListControls.h"

void StatusQueue::Open(CWnd* window)
{
    CSingleLock lock(&m_lock, TRUE);
    m_window = window;
}

void StatusQueue::Post(const StatusInfo& status)
{
    CSingleLock lock(&m_lock, TRUE);
    if (m_window == nullptr || m_window->GetSafeHwnd() == nullptr)
        return;
    m_queue.push_back(status);
    // While a timer is pending, further records just join the queue for the same tick.
    if (m_timer == 0)
        m_timer = m_window->SetTimer(m_timerId, m_intervalMs, nullptr);
}

void StatusQueue::ShowIn(CWnd* bar)
{
    CSingleLock lock(&m_lock, TRUE);
    for (const StatusInfo& status : m_queue)
        if (bar != nullptr) {
            bar->SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(status.m_rangeLow), status.m_rangeHigh);
            bar->SendMessage(PBM_SETPOS, static_cast<WPARAM>(status.m_position), 0);
        }
    m_queue.clear();
    if (m_window != nullptr && m_window->GetSafeHwnd() != nullptr)
        m_window->KillTimer(m_timerId);
    // Zero lets the next Post start the timer again.
    m_timer = 0;
}

void StatusQueue::Close()
{
    CSingleLock lock(&m_lock, TRUE);
    m_queue.clear();
    if (m_timer != 0 && m_window != nullptr && m_window->GetSafeHwnd() != nullptr)
        m_window->KillTimer(m_timerId);
    m_timer = 0;
    m_window = nullptr;
}

int StatusQueue::GetCount()
{
    CSingleLock lock(&m_lock, TRUE);
    return static_cast<int>(m_queue.size());
}
