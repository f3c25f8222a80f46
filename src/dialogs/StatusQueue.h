#pragma once
// StatusQueue: the progress reports that worker threads post to a dialog, queued under a lock and
// shown by the dialog's timer in its progress bar (only the range and the position: the loaders
// send no texts). A queue that is closed drops what comes, so no worker starts the timer of a
// window that has gone.
#include "platform/core/Sync.h"
#include "platform/ui/Wnd.h"
#include "src/base/StatusInfo.h"

#include <vector>

class StatusQueue {
public:
    StatusQueue(UINT_PTR timerId, UINT intervalMs) : m_timerId(timerId), m_intervalMs(intervalMs) {}

    // The window whose timer shows the queue; reports are taken from now on.
    void Open(CWnd* window);
    // Any thread: queues a copy and starts the timer when none runs.
    void Post(const StatusInfo& status);
    // The timer's work, on the window's thread: every queued record in order to the bar, then
    // the queue is emptied and the timer stopped.
    void ShowIn(CWnd* bar);
    // Stops taking reports, forgets the queued ones and stops the timer.
    void Close();
    int GetCount();
    UINT_PTR GetTimerId() const { return m_timerId; }

private:
    CCriticalSection m_lock;
    std::vector<StatusInfo> m_queue;
    CWnd* m_window = nullptr;
    UINT_PTR m_timerId;
    UINT m_intervalMs;
    UINT_PTR m_timer = 0;
};
