#include "platform/core/Sync.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "src/base/NewGuid.h"
#include "src/imaging/AsyncImageLoader.h"
#include "tests/platform/imaging/ImageFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// A request that can be held on the worker until the test lets it go, and records its order.
class HeldItem : public AsyncImageLoaderItem {
public:
    HeldItem(HANDLE release, int number, std::vector<int>* order, std::mutex* orderLock)
        : m_release(release), m_number(number), m_order(order), m_orderLock(orderLock)
    {
    }
    BOOL Load(HANDLE cancelEvent) override
    {
        if (m_release) {
            const HANDLE both[2] = {m_release, cancelEvent};
            WaitForMultipleObjects(2, both, FALSE, INFINITE);
        }
        std::lock_guard<std::mutex> hold(*m_orderLock);
        m_order->push_back(m_number);
        return TRUE;
    }

private:
    HANDLE m_release;
    int m_number;
    std::vector<int>* m_order;
    std::mutex* m_orderLock;
};

// Notes the priority of the thread that serves it.
class PriorityItem : public AsyncImageLoaderItem {
public:
    explicit PriorityItem(std::atomic<int>* priority) : m_priority(priority) {}
    BOOL Load(HANDLE) override
    {
        CWinThread* thread = AfxGetThread();
        *m_priority = thread != nullptr ? thread->GetThreadPriority() : THREAD_PRIORITY_ERROR_RETURN;
        return TRUE;
    }

private:
    std::atomic<int>* m_priority;
};

// Counts the announcements and when they came.
class CountingLoader : public AsyncImageLoader {
public:
    ~CountingLoader() override { Stop(); }
    std::atomic<int> posts{0};
    std::vector<ULONGLONG> times;
    std::mutex timesLock;

protected:
    void PostLoadedMessage() override
    {
        std::lock_guard<std::mutex> hold(timesLock);
        times.push_back(GetTickCount64());
        ++posts;
    }
};

