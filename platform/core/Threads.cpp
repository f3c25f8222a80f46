#include "platform/core/Threads.h"

#include "platform/core/KernelObject.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The waitable half of a thread: signalled when the thread has ended.
class ThreadObject : public Kernel::Object {
public:
    bool IsWaitable() const override { return true; }
    bool IsSignalled(std::thread::id) const override { return ended; }

    // All guarded by the state lock.
    pid_t tid = 0;
    DWORD suspendCount = 0;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    int priority = THREAD_PRIORITY_NORMAL;
};

// Threads that may still be finishing. A thread signals its end before the C library and the
// libraries it used (Qt's per-thread data) have cleaned up after it; leaving the process while
// that cleanup runs crashes it. Ended threads are therefore joined, at the latest on exit.
class FinishingThreads {
public:
    static FinishingThreads& Instance()
    {
        static auto* threads = new FinishingThreads; // outlives every static destructor
        return *threads;
    }

    // ended is set by the thread once its work is done.
    void Add(std::thread thread, std::shared_ptr<std::atomic<bool>> ended)
    {
        std::call_once(m_atExit, [] { std::atexit([] { Instance().JoinEnded(true); }); });
        std::lock_guard lock(m_lock);
        JoinEndedLocked(false);
        m_threads.emplace_back(std::move(thread), std::move(ended));
    }

    // Joins the threads that have ended; with atExit the others are let go.
    void JoinEnded(bool atExit)
    {
        std::lock_guard lock(m_lock);
        JoinEndedLocked(atExit);
    }

private:
    void JoinEndedLocked(bool atExit)
    {
        // A child of fork has none of its parent's threads, and their handles may name the
        // child's own new ones: they are let go without a join and without a detach.
        if (getpid() != m_process) {
            for (auto& entry : m_threads)
                new std::thread(std::move(entry.first));
            m_threads.clear();
            m_process = getpid();
        }
        std::erase_if(m_threads, [atExit](auto& entry) {
            const bool ended = entry.second->load();
            if (ended)
                entry.first.join();
            else if (atExit)
                entry.first.detach();
            return ended || atExit;
        });
    }

    std::mutex m_lock;
    pid_t m_process = getpid();
    std::once_flag m_atExit;
    std::vector<std::pair<std::thread, std::shared_ptr<std::atomic<bool>>>> m_threads;
};

thread_local CWinThread* t_currentThread = nullptr;
std::atomic<CWinThread::MessageLoop> g_messageLoop{nullptr};

pid_t CurrentTid()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// The nice value for a priority, relative to the process's own.
int NiceFor(int priority)
{
    switch (priority) {
    case THREAD_PRIORITY_IDLE: return 19;
    case THREAD_PRIORITY_LOWEST: return 10;
    case THREAD_PRIORITY_BELOW_NORMAL: return 5;
    case THREAD_PRIORITY_ABOVE_NORMAL: return -5;
    case THREAD_PRIORITY_HIGHEST: return -10;
    case THREAD_PRIORITY_TIME_CRITICAL: return -20;
    default: return 0;
    }
}

bool IsPriority(int priority)
{
    switch (priority) {
    case THREAD_PRIORITY_IDLE:
    case THREAD_PRIORITY_LOWEST:
    case THREAD_PRIORITY_BELOW_NORMAL:
    case THREAD_PRIORITY_NORMAL:
    case THREAD_PRIORITY_ABOVE_NORMAL:
    case THREAD_PRIORITY_HIGHEST:
    case THREAD_PRIORITY_TIME_CRITICAL: return true;
    default: return false;
    }
}

// The helpers of each owner thread that follow its nice value, guarded by HelpersLock.
std::mutex& HelpersLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::vector<std::pair<pid_t, pid_t>>& Helpers()
{
    static auto* helpers = new std::vector<std::pair<pid_t, pid_t>>;
    return *helpers;
}

void ApplyNice(pid_t tid, int priority)
{
    static const int processNice = getpriority(PRIO_PROCESS, 0);
    const int nice = std::clamp(processNice + NiceFor(priority), -20, 19);
    // Failures (raising priority without the right to) are ignored: the thread still runs.
    std::lock_guard lock(HelpersLock());
    setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
    for (const auto& [owner, helper] : Helpers())
        if (owner == tid)
            setpriority(PRIO_PROCESS, static_cast<id_t>(helper), nice);
}

} // namespace

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC threadProc, LPVOID param)
    : m_pfnThreadProc(threadProc), m_pThreadParams(param)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
}

void CWinThread::SetMessageLoop(MessageLoop loop)
{
    g_messageLoop = loop;
}

void CWinThread::AttachCurrentThread()
{
    t_currentThread = this;
    m_nThreadID = GetCurrentThreadId();
}

namespace {
std::atomic<long> g_startedThreads{0};
} // namespace

