#include "platform/core/Threads.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <thread>

namespace {

constexpr DWORD kLongWait = 10000;

// A worker shaped as the program's are: its body runs until the owner signals the stop event.
class StoppableWorker : public CWinThread {
public:
    StoppableWorker() : m_stop(FALSE, TRUE) { m_bAutoDelete = FALSE; }

    BOOL InitInstance() override
    {
        m_niceSeen = getpriority(PRIO_PROCESS, static_cast<id_t>(GetCurrentThreadId()));
        m_ranOn = GetCurrentThreadId();
        m_current = AfxGetThread();
        m_started.SetEvent();
        while (WaitForSingleObject(m_stop, 5) == WAIT_TIMEOUT)
            ++m_rounds;
        return FALSE; // ends the thread without a message loop
    }
    int ExitInstance() override { return 42; }

    CEvent m_stop;
    CEvent m_started{FALSE, TRUE};
    std::atomic<int> m_rounds{0};
    int m_niceSeen = 0;
    DWORD m_ranOn = 0;
    CWinThread* m_current = nullptr;
};

TEST(WinThreadTest, BelowNormalWorkerStopsOnItsEventAndCanBeJoined)
{
    StoppableWorker worker;
    ASSERT_TRUE(worker.CreateThread(CREATE_SUSPENDED));
    ASSERT_NE(worker.m_hThread, nullptr);
    EXPECT_NE(worker.m_nThreadID, 0u);
    EXPECT_TRUE(worker.SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL));
    EXPECT_EQ(worker.GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);

