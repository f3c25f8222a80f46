/*
 * Runs a worker on a reusable thread object: ending it signals the event, joins the thread and
 * closes the handle, ready for another launch.
 */
#include "src/fixphoto/retouch/StoppableThread.h"

StoppableThread::StoppableThread() : m_stop(std::make_unique<CEvent>(FALSE, TRUE))
{
    // The object must survive its thread, since EndThread still uses the handle.
    m_bAutoDelete = FALSE;
}

BOOL StoppableThread::Launch(int priority)
{
    if (!CreateThread())
        return FALSE;
    SetThreadPriority(priority);
    return TRUE;
}

void StoppableThread::EndThread()
{
    m_stop->SetEvent();
    if (m_hThread) {
        ::WaitForSingleObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    // The event is manual-reset, so without this the next thread would start already cancelled.
    m_stop->ResetEvent();
}
