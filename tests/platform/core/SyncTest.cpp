/*
 * Checks the Win32 and MFC synchronisation calls by the codes they return: events, waits on
 * several objects, mutexes, lock objects, interlocked arithmetic and tick counts. Zero timeouts
 * poll an object's state without blocking, while kLongWait bounds waits that another thread must
 * satisfy. Polling is not neutral: a successful wait consumes an auto-reset signal or takes a
 * mutex, so the order of the checks within a test matters. Second threads appear where ownership
 * or blocking cannot be seen from one thread.
 */
#include "platform/core/Sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Generous bound for "this wait must succeed"; only a broken implementation comes near it.
constexpr DWORD kLongWait = 10000;

// Closes the handle at scope exit, which also covers a failed ASSERT, since that returns from the
// test early. It must be the handle's only closer.
struct HandleCloser {
    HANDLE handle;
    ~HandleCloser() { CloseHandle(handle); }
};

TEST(EventTest, ManualResetStaysSignalledUntilReset)
{
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HandleCloser closer{event};
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    ASSERT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    ASSERT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(EventTest, AutoResetLetsOneWaiterThroughPerSignal)
{
    CEvent event(FALSE, FALSE);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&] {
            if (WaitForSingleObject(event, kLongWait) == WAIT_OBJECT_0)
                ++released;
        });
    event.SetEvent();
    // The first waiter through is the only one: the event reset itself as it let it pass.
    while (released.load() == 0)
        Sleep(1);
    // A waiter counts itself only after its wait has consumed the signal, so once released is 1
    // this poll must time out, whether the other waiter is already blocked or has yet to start.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_EQ(released.load(), 1);
    event.SetEvent();
    // Joining first makes the count final; the second signal is there for the remaining waiter,
    // whose thread would otherwise sit out kLongWait.
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(released.load(), 2);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(EventTest, InitialStateAndTimeoutOnUnsignalled)
{
    CEvent signalled(TRUE, TRUE);
    CEvent clear(FALSE, TRUE);
    EXPECT_EQ(WaitForSingleObject(signalled, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(clear, 20), WAIT_TIMEOUT);
}

TEST(WaitTest, AnyReturnsTheIndexOfTheSignalledObject)
{
    CEvent first(FALSE, TRUE), second(FALSE, TRUE), third(FALSE, TRUE);
    const HANDLE handles[] = {first, second, third};
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 0), WAIT_TIMEOUT);
    std::thread setter([&] { third.SetEvent(); });
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, kLongWait), WAIT_OBJECT_0 + 2);
    setter.join();
    second.SetEvent();
    // The third event is manual-reset and still signalled from before, so two objects are ready
    // here. The lowest index wins, giving 1 rather than 2.
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 0), WAIT_OBJECT_0 + 1);
}

TEST(WaitTest, AllWaitsForEveryObjectAndTakesAutoSignalsTogether)
{
    CEvent manual(FALSE, TRUE), automatic(FALSE, FALSE);
    const HANDLE handles[] = {manual, automatic};
    automatic.SetEvent();
    // One of two is not enough, and the auto event keeps its signal for a later wait.
    EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
    // The single wait above consumed the signal, so it has to be set again before the wait for
    // both can succeed.
    automatic.SetEvent();
    std::thread setter([&] { manual.SetEvent(); });
    EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, kLongWait), WAIT_OBJECT_0);
    setter.join();
    // The successful wait for both reset the automatic event but left the manual one signalled.
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
}

