#pragma once
// RetryPacer: the pace of an attempt a worker repeats until it succeeds (opening a file another
// program holds): it sleeps on the worker's stop event until the next attempt is due, so the
// retries take no processor time while a stop still ends them at once.
#include "platform/core/Sync.h"

class RetryPacer {
public:
    // The first attempt is due at once.
    explicit RetryPacer(DWORD intervalMs) : m_interval(intervalMs), m_last(GetTickCount() - intervalMs) {}

    // Waits until the next attempt is due; FALSE when the stop event was set first.
    BOOL WaitForTurn(HANDLE stop)
    {
        for (;;) {
            const DWORD elapsed = GetTickCount() - m_last;
            const DWORD rest = elapsed < m_interval ? m_interval - elapsed : 0;
            if (WaitForSingleObject(stop, rest) == WAIT_OBJECT_0)
                return FALSE;
            if (rest == 0)
                return TRUE;
        }
    }
    // An attempt failed now: the next one is an interval away.
    void Failed() { m_last = GetTickCount(); }

private:
    DWORD m_interval;
    DWORD m_last;
};