class AsyncImageLoaderTest : public ::testing::Test {
protected:
    AsyncImageLoaderTest() : release(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
    ~AsyncImageLoaderTest() override { CloseHandle(release); }

    AsyncImageLoaderItemPtr Held(int number) { return new HeldItem(release, number, &order, &orderLock); }
    AsyncImageLoaderItemPtr Quick(int number) { return new HeldItem(nullptr, number, &order, &orderLock); }

    // Waits until the loader has finished count requests.
    static void WaitForResults(AsyncImageLoader& loader, std::size_t count, AsyncImageLoaderItems& done)
    {
        AsyncImageLoaderItems failed;
        for (int i = 0; i < 500 && done.size() < count; ++i) {
            loader.TakeResults(done, failed);
            if (done.size() < count)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static void WaitUntilRunning(AsyncImageLoader& loader, const GUID& key)
    {
        int state = 0;
        for (int i = 0; i < 500 && state != AsyncImageLoader::kStateRunning; ++i) {
            loader.FindRequest(key, nullptr, state);
            if (state != AsyncImageLoader::kStateRunning)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(state, AsyncImageLoader::kStateRunning);
    }

    HANDLE release;
    std::vector<int> order;
    std::mutex orderLock;
};

TEST_F(AsyncImageLoaderTest, PriorityRequestsAreServedFirstEachGroupInArrivalOrder)
{
    CountingLoader loader;
    ASSERT_TRUE(loader.Start(nullptr, FALSE, 0));
    AsyncImageLoaderItemPtr first = Held(0);
    loader.QueueRequest(0, first);
    WaitUntilRunning(loader, first->GetKey());
    for (int i = 1; i <= 3; ++i)
        loader.QueueRequest(0, Quick(i));
    loader.QueueRequest(1, Quick(4));
    loader.QueueRequest(1, Quick(5));
    EXPECT_EQ(loader.QueueRequest(2, Quick(6)), 0);
    SetEvent(release);
    AsyncImageLoaderItems done;
    WaitForResults(loader, 6, done);
    std::lock_guard<std::mutex> hold(orderLock);
    EXPECT_EQ(order, (std::vector<int>{0, 4, 5, 1, 2, 3}));
    EXPECT_EQ(loader.posts.load(), 6) << "(0, 0) announces every completion";
}

TEST_F(AsyncImageLoaderTest, TheWorkerRunsBelowNormalUnlessItsWindowAsksForNormal)
{
    struct Case {
        bool ask;
        int priority;
    };
    for (const Case& c : {Case{false, THREAD_PRIORITY_BELOW_NORMAL}, Case{true, THREAD_PRIORITY_NORMAL},
                          Case{true, THREAD_PRIORITY_BELOW_NORMAL}}) {
        CountingLoader loader;
        ASSERT_TRUE(c.ask ? loader.Start(nullptr, FALSE, 0, c.priority) : loader.Start(nullptr, FALSE, 0));
        std::atomic<int> seen{THREAD_PRIORITY_ERROR_RETURN};
        loader.QueueRequest(1, new PriorityItem(&seen));
        AsyncImageLoaderItems done;
        WaitForResults(loader, 1, done);
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(seen.load(), c.priority) << "asked: " << c.ask;
    }
}

TEST_F(AsyncImageLoaderTest, ThrottleAnnouncesAtMostOncePerIntervalWhileWorkIsQueued)
{
    CountingLoader loader;
    ASSERT_TRUE(loader.Start(nullptr, TRUE, 200));
    AsyncImageLoaderItemPtr first = Held(0);
    loader.QueueRequest(0, first);
    WaitUntilRunning(loader, first->GetKey());
    for (int i = 1; i < 10; ++i)
        loader.QueueRequest(0, Quick(i));
    SetEvent(release);
    AsyncImageLoaderItems done;
    WaitForResults(loader, 10, done);
    std::lock_guard<std::mutex> hold(loader.timesLock);
    ASSERT_GE(loader.times.size(), 2u) << "the first and the last completion are announced";
    for (std::size_t i = 1; i + 1 < loader.times.size(); ++i)
        EXPECT_GE(loader.times[i] - loader.times[i - 1], 200u);
    EXPECT_LE(loader.times.size(), 3u);
}

TEST_F(AsyncImageLoaderTest, TakingResultsRemovesPendingAnnouncements)
{
    WNDCLASS info;
    info.lpfnWndProc = &DefWindowProc;
    info.lpszClassName = u"AsyncLoaderTestWindow";
    RegisterClass(&info);
    HWND window = CreateWindowEx(0, u"AsyncLoaderTestWindow", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(window, nullptr);
    {
        AsyncImageLoader loader;
        ASSERT_TRUE(loader.Start(window, FALSE, 0));
        loader.QueueRequest(0, Quick(1));
        MSG message;
        bool announced = false;
        for (int i = 0; i < 500 && !announced; ++i) {
            announced = PeekMessage(&message, window, WM_ASYNCIMAGELOADED, WM_ASYNCIMAGELOADED, PM_NOREMOVE);
            if (!announced)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(announced);
        EXPECT_EQ(message.wParam, 0u);
        EXPECT_EQ(message.lParam, 0);
        // The program may be on its way out: the purge leaves the quit for the loop.
        PostQuitMessage(0);
        AsyncImageLoaderItems done, failed;
        loader.TakeResults(done, failed);
        EXPECT_EQ(done.size(), 1u);
        EXPECT_FALSE(PeekMessage(&message, window, WM_ASYNCIMAGELOADED, WM_ASYNCIMAGELOADED, PM_NOREMOVE));
        EXPECT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) && message.message == WM_QUIT);
    }
    DestroyWindow(window);
}

TEST_F(AsyncImageLoaderTest, CancellationAndLookup)
{
    AsyncImageLoader loader;
    ASSERT_TRUE(loader.Start(nullptr, FALSE, 0));
    AsyncImageLoaderItemPtr running = Held(0), queued = Quick(1), other = Quick(2), priority = Quick(3);
    loader.QueueRequest(0, running);
    WaitUntilRunning(loader, running->GetKey());
    loader.QueueRequest(0, queued);
    loader.QueueRequest(0, other);
    loader.QueueRequest(1, priority);

    int state = -1;
    EXPECT_EQ(loader.FindRequest(GUID_NULL, nullptr, state), nullptr);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(loader.FindRequest(NewGuid(), nullptr, state), nullptr);
    EXPECT_EQ(state, 0);
    const int toPriority = 1;
    EXPECT_EQ(loader.FindRequest(queued->GetKey(), &toPriority, state), queued);
    EXPECT_EQ(state, AsyncImageLoader::kStateQueued);

    EXPECT_EQ(loader.CancelRequest(GUID_NULL), 0);
    EXPECT_EQ(loader.CancelRequest(NewGuid()), 0);
    EXPECT_EQ(loader.CancelRequest(other->GetKey()), 1);
    EXPECT_EQ(loader.CancelRequest(other->GetKey()), 0);
    EXPECT_EQ(loader.CancelRequest(running->GetKey()), 1) << "cancels and waits for the running request";
    loader.FindRequest(running->GetKey(), nullptr, state);
    EXPECT_EQ(state, 0);

    loader.RemoveRequests({priority->GetKey()}, TRUE);
    AsyncImageLoaderItems done;
    WaitForResults(loader, 1, done);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], priority);
    loader.FindRequest(queued->GetKey(), nullptr, state);
    EXPECT_EQ(state, 0) << "removed because it was not listed";

    loader.QueueRequest(0, Held(4));
    loader.QueueRequest(0, Quick(5));
    loader.CancelAll();
    AsyncImageLoaderItems failed;
    done.clear();
    loader.TakeResults(done, failed);
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(failed.empty());
}

TEST_F(AsyncImageLoaderTest, RequestsLoadFilesAndTeardownIsPrompt)
{
    TestSupport::TestFolder folder;
    Imaging::LtBitmapHandle bitmap;
    ASSERT_TRUE(ImageFixtures::MakePattern(bitmap, 30, 20, 24));
    ASSERT_TRUE(Imaging::SaveRaster(folder / "a.png", bitmap, Imaging::kFormatPng, 0));
    auto loader = std::make_unique<AsyncImageLoader>();
    ASSERT_TRUE(loader->Start(nullptr, TRUE, 200));
    ImageLoader settings;
    settings.SetFileName(CString::FromUtf8((folder / "a.png").string())).SetUseFile(TRUE);
    AsyncImageLoaderItemPtr item = loader->AddRequest(0, settings, O2DLtGeneral(0, -1, 20, 1, 0, 0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(loader->AddRequest(5, settings, O2DLtGeneral()), nullptr);
    AsyncImageLoaderItems done;
    WaitForResults(*loader, 1, done);
    ASSERT_EQ(done.size(), 1u);
    LtUserMemBitmapArray bitmaps;
    done[0]->GetBitmaps(bitmaps);
    ASSERT_EQ(bitmaps.GetSize(), 1);
    EXPECT_EQ(bitmaps[0]->GetWidth(), 20) << "the request's quarter turn was applied";
    EXPECT_EQ(bitmaps[0]->GetHeight(), 30);

    loader->QueueRequest(0, Held(1));
    loader->QueueRequest(0, Quick(2));
    loader.reset();
}

} // namespace
