#pragma once
// Starting the imaging code's background threads, joined by their owner: below normal priority
// unless the user is waiting for what the thread makes.
#include "platform/core/Threads.h"

#include <memory>

// A running thread at the priority that the caller waits for and deletes; null when it could not
// start.
inline std::unique_ptr<CWinThread> StartWorkerThread(AFX_THREADPROC function, LPVOID parameter, int priority)
{
    auto thread = std::make_unique<CWinThread>(function, parameter);
    thread->m_bAutoDelete = FALSE;
    if (!thread->CreateThread(CREATE_SUSPENDED))
        return nullptr;
    thread->SetThreadPriority(priority);
    thread->ResumeThread();
    return thread;
}

inline std::unique_ptr<CWinThread> StartBelowNormalThread(AFX_THREADPROC function, LPVOID parameter)
{
    return StartWorkerThread(function, parameter, THREAD_PRIORITY_BELOW_NORMAL);
}
