// The notification window's keyed timer table, its end, and messages from worker threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "src/base/NotifyWnd.h"

namespace {

// Records every key it is notified of, and the thread of each posted message.
class RecordingNotifyWnd : public NotifyWnd {
public:
    // Points at a vector owned by the test, so the keys can still be read once the window is gone.
    // Null means that nothing is recorded.
    std::vector<UINT>* m_keys = nullptr;
    DWORD m_loadedOn = 0;
    int m_loaded = 0;

    void OnNotify(UINT key) override
    {
        NotifyWnd::OnNotify(key);
        if (m_keys != nullptr)
            m_keys->push_back(key);
    }

protected:
    LRESULT OnImageLoaded(WPARAM, LPARAM)
    {
        // Handlers run on the thread that dispatches, so this records where the message was
        // handled and not where it was posted.
        m_loadedOn = GetQueueThreadId();
        ++m_loaded;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Naming NotifyWnd as the base map passes messages not listed here on to it, among them the timer
// messages that lead to OnNotify.
BEGIN_MESSAGE_MAP(RecordingNotifyWnd, NotifyWnd)
ON_MESSAGE(WM_ASYNCIMAGELOADED, OnImageLoaded)
END_MESSAGE_MAP()

class NotifyWndTest : public ::testing::Test {
protected:
    // Timers follow m_now from here on, so a test moves time by hand and never sleeps. The queue
    // belongs to the thread and outlives a single test, hence the draining of leftovers.
    void SetUp() override
    {
        SetMessageClock([this] { return m_now; });
        MSG drain;
        while (PeekMessage(&drain, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // The clock function captures this, so it must go before the fixture does.
    void TearDown() override { SetMessageClock({}); }

    // Dispatches everything due now; returns how many messages ran.
    int RunDue()
    {
        int count = 0;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
            ++count;
        }
        return count;
    }

    ULONGLONG m_now = 5000000;
};

TEST_F(NotifyWndTest, IsAHiddenPopupWithoutParent)
{
    NotifyWnd wnd;
    ASSERT_TRUE(IsWindow(wnd.m_hWnd));
    EXPECT_EQ(wnd.GetStyle() & (WS_POPUP | WS_VISIBLE | WS_CHILD), static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(GetParent(wnd.m_hWnd), nullptr);
    EXPECT_TRUE(wnd.IsKindOf(RUNTIME_CLASS(CWnd)));
}

TEST_F(NotifyWndTest, KeyStartedTwiceGivesTwoEntriesAndOneTimer)
{
    std::vector<UINT> keys;
    RecordingNotifyWnd wnd;
    wnd.m_keys = &keys;
    wnd.StartTimer(100, 5);
    wnd.StartTimer(100, 5);
    EXPECT_EQ(wnd.GetTimerCount(), 2);
    // Both entries share window and key, and setting a timer again under the same id replaces the
    // first. One interval therefore brings one call, although the table counts two.
    m_now += 100;
    RunDue();
    EXPECT_EQ(keys, std::vector<UINT>{5}) << "one Windows timer for the key";

    wnd.StopTimer(5);
    EXPECT_EQ(wnd.GetTimerCount(), 1);
    // HasTimer answers from the table. It stays true for the second entry although no timer is
    // running for that key any more.
    EXPECT_TRUE(wnd.HasTimer(5));
    m_now += 500;
    keys.clear();
    RunDue();
    EXPECT_TRUE(keys.empty()) << "the one stop killed the timer";
}

TEST_F(NotifyWndTest, TableLookupsAndStops)
{
    NotifyWnd wnd;
    wnd.StopTimer(9); // empty table: nothing
    wnd.StartTimer(200, 7);
    wnd.StartTimer(300, 8);
    wnd.StartTimer(400, 7);
    wnd.StopTimer(42); // unknown key: nothing
    struct Entry {
        int index;
        UINT key;
        int interval;
    };
    // Indexes 0 to 2 are the entries in the order they were started; -1 and 3 fall outside the
    // table and give 0 for both values.
    for (const Entry& e : {Entry{0, 7, 200}, Entry{1, 8, 300}, Entry{2, 7, 400}, Entry{-1, 0, 0}, Entry{3, 0, 0}}) {
        EXPECT_EQ(wnd.GetTimerKey(e.index), e.key) << e.index;
        EXPECT_EQ(wnd.GetTimerInterval(e.index), e.interval) << e.index;
    }
    wnd.StopTimer(7); // the first entry with the key; later entries move up
    EXPECT_EQ(wnd.GetTimerKey(0), 8u);
    EXPECT_EQ(wnd.GetTimerKey(1), 7u);
    EXPECT_EQ(wnd.GetTimerInterval(1), 400);
    EXPECT_FALSE(wnd.HasTimer(42));
}

TEST_F(NotifyWndTest, StopAfterTheHandleIsGoneOnlyRemovesTheEntry)
{
    NotifyWnd wnd;
    wnd.StartTimer(100, 3);
    // Detach leaves the object without a handle, so StopTimer has no timer to kill but must still
    // clear its entry.
    HWND hwnd = wnd.Detach();
    DestroyWindow(hwnd);
    wnd.StopTimer(3);
    EXPECT_EQ(wnd.GetTimerCount(), 0);
}

TEST_F(NotifyWndTest, DestroyedWithRunningTimersDeliversNothingAfterwards)
{
    std::vector<UINT> keys;
    HWND hwnd;
    {
        RecordingNotifyWnd wnd;
        wnd.m_keys = &keys;
        wnd.StartTimer(100, 1);
        wnd.StartTimer(150, 2);
        wnd.StartTimer(200, 3);
        hwnd = wnd.m_hWnd;
        // Posted but not dispatched, so the message is still queued when the window is destroyed
        // at the end of the block. Neither it nor the three timers may reach the dead object.
        PostMessage(hwnd, WM_ASYNCIMAGELOADED, 0, 0);
    }
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(PostMessage(hwnd, WM_ASYNCIMAGELOADED, 0, 0));
    m_now += 1000;
    EXPECT_EQ(RunDue(), 0);
    EXPECT_TRUE(keys.empty());
}

TEST_F(NotifyWndTest, MessageFromAWorkerThreadIsHandledOnTheOwnersThread)
{
    RecordingNotifyWnd wnd;
    HWND hwnd = wnd.m_hWnd;
    // The worker uses the bare handle and not the object. The message goes to the queue of the
    // thread that created the window, and joining first makes sure GetMessage finds it there and
    // does not wait.
    std::thread worker([hwnd] { PostMessage(hwnd, WM_ASYNCIMAGELOADED, 0, 0); });
    worker.join();
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    DispatchMessage(&msg);
    EXPECT_EQ(wnd.m_loaded, 1);
    EXPECT_EQ(wnd.m_loadedOn, GetQueueThreadId());
}

} // namespace
