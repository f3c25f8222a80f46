#pragma once
// Starting the imaging code's background threads: below normal priority, joined by their owner.
#include "platform/core/Threads.h"

#include <memory>

// A running thread that the caller waits for and deletes; null when it could not start.
inline std::unique_ptr<CWinThread> StartBelowNormalThread(AFX_THREADPROC function, LPVOID parameter)
{
    auto thread = std::make_unique<CWinThread>(function, parameter);
    thread->m_bAutoDelete = FALSE;
    if (!thread->CreateThread(CREATE_SUSPENDED))
        return nullptr;
    thread->SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
    thread->ResumeThread();
    return thread;
}
