/*
 * Changes real files and checks which hints the watcher sends for them. The watcher's own thread
 * notices a change in real time and marks it as pending; a timer on the message queue then turns
 * pending changes into one hint, which the recording subclass stores. Timers run on a clock the
 * fixture moves by hand, so a test changes a file, waits for the pending mark, and only then
 * ticks. Ticking without that wait could pass before the thread has seen anything.
 */
#include "platform/core/FileSystem.h"
#include "platform/ui/MessageQueue.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemWatcher.h"
#include "src/items/ItemHints.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

using ItemFixtures::PathOf;

namespace {

// Keeps the GUIDs of every hint it would have broadcast.
class RecordingWatcher : public AlbumItemWatcher {
public:
    RecordingWatcher() : AlbumItemWatcher(nullptr) {}
    struct Sent {
        int id;
        UINT code;
        std::vector<GUID> guids;
        // The watcher named inside the hint, kept so that a test can compare it with the sender.
        AlbumItemWatcher* watcher;
    };
    std::vector<Sent> m_sent;

protected:
    // Takes the place of the real broadcast and copies the GUIDs out, so the record does not
    // depend on how long the hint lives. The assertion leaves the method early if the hint has
    // another class, before the pointer is used.
    void BroadcastHint(UINT code, Hint* hint) override
    {
        auto* statusHint = DYNAMIC_DOWNCAST(AlbumItemStatusHint, hint);
        ASSERT_NE(statusHint, nullptr);
        Sent sent{hint->GetHintId(), code, {}, statusHint->GetWatcher()};
        for (INT_PTR i = 0; i < statusHint->GetGuids().GetSize(); ++i)
            sent.guids.push_back(statusHint->GetGuids()[i]);
        m_sent.push_back(sent);
    }
};

class AlbumItemWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock function captures the fixture, so TearDown has to remove it before the fixture
        // is destroyed. Running the queue here clears messages an earlier test may have left.
        SetMessageClock([this] { return m_now; });
        RunDue();
    }
    void TearDown() override { SetMessageClock({}); }

    void RunDue()
    {
        MSG msg;
        // The null window takes messages for any window of this thread. The loop ends when nothing
        // more is due at the current m_now.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    // The watcher's thread works on its own; this waits (bounded) until it has seen the change.
    static bool WaitForChange(const AlbumItemWatcher& watcher)
    {
        // Up to 1000 sleeps of 10 ms, about ten seconds of real time; m_now does not move
        // meanwhile, so no timer comes due.
        for (int i = 0; i < 1000 && !watcher.HasPendingChanges(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return watcher.HasPendingChanges();
    }
    void Tick()
    {
        m_now += AlbumItemWatcher::kTimerInterval;
        RunDue();
    }
    CString Photo(const char* name) { return PathOf(m_folder.Write(name, ItemFixtures::Jpeg(40, 30, 0, ""))); }

    TestSupport::TestFolder m_folder;
    ULONGLONG m_now = 9000000;
};

TEST_F(AlbumItemWatcherTest, ReportsAChangedADeletedAndAReturningFile)
{
    const CString path = Photo("photo.jpg");
    AlbumItem item;
    ASSERT_EQ(item.SetFile(path), 0);
    // Declared after the item, so it is destroyed first and gives up its reference while the item
    // on the stack still exists.
    RecordingWatcher watcher;
    CPtrArray items;
    items.Add(&item);
    watcher.SetWatchedItems(items);
    Tick();
    EXPECT_TRUE(watcher.m_sent.empty());

    const auto native = std::filesystem::path(FileSystem::NativePath(path));
    // Only the time stamp moves, while content and size stay the same. Thirty seconds is far
    // beyond the resolution of file times.
    std::filesystem::last_write_time(native, std::filesystem::last_write_time(native) + std::chrono::seconds(30));
    ASSERT_TRUE(WaitForChange(watcher));
    Tick();
    std::filesystem::remove(native);
    // Each change is awaited and ticked by itself; otherwise two of them could merge into a single
    // hint and the count of three would not hold.
    ASSERT_TRUE(WaitForChange(watcher));
    Tick();
    // The returning file holds plain text, so its return is reported without a readable picture
    // behind it.
    m_folder.Write("photo.jpg", "back again");
    ASSERT_TRUE(WaitForChange(watcher));
    Tick();

    ASSERT_EQ(watcher.m_sent.size(), 3u);
    for (const auto& sent : watcher.m_sent) {
        EXPECT_EQ(sent.id, 312);
        EXPECT_EQ(sent.code, 257u);
        EXPECT_EQ(sent.watcher, &watcher);
        // Items are named by the GUID of their status.
        EXPECT_EQ(sent.guids, std::vector<GUID>{item.GetStatus()->GetID()});
    }
    Tick();
    EXPECT_EQ(watcher.m_sent.size(), 3u) << "one hint for each change";
}

TEST_F(AlbumItemWatcherTest, WriteLockedItemsAreIgnoredAndAnEmptyListStops)
{
    AlbumItem locked, open;
    ASSERT_EQ(locked.SetFile(Photo("locked.jpg")), 0);
    ASSERT_EQ(open.SetFile(Photo("open.jpg")), 0);
    RecordingWatcher watcher;
    CPtrArray items;
    items.Add(&locked);
    items.Add(&open);
    watcher.SetWatchedItems(items);
    ASSERT_TRUE(locked.AddWriteLock());
    // The lock was taken after the list was handed over, so the watcher is told to look at the
    // locks again.
    watcher.UpdateLockedItems(items);

    std::filesystem::remove(FileSystem::NativePath(locked.GetStatus()->GetFileName(FALSE)));
    std::filesystem::remove(FileSystem::NativePath(open.GetStatus()->GetFileName(FALSE)));
    ASSERT_TRUE(WaitForChange(watcher));
    // However the thread's wakes fall, the hint never names the locked item.
    Tick();
    ASSERT_EQ(watcher.m_sent.size(), 1u);
    EXPECT_EQ(watcher.m_sent[0].guids, std::vector<GUID>{open.GetStatus()->GetID()});

    watcher.SetWatchedItems(CPtrArray());
    m_folder.Write("open.jpg", "again");
    Tick();
    // No change is expected, so there is nothing to wait for; the tick just gives a wrongly kept
    // watch the chance to add a second hint.
    EXPECT_FALSE(watcher.HasPendingChanges());
    EXPECT_EQ(watcher.m_sent.size(), 1u);
}

TEST_F(AlbumItemWatcherTest, ALongListIsReadOverTicksWhileTheListBeforeItIsStillWatched)
{
    AlbumItem before;
    ASSERT_EQ(before.SetFile(Photo("before.jpg")), 0);
    RecordingWatcher watcher;
    CPtrArray first;
    first.Add(&before);
    watcher.SetWatchedItems(first);

    // Two slices and one item more; the caller's references go at once, the watcher's stay.
    const CString shared = Photo("shared.jpg");
    std::set<GUID> statuses;
    {
        std::vector<Kernel::CPtr<AlbumItem>> items;
        CPtrArray many;
        for (int i = 0; i <= 2 * AlbumItemWatcher::kSliceSize; ++i) {
            items.emplace_back(new AlbumItem);
            // All items share one file, so a single time stamp change later has to name every one
            // of them.
            ASSERT_EQ(items.back()->SetFile(shared), 0);
            many.Add(items.back().GetPtr());
            statuses.insert(items.back()->GetStatus()->GetID());
        }
        watcher.SetWatchedItems(many);
    }
    // SetWatchedItems has returned with the long list still unread, and until it is read the
    // earlier list stays in force, which the removal below relies on.
    EXPECT_TRUE(watcher.IsReadingItems());
    std::filesystem::remove(FileSystem::NativePath(before.GetStatus()->GetFileName(FALSE)));
    ASSERT_TRUE(WaitForChange(watcher));
    Tick();
    ASSERT_EQ(watcher.m_sent.size(), 1u);
    EXPECT_EQ(watcher.m_sent[0].guids, std::vector<GUID>{before.GetStatus()->GetID()});

    for (int tick = 0; tick < 100 && watcher.IsReadingItems(); ++tick) {
        // The clock moves by the shortest period a Windows timer can have, so reading goes on in
        // small steps. The limit of 100 rounds makes a stalled reader fail the assertion below
        // instead of hanging the test.
        m_now += USER_TIMER_MINIMUM;
        RunDue();
    }
    ASSERT_FALSE(watcher.IsReadingItems());
    const auto native = std::filesystem::path(FileSystem::NativePath(shared));
    std::filesystem::last_write_time(native, std::filesystem::last_write_time(native) + std::chrono::seconds(30));
    ASSERT_TRUE(WaitForChange(watcher));
    Tick();
    ASSERT_EQ(watcher.m_sent.size(), 2u);
    // Compared as sets, because the order of GUIDs within a hint is not part of what is checked.
    EXPECT_EQ(std::set<GUID>(watcher.m_sent[1].guids.begin(), watcher.m_sent[1].guids.end()), statuses)
        << "every item of the long list, read slice by slice";
}

TEST_F(AlbumItemWatcherTest, DeviceChangesReachTheMode)
{
    RecordingWatcher watcher;
    std::vector<int> calls;
    watcher.SetDeviceChangeHandler([&](int value) { calls.push_back(value); });
    // SendMessage calls the window procedure directly, so the handler has run on return and the
    // queue need not be pumped.
    watcher.SendMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
    // Neither an arrival nor a completed removal, so it must not reach the handler: three messages
    // give two calls.
    watcher.SendMessage(WM_DEVICECHANGE, 0x0007, 0);
    watcher.SendMessage(WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);
    EXPECT_EQ(calls, (std::vector<int>{0, 0}));
}

} // namespace
