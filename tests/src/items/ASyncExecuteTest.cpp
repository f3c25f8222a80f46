/*
 * Drives the request queue with a fake clock, so no test waits for real time. Tick moves the clock
 * on by one notify interval and dispatches the pending messages; that is when a request starts its
 * action, polls it or completes it. FakeAction counts the calls it gets, and the tests compare
 * those counts after each tick.
 */
#include "platform/ui/MessageQueue.h"
#include "outside/kernel/RefCount.h"
#include "src/document/Cmd.h"
#include "src/items/ASyncExecute.h"

#include <gtest/gtest.h>

namespace {

// An action that runs for a given number of polls.
class FakeAction : public Cmd {
public:
    FakeAction() : Cmd(0, FALSE) {}
    int m_runsFor = 2;
    int m_done = 0, m_polls = 0, m_released = 0, m_undone = 0;
    void Do() override { ++m_done; }
    // Each call uses up a poll, whoever makes it: with m_runsFor at 2 the first answers TRUE (1 <
    // 2) and the second FALSE. CountActions asks a started action too, so calling it brings the
    // end nearer.
    BOOL IsRunning() override { return ++m_polls < m_runsFor; }
    void ReleaseWorker() override { ++m_released; }
    void Undo() override { ++m_undone; }
};

class ASyncExecuteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageClock([this] { return m_now; });
        Tick();
    }
    // The clock captured this fixture, so it must be taken out before the fixture is destroyed.
    void TearDown() override { SetMessageClock({}); }
    void Tick()
    {
        m_now += ASyncExecuteNotify::kInterval;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    ULONGLONG m_now = 7000000;
};

TEST_F(ASyncExecuteTest, CancelAndCountByActionId)
{
    ASyncExecute queue;
    Kernel::CPtr<FakeAction> a(new FakeAction), b(new FakeAction), c(new FakeAction);
    // The pointer isn't kept: a request enters the queue as it is constructed.
    new ExecuteRequest(&queue, a.GetPtr(), 1);
    new ExecuteRequest(&queue, b.GetPtr(), 40);
    new ExecuteRequest(&queue, c.GetPtr(), 40);
    CArray<int> forty;
    forty.Add(40);
    EXPECT_EQ(queue.GetCount(), 3);
    EXPECT_EQ(queue.CountActions(forty), 2);
    queue.CancelActions(forty);
    EXPECT_EQ(queue.GetCount(), 1);
    EXPECT_EQ(queue.CountActions(forty), 0);
    // Only the test's own reference is left, so cancelling gave back the one held by the request.
    EXPECT_EQ(b->GetRefCount(), 1);
    Tick();
    EXPECT_EQ(a->m_done, 1);
    EXPECT_EQ(b->m_done, 0);
}

TEST_F(ASyncExecuteTest, AnActionThatHasEndedNoLongerCountsBeforeItsRequestIsTakenAway)
{
    ASyncExecute queue;
    Kernel::CPtr<FakeAction> action(new FakeAction);
    new ExecuteRequest(&queue, action.GetPtr(), 26);
    CArray<int> wallpaper;
    wallpaper.Add(26);
    EXPECT_EQ(queue.CountActions(wallpaper), 1); // waiting to start
    Tick();
    EXPECT_EQ(queue.CountActions(wallpaper), 1); // running (poll 1)
    EXPECT_EQ(queue.CountActions(wallpaper), 0); // ended (poll 2 answers no more)
    EXPECT_EQ(queue.GetCount(), 1);
}

TEST_F(ASyncExecuteTest, RequestStartsPollsAndCompletesOnce)
{
    ASyncExecute queue;
    Kernel::CPtr<FakeAction> action(new FakeAction), companion(new FakeAction);
    new ExecuteRequest(&queue, action.GetPtr(), 7, companion.GetPtr());
    EXPECT_EQ(action->m_done, 0);
    Tick();
    EXPECT_EQ(action->m_done, 1);
    Tick(); // still running
    EXPECT_EQ(queue.GetCount(), 1);
    EXPECT_EQ(action->m_released, 0);
    Tick(); // stopped: completes
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(action->m_released, 1);
    EXPECT_EQ(companion->m_undone, 1);
    EXPECT_EQ(action->m_undone, 0);
    EXPECT_EQ(action->GetRefCount(), 1);
    EXPECT_EQ(companion->GetRefCount(), 1);
    Tick();
    EXPECT_EQ(action->m_released, 1);
}

} // namespace
