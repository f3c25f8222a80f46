/*
 * Feeds a list of ids one by one to the write-back service on a thread whose whole body is
 * InitInstance. The lists need no lock because Start and Stop change them only after joining the
 * thread; the index and path, read while it runs, are guarded by m_lock.
 */
#include "src/dialogs/MetaDataSyncDlgThread.h"

#include "src/archive/MetaDataSync.h"

MetaDataSyncDlgThread::MetaDataSyncDlgThread(MetaDataSync& service) : m_service(service)
{
    // The owner deletes this object; Stop and IsRunning still need the handle after the thread has
    // ended.
    m_bAutoDelete = FALSE;
}

MetaDataSyncDlgThread::~MetaDataSyncDlgThread()
{
    Stop();
}

BOOL MetaDataSyncDlgThread::Start(const CArray<GUID>& ids, const CStringArray& paths, BOOL force)
{
    Stop();
    m_ids.Copy(ids);
    m_paths.Copy(paths);
    m_force = force;
    m_current = 0;
    m_currentPath.Empty();
    if (!CreateThread())
        return FALSE;
    SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
    return TRUE;
}

void MetaDataSyncDlgThread::Stop()
{
    m_stopEvent.SetEvent();
    if (m_hThread != nullptr) {
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
        m_nThreadID = 0;
    }
    // The event is manual-reset: left set, it would end the next run before its first item.
    m_stopEvent.ResetEvent();
    m_ids.RemoveAll();
    m_paths.RemoveAll();
}

void MetaDataSyncDlgThread::GetCurrent(CString& path, int& index)
{
    CSingleLock hold(&m_lock, TRUE);
    path = m_currentPath;
    index = m_current;
}

BOOL MetaDataSyncDlgThread::IsRunning() const
{
    return m_hThread != nullptr && WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

BOOL MetaDataSyncDlgThread::InitInstance()
{
    for (INT_PTR i = 0; i < m_ids.GetSize(); ++i) {
        if (WaitForSingleObject(m_stopEvent, 0) == WAIT_OBJECT_0)
            break;
        {
            CSingleLock hold(&m_lock, TRUE);
            m_current = static_cast<int>(i);
            m_currentPath = i < m_paths.GetSize() ? m_paths[i] : CString();
        }
        m_service.WriteNow(m_ids[i], m_force);
        Sleep(0);
    }
    // FALSE skips the message loop, so the thread ends here.
    return FALSE;
}
