#pragma once
// MetaDataSyncDlgThread: the worker of "Writing Metadata". It writes the listed items' queued
// records through the write-back service one after another and says which one it is at.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Guid.h"
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"

class MetaDataSync;

class MetaDataSyncDlgThread : public CWinThread {
public:
    explicit MetaDataSyncDlgThread(MetaDataSync& service);
    // Stops the thread first.
    ~MetaDataSyncDlgThread() override;
    MetaDataSyncDlgThread(const MetaDataSyncDlgThread&) = delete;
    MetaDataSyncDlgThread& operator=(const MetaDataSyncDlgThread&) = delete;

    // Stops a previous run, takes copies of the lists and starts below normal priority.
    BOOL Start(const CArray<GUID>& ids, const CStringArray& paths, BOOL force);
    // Lets the item in hand finish, waits for the thread and forgets the lists.
    void Stop();
    // The item being written and its index.
    void GetCurrent(CString& path, int& index);
    BOOL IsRunning() const;

protected:
    BOOL InitInstance() override;

private:
    MetaDataSync& m_service;
    CArray<GUID> m_ids;
    CStringArray m_paths;
    BOOL m_force = FALSE;
    CCriticalSection m_lock;
    int m_current = 0;
    CString m_currentPath;
    CEvent m_stopEvent{FALSE, TRUE};
};