long CWinThread::GetStartedCount()
{
    return g_startedThreads.load();
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT, LPSECURITY_ATTRIBUTES)
{
    if (m_hThread)
        return LastError::Fail(ERROR_INVALID_PARAMETER);
    ++g_startedThreads;
    auto* object = new ThreadObject;
    // One extra suspension holds the thread until this call has finished with the object,
    // which an auto-deleting thread might otherwise free first.
    object->suspendCount = (createFlags & CREATE_SUSPENDED) ? 2 : 1;
    object->priority = m_requestedPriority;
    m_hThread = Kernel::ToHandle(object);
    object->AddRef(); // the running thread's own reference
    try {
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::thread worker([this, object, finished] {
            Kernel::Ref<ThreadObject> self(object);
            {
                std::unique_lock lock(Kernel::StateLock());
                object->tid = CurrentTid();
                Kernel::NotifyStateChanged();
                while (object->suspendCount > 0)
                    Kernel::WaitStateChange(lock, std::chrono::steady_clock::time_point::max());
                if (object->priority != THREAD_PRIORITY_NORMAL)
                    ApplyNice(object->tid, object->priority);
            }
            const DWORD exitCode = ThreadMain(); // may delete this
            // Mutexes still held are abandoned before anyone learns that the thread has ended.
            Kernel::AbandonOwnedMutexes();
            std::lock_guard lock(Kernel::StateLock());
            object->exitCode = exitCode;
            object->ended = true;
            // Marked before the end is signalled, so whoever saw the thread end may join it.
            finished->store(true);
            Kernel::NotifyStateChanged();
        });
        FinishingThreads::Instance().Add(std::move(worker), finished);
    } catch (const std::system_error&) {
        object->Release();
        CloseHandle(std::exchange(m_hThread, nullptr));
        return LastError::Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    // The id is the kernel's, known once the thread has started.
    std::unique_lock lock(Kernel::StateLock());
    while (object->tid == 0)
        Kernel::WaitStateChange(lock, std::chrono::steady_clock::time_point::max());
    m_nThreadID = static_cast<DWORD>(object->tid);
    if (--object->suspendCount == 0)
        Kernel::NotifyStateChanged();
    return TRUE;
}

DWORD CWinThread::ThreadMain()
{
    t_currentThread = this;
    DWORD exitCode;
    if (m_pfnThreadProc)
        exitCode = m_pfnThreadProc(m_pThreadParams);
    else if (!InitInstance())
        exitCode = static_cast<DWORD>(ExitInstance());
    else
        exitCode = static_cast<DWORD>(Run());
    t_currentThread = nullptr;
    Delete();
    return exitCode;
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

BOOL CWinThread::SetThreadPriority(int priority)
{
    if (!m_hThread) {
        // Before the thread exists the priority is kept for its start.
        if (!IsPriority(priority))
            return LastError::Fail(ERROR_INVALID_PARAMETER);
        m_requestedPriority = priority;
        return TRUE;
    }
    return ::SetThreadPriority(m_hThread, priority);
}

int CWinThread::GetThreadPriority()
{
    return m_hThread ? ::GetThreadPriority(m_hThread) : m_requestedPriority;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::Run()
{
    if (MessageLoop loop = g_messageLoop.load())
        return loop(*this);
    return ExitInstance();
}

int CWinThread::ExitInstance()
{
    return 0;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

CWinThread* AfxGetThread()
{
    return t_currentThread;
}

CWinThread* AfxBeginThread(AFX_THREADPROC threadProc, LPVOID param, int priority, UINT stackSize,
                           DWORD createFlags, LPSECURITY_ATTRIBUTES attributes)
{
    auto* thread = new CWinThread(threadProc, param);
    if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, attributes)) {
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(priority);
    if (!(createFlags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode)
{
    auto object = Kernel::LookupAs<ThreadObject>(thread);
    if (!object || !exitCode)
        return LastError::Fail(ERROR_INVALID_HANDLE);
    std::lock_guard lock(Kernel::StateLock());
    *exitCode = object->ended ? object->exitCode : STILL_ACTIVE;
    return TRUE;
}

void SetCurrentThreadPriority(int priority)
{
    if (IsPriority(priority))
        ApplyNice(static_cast<pid_t>(syscall(SYS_gettid)), priority);
}

BOOL SetThreadPriority(HANDLE thread, int priority)
{
    auto object = Kernel::LookupAs<ThreadObject>(thread);
    if (!object)
        return LastError::Fail(ERROR_INVALID_HANDLE);
    if (!IsPriority(priority))
        return LastError::Fail(ERROR_INVALID_PARAMETER);
    std::lock_guard lock(Kernel::StateLock());
    object->priority = priority;
    // A suspended thread applies it itself as it starts.
    if (!object->ended && object->suspendCount == 0)
        ApplyNice(object->tid, priority);
    return TRUE;
}

int GetThreadPriority(HANDLE thread)
{
    auto object = Kernel::LookupAs<ThreadObject>(thread);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    std::lock_guard lock(Kernel::StateLock());
    return object->priority;
}

DWORD ResumeThread(HANDLE thread)
{
    auto object = Kernel::LookupAs<ThreadObject>(thread);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFFu;
    }
    std::lock_guard lock(Kernel::StateLock());
    const DWORD previous = object->suspendCount;
    if (previous > 0 && --object->suspendCount == 0)
        Kernel::NotifyStateChanged();
    return previous;
}

HelperThreadScope::HelperThreadScope(DWORD owner) : m_owner(owner), m_helper(GetCurrentThreadId())
{
    std::lock_guard lock(HelpersLock());
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(owner));
    if (errno == 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(m_helper), nice);
    Helpers().emplace_back(static_cast<pid_t>(owner), static_cast<pid_t>(m_helper));
}

HelperThreadScope::~HelperThreadScope()
{
    std::lock_guard lock(HelpersLock());
    auto& helpers = Helpers();
    const auto at = std::find(helpers.begin(), helpers.end(),
                              std::make_pair(static_cast<pid_t>(m_owner), static_cast<pid_t>(m_helper)));
    if (at != helpers.end())
        helpers.erase(at);
}

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(CurrentTid());
}

void JoinEndedThreads()
{
    FinishingThreads::Instance().JoinEnded(false);
}
