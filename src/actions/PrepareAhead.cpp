/*
 * Shares the writing of numbered items between helper threads and one worker through an atomic
 * state per item. Start fills the states before any thread runs; after that, whoever swaps Free
 * for Writing owns the item. Take makes the worker write the item itself or wait for the helper
 * that has it, and Stop joins the helpers.
 */
#include "src/actions/PrepareAhead.h"

#include "platform/core/Threads.h"

#include <algorithm>
#include <system_error>

int PrepareAhead::HelperCountFor(unsigned cores)
{
    // A count of 0 cores gives -1 and is clamped to 0; 4 cores give 3 helpers, 16 give 4.
    return std::clamp(static_cast<int>(cores) - 1, 0, 4);
}

void PrepareAhead::Start(int count, int helpers, const ItemTest& ahead, ItemWrite write, StopTest stop)
{
    Stop();
    m_count = std::max(0, count);
    m_states = std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(m_count));
    for (int index = 0; index < m_count; ++index)
        m_states[index] = ahead(index) ? Free : ForWorker;
    m_write = std::move(write);
    m_stop = std::move(stop);
    m_next = 0;
    m_stopping = false;
    m_started = true;
    try {
        for (int i = 0; i < helpers; ++i)
            m_threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the worker writes what the others leave.
    }
}

void PrepareAhead::Work()
{
    SetCurrentThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
    while (!m_stopping && !m_stop()) {
        const int index = m_next.fetch_add(1);
        if (index >= m_count)
            return;
        int expected = Free;
        if (!m_states[index].compare_exchange_strong(expected, Writing))
            continue;
        m_write(index);
        MarkWritten(index);
    }
}

void PrepareAhead::MarkWritten(int index)
{
    {
        // Storing under the mutex keeps the change from falling between a waiter's test and its
        // sleep, which would lose the wake-up.
        std::lock_guard lock(m_mutex);
        m_states[index] = Written;
    }
    m_written.notify_all();
}

void PrepareAhead::Take(int index)
{
    if (!m_started || index < 0 || index >= m_count)
        return;
    int expected = Free;
    // A failed exchange leaves the state it found in expected: ForWorker is written here, Writing
    // or Written goes on to the wait.
    if (m_states[index].compare_exchange_strong(expected, Writing) || expected == ForWorker) {
        m_write(index);
        MarkWritten(index);
        return;
    }
    std::unique_lock lock(m_mutex);
    m_written.wait(lock, [&] { return m_states[index] == Written; });
}

void PrepareAhead::Stop()
{
    m_stopping = true;
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    m_started = false;
}