TEST(WaitTest, BadArgumentsFail)
{
    CEvent event;
    HANDLE closed = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(closed));
    const HANDLE twice[] = {event, event};
    // Each row pairs bad arguments with the expected error. In the last row the count far exceeds
    // the two handles in the array, so the count must be rejected before the handles are read.
    struct Case {
        const char* what;
        DWORD count;
        const HANDLE* handles;
        BOOL all;
        DWORD error;
    } cases[] = {
        {"no handles", 0, twice, FALSE, ERROR_INVALID_PARAMETER},
        {"closed handle", 1, &closed, FALSE, ERROR_INVALID_HANDLE},
        {"same handle twice in wait-all", 2, twice, TRUE, ERROR_INVALID_PARAMETER},
        {"too many", MAXIMUM_WAIT_OBJECTS + 1, twice, FALSE, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        // Clears the previous row's error, so a call that sets none cannot pass on a stale value.
        SetLastError(0);
        EXPECT_EQ(WaitForMultipleObjects(c.count, c.handles, c.all, 0), WAIT_FAILED) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    EXPECT_FALSE(CloseHandle(closed));
    EXPECT_FALSE(SetEvent(nullptr));
}

TEST(WaitTest, ClosingDuringAWaitKeepsTheObjectAlive)
{
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> result{WAIT_FAILED};
    std::thread waiter([&] { result = WaitForSingleObject(event, 200); });
    Sleep(20);
    EXPECT_TRUE(CloseHandle(event));
    waiter.join();
    // Both outcomes are accepted: a wait already under way runs to its 200 ms timeout, while one
    // that starts after the close fails on the handle.
    EXPECT_TRUE(result == WAIT_TIMEOUT || result == WAIT_FAILED);
}

TEST(MutexTest, RecursiveOwnershipAndRelease)
{
    HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
    HandleCloser closer{mutex};
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    // Ownership belongs to a thread, so the owner's own wait would simply succeed again; a fresh
    // thread shows whether the mutex is free. It releases what it gets, as ending while owning
    // would abandon the mutex.
    auto tryFromOtherThread = [&] {
        DWORD result = WAIT_FAILED;
        std::thread([&] {
            result = WaitForSingleObject(mutex, 0);
            if (result == WAIT_OBJECT_0)
                ReleaseMutex(mutex);
        }).join();
        return result;
    };
    EXPECT_EQ(tryFromOtherThread(), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));
    // Two waits succeeded, so one release leaves a count of 1 and the mutex still owned.
    EXPECT_EQ(tryFromOtherThread(), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(tryFromOtherThread(), WAIT_OBJECT_0);
    SetLastError(0);
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
}

TEST(MutexTest, AThreadEndingWithTheMutexAbandonsIt)
{
    CMutex mutex;
    std::thread([&] { ASSERT_TRUE(mutex.Lock(0)); }).join();
    // An abandoned result still grants ownership, which is why Unlock must succeed. The
    // abandonment is reported once: the next thread gets a plain WAIT_OBJECT_0.
    EXPECT_EQ(WaitForSingleObject(mutex, kLongWait), WAIT_ABANDONED_0);
    EXPECT_TRUE(mutex.Unlock());
    std::thread([&] { EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0); mutex.Unlock(); }).join();
}

TEST(SingleLockTest, CriticalSectionIsRecursiveAndExclusive)
{
    CCriticalSection section;
    {
        CSingleLock outer(&section, TRUE);
        EXPECT_TRUE(outer.IsLocked());
        // Without the second argument the object is only tied to the section and takes nothing
        // until Lock.
        CSingleLock inner(&section);
        EXPECT_FALSE(inner.IsLocked());
        EXPECT_TRUE(inner.Lock());
        EXPECT_TRUE(inner.IsLocked());
        bool otherGotIt = true;
        std::thread([&] { otherGotIt = section.Lock(10); if (otherGotIt) section.Unlock(); }).join();
        EXPECT_FALSE(otherGotIt);
        EXPECT_TRUE(inner.Unlock());
        EXPECT_FALSE(inner.IsLocked());
    }
    // Both locks are gone once their scope ended, so another thread gets the section.
    bool otherGotIt = false;
    std::thread([&] { otherGotIt = section.Lock(kLongWait); if (otherGotIt) section.Unlock(); }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST(SingleLockTest, LockWithTimeoutOnAnEventAndAMutex)
{
    CEvent event(FALSE, TRUE);
    CSingleLock onEvent(&event);
    EXPECT_FALSE(onEvent.Lock(10));
    event.SetEvent();
    EXPECT_TRUE(onEvent.Lock(0));
    EXPECT_TRUE(onEvent.Unlock());

    CMutex mutex;
    CSingleLock onMutex(&mutex, TRUE);
    EXPECT_TRUE(onMutex.IsLocked());
    DWORD other = WAIT_FAILED;
    std::thread([&] { other = WaitForSingleObject(mutex, 10); }).join();
    EXPECT_EQ(other, WAIT_TIMEOUT);
}

TEST(InterlockedTest, OperationsReturnWhatWin32Returns)
{
    volatile LONG value = 5;
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 9);
    // The value went 5, 9, 12. Comparing with 0 fails, so 12 is returned and kept; comparing with
    // 12 succeeds and stores 1, still returning the old 12.
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 0), 12);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 12), 12);
    EXPECT_EQ(value, 1);

    volatile LONG counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] { for (int i = 0; i < 10000; ++i) InterlockedIncrement(&counter); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 40000);
}

TEST(TickTest, CountsForwardAndAgreesWithTheWideCounter)
{
    const ULONGLONG wide = GetTickCount64();
    const DWORD narrow = GetTickCount();
    // Unsigned subtraction survives a wrap between the two reads: low bits 0xFFFFFFFE followed by
    // 5 give a difference of 7.
    EXPECT_LE(static_cast<DWORD>(narrow - static_cast<DWORD>(wide)), 1000u);
    Sleep(2);
    EXPECT_GE(GetTickCount64(), wide + 1);
}

} // namespace