    // Suspended: the body has not begun.
    EXPECT_EQ(WaitForSingleObject(worker.m_started, 20), WAIT_TIMEOUT);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(worker.m_hThread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    EXPECT_EQ(worker.ResumeThread(), 1u);
    ASSERT_EQ(WaitForSingleObject(worker.m_started, kLongWait), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(worker.m_hThread, 0), WAIT_TIMEOUT);

    worker.m_stop.SetEvent();
    ASSERT_EQ(WaitForSingleObject(worker.m_hThread, kLongWait), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeThread(worker.m_hThread, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(worker.m_ranOn, worker.m_nThreadID);
    EXPECT_EQ(worker.m_current, &worker);
    const int processNice = getpriority(PRIO_PROCESS, 0);
    if (processNice < 19) {
        EXPECT_GT(worker.m_niceSeen, processNice);
    }
    EXPECT_EQ(AfxGetThread(), nullptr);
}

UINT CountToTen(LPVOID param)
{
    auto* counter = static_cast<std::atomic<int>*>(param);
    for (int i = 0; i < 10; ++i)
        ++*counter;
    return 7;
}

TEST(WinThreadTest, ControllingFunctionAndAutoDelete)
{
    std::atomic<int> counter{0};
    CWinThread* thread = AfxBeginThread(CountToTen, &counter, THREAD_PRIORITY_LOWEST, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->GetThreadPriority(), THREAD_PRIORITY_LOWEST);
    HANDLE handle = thread->m_hThread;
    thread->ResumeThread();
    // The object deletes itself and closes its handle as the thread ends, after which the
    // handle no longer works; a wait that began earlier sees the end.
    const DWORD waited = WaitForSingleObject(handle, kLongWait);
    EXPECT_TRUE(waited == WAIT_OBJECT_0 || waited == WAIT_FAILED);
    for (int i = 0; i < 1000 && WaitForSingleObject(handle, 0) != WAIT_FAILED; ++i)
        Sleep(5);
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
    EXPECT_EQ(counter.load(), 10);
}

TEST(WinThreadTest, KeptThreadReportsItsExitCode)
{
    std::atomic<int> counter{0};
    CWinThread thread(CountToTen, &counter);
    thread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_EQ(WaitForSingleObject(thread, kLongWait), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_FALSE(thread.CreateThread());
}

// Per-thread data of a library, cleaned up as the thread goes, after its end was signalled.
struct SlowThreadCleanup {
    std::atomic<bool>* done = nullptr;
    ~SlowThreadCleanup()
    {
        Sleep(50); // long enough for a caller that does not join to go on without it
        if (done != nullptr)
            done->store(true);
    }
};

UINT LeaveSlowCleanup(LPVOID param)
{
    static thread_local SlowThreadCleanup cleanup;
    cleanup.done = static_cast<std::atomic<bool>*>(param);
    return 0;
}

TEST(WinThreadTest, JoiningEndedThreadsWaitsForTheirPerThreadCleanup)
{
    std::atomic<bool> cleanedUp{false};
    CWinThread thread(LeaveSlowCleanup, &cleanedUp);
    thread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_EQ(WaitForSingleObject(thread, kLongWait), WAIT_OBJECT_0);
    JoinEndedThreads();
    EXPECT_TRUE(cleanedUp.load());
}

TEST(WinThreadTest, AnAttachedObjectIsItsThreadsOwn)
{
    CWinThread application;
    std::thread([&] {
        application.AttachCurrentThread();
        EXPECT_EQ(AfxGetThread(), &application);
        EXPECT_EQ(application.m_nThreadID, GetCurrentThreadId());
    }).join();
    EXPECT_EQ(AfxGetThread(), nullptr);
    EXPECT_NE(application.m_nThreadID, GetCurrentThreadId());
}

TEST(WinThreadTest, RejectsUnknownPriorities)
{
    CWinThread thread;
    EXPECT_FALSE(thread.SetThreadPriority(7));
    EXPECT_EQ(thread.GetThreadPriority(), THREAD_PRIORITY_NORMAL);
}

// A thread that helps the worker for as long as it is told: it records its nice value as the
// worker's priority changes.
TEST(WinThreadTest, AHelperFollowsItsOwnersPriorityUntilItsScopeEnds)
{
    const int processNice = getpriority(PRIO_PROCESS, 0);
    if (processNice > 9)
        GTEST_SKIP() << "the process runs too low to lower a thread further";
    StoppableWorker worker;
    ASSERT_TRUE(worker.CreateThread());
    ASSERT_EQ(WaitForSingleObject(worker.m_started, kLongWait), WAIT_OBJECT_0);
    ASSERT_TRUE(worker.SetThreadPriority(THREAD_PRIORITY_LOWEST));
    const int lowered = getpriority(PRIO_PROCESS, static_cast<id_t>(worker.m_nThreadID));
    ASSERT_GT(lowered, processNice);

    CEvent changed(FALSE, TRUE), leave(FALSE, TRUE), left(FALSE, TRUE), finish(FALSE, TRUE);
    std::atomic<int> niceAtStart{0}, niceAfterChange{0};
    std::atomic<DWORD> helperId{0};
    std::thread helper([&] {
        {
            HelperThreadScope scope(worker.m_nThreadID);
            helperId = GetCurrentThreadId();
            niceAtStart = getpriority(PRIO_PROCESS, static_cast<id_t>(helperId.load()));
            changed.SetEvent();
            WaitForSingleObject(leave, kLongWait);
            niceAfterChange = getpriority(PRIO_PROCESS, static_cast<id_t>(helperId.load()));
        }
        left.SetEvent();
        WaitForSingleObject(finish, kLongWait);
    });
    ASSERT_EQ(WaitForSingleObject(changed, kLongWait), WAIT_OBJECT_0);
    EXPECT_EQ(niceAtStart.load(), lowered);
    // Back to normal, where the process may go: the helper with it.
    worker.SetThreadPriority(THREAD_PRIORITY_NORMAL);
    const int raised = getpriority(PRIO_PROCESS, static_cast<id_t>(worker.m_nThreadID));
    leave.SetEvent();
    ASSERT_EQ(WaitForSingleObject(left, kLongWait), WAIT_OBJECT_0);
    EXPECT_EQ(niceAfterChange.load(), raised);
    // Out of its scope the helper keeps its own.
    worker.SetThreadPriority(THREAD_PRIORITY_IDLE);
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(helperId.load())), raised);
    finish.SetEvent();
    helper.join();
    worker.m_stop.SetEvent();
    ASSERT_EQ(WaitForSingleObject(worker.m_hThread, kLongWait), WAIT_OBJECT_0);
}

} // namespace
