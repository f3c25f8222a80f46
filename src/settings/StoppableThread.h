#pragma once
// StoppableThread: a worker thread object that its owner starts at below-normal priority and
// stops through a manual-reset stop event, waiting until the worker has ended.
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"

#include <atomic>

class StoppableThread : public CWinThread {
protected:
    StoppableThread() { m_bAutoDelete = FALSE; }

    // Returns the result of setting the priority.
    BOOL StartWorker()
    {
        if (!CreateThread())
            return FALSE;
        return SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
    }

    void EndWorker()
    {
        m_stopRequested.store(true, std::memory_order_relaxed);
        m_stop.SetEvent();
        if (m_hThread) {
            WaitForSingleObject(m_hThread, INFINITE);
            CloseHandle(m_hThread);
            m_hThread = nullptr;
        }
        m_stop.ResetEvent();
        m_stopRequested.store(false, std::memory_order_relaxed);
    }

    // Set with the stop event: a worker that checks at every step reads it without a kernel call.
    BOOL IsStopRequested() const { return m_stopRequested.load(std::memory_order_relaxed) ? TRUE : FALSE; }

    CEvent m_stop{FALSE, TRUE};
    std::atomic<bool> m_stopRequested{false};
};
