#pragma once
// StoppableThread: a worker thread object of the retouch engine that outlives its thread, is
// started again for each job and is asked to end through a manual-reset event, which the
// thread's work also reads as its cancel.
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"

#include <memory>

class StoppableThread : public CWinThread {
public:
    HANDLE GetStopEvent() const { return m_stop->m_hObject; }
    BOOL IsRunning() const { return m_hThread != nullptr; }
    // Whether a started thread has ended.
    BOOL HasEnded() const { return m_hThread && ::WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0; }

protected:
    StoppableThread();
    // Starts the thread at the priority.
    BOOL Launch(int priority);
    // Signals the stop event, waits for the thread to end and forgets it; the event is reset.
    void EndThread();
    bool IsStopping() const { return ::WaitForSingleObject(m_stop->m_hObject, 0) == WAIT_OBJECT_0; }

private:
    std::unique_ptr<CEvent> m_stop;
};
