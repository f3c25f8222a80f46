#pragma once
// Threads: CWinThread, the MFC thread object that runs a controlling function or its own
// InitInstance/Run/ExitInstance, and the Win32 thread calls the program makes.
#include "platform/core/Sync.h"
#include "platform/core/WinTypes.h"

#define CREATE_SUSPENDED 0x00000004u
#define STILL_ACTIVE 259u

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

using AFX_THREADPROC = UINT (*)(LPVOID);

class CWinThread {
public:
    CWinThread();
    CWinThread(AFX_THREADPROC threadProc, LPVOID param);
    virtual ~CWinThread();
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread; with CREATE_SUSPENDED it waits for ResumeThread before running.
    // m_hThread and m_nThreadID are set when this returns TRUE.
    BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES attributes = nullptr);
    DWORD ResumeThread();
    // Priorities below normal lower the thread's nice value; raising it needs privileges the
    // program does not have, so that part may have no effect. The value set is what Get returns.
    BOOL SetThreadPriority(int priority);
    int GetThreadPriority();
    operator HANDLE() const { return m_hThread; }

    // Run on the new thread when there is no controlling function: InitInstance, then Run
    // when it returned TRUE, else ExitInstance; the result is the thread's exit code.
    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    // Called on the thread as it ends; deletes the object when m_bAutoDelete is set.
    virtual void Delete();

    // The message loop that Run enters. Threads with queues belong to the window layer, which
    // installs its loop here; without one, Run ends the thread through ExitInstance.
    using MessageLoop = int (*)(CWinThread& thread);
    static void SetMessageLoop(MessageLoop loop);
    // Makes this object the calling thread's own (AfxGetThread, m_nThreadID) without starting
    // a thread: for the application object, which runs on the thread that made it.
    void AttachCurrentThread();
    // How many threads CreateThread has started in this process so far.
    static long GetStartedCount();

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

private:
    DWORD ThreadMain(); // returns the exit code, after which the object may be gone
    int m_requestedPriority = THREAD_PRIORITY_NORMAL;
};

// The CWinThread running on the calling thread, or nullptr for threads it did not start.
CWinThread* AfxGetThread();
CWinThread* AfxBeginThread(AFX_THREADPROC threadProc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD createFlags = 0, LPSECURITY_ATTRIBUTES attributes = nullptr);

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
// For threads the layer did not start (a pool's own): lowers the calling thread.
void SetCurrentThreadPriority(int priority);
DWORD ResumeThread(HANDLE thread);
// The kernel's id of the calling thread.
DWORD GetCurrentThreadId();
// Held by a thread that helps another for a while (a band of a filter run side by side): the
// helper takes the owner's priority (owner is the owner's GetCurrentThreadId) at once and every
// priority set on the owner until the scope ends, so that a run raised to see a stop sooner
// raises its helpers with it.
class HelperThreadScope {
public:
    explicit HelperThreadScope(DWORD owner);
    ~HelperThreadScope();
    HelperThreadScope(const HelperThreadScope&) = delete;
    HelperThreadScope& operator=(const HelperThreadScope&) = delete;

private:
    DWORD m_owner;
    DWORD m_helper;
};
// Waits until the threads that have ended have also finished cleaning up after themselves.
// For the end of the program, before a library they used (the GUI toolkit) is taken down: the
// exit joins them too, but only after that library's own static objects may be gone.
void JoinEndedThreads();
