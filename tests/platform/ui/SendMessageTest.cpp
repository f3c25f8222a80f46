// Messages sent across threads: the sender waits, and runs what is sent to its own thread
// meanwhile, so two threads sending to each other never deadlock.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

namespace {

constexpr UINT kAskWorker = WM_USER + 10;
constexpr UINT kAskMain = WM_USER + 11;

std::atomic<HWND> g_mainWindow{nullptr};
std::atomic<DWORD> g_mainHandledOn{0};
std::atomic<DWORD> g_workerHandledOn{0};

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAskMain) {
        g_mainHandledOn = GetQueueThreadId();
        return static_cast<LRESULT>(wParam) * 10;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT WorkerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAskWorker) {
        g_workerHandledOn = GetQueueThreadId();
        // The main thread is waiting in its own send to this window right now.
        return SendMessage(g_mainWindow, kAskMain, wParam + 1, 0) + 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LPCTSTR RegisterProc(LPCTSTR name, WNDPROC proc)
{
    WNDCLASS info;
    info.lpfnWndProc = proc;
    info.lpszClassName = name;
    RegisterClass(&info);
    return name;
}

// A thread that owns one window and runs a plain message loop until WM_QUIT.
struct WindowThread {
    std::promise<std::pair<HWND, DWORD>> started;
    std::thread thread;

    explicit WindowThread(LPCTSTR className)
    {
        thread = std::thread([this, className] {
            HWND hwnd = CreateWindowEx(0, className, u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
            started.set_value({hwnd, GetQueueThreadId()});
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0))
                DispatchMessage(&msg);
            DestroyWindow(hwnd);
        });
    }
};

TEST(CrossThreadSend, CompletesWhileTheSenderIsItselfTheTargetOfASend)
{
    LPCTSTR mainClass = RegisterProc(u"SendTestMain", &MainProc);
    LPCTSTR workerClass = RegisterProc(u"SendTestWorker", &WorkerProc);
    g_mainWindow = CreateWindowEx(0, mainClass, u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);

    WindowThread worker(workerClass);
    auto [workerWindow, workerThread] = worker.started.get_future().get();
    EXPECT_EQ(SendMessage(workerWindow, kAskWorker, 4, 0), 51);
    EXPECT_EQ(g_workerHandledOn.load(), workerThread);
    EXPECT_EQ(g_mainHandledOn.load(), GetQueueThreadId());

    PostThreadMessage(workerThread, WM_QUIT, 0, 0);
    worker.thread.join();
    // The thread has ended: its window and queue are gone, and a send returns at once.
    EXPECT_FALSE(IsWindow(workerWindow));
    EXPECT_EQ(SendMessage(workerWindow, kAskWorker, 4, 0), 0);
    EXPECT_FALSE(PostThreadMessage(workerThread, WM_USER, 0, 0));
    DestroyWindow(g_mainWindow);
}

TEST(CrossThreadSend, PostFromAnotherThreadIsHandledOnTheWindowsThread)
{
    LPCTSTR mainClass = RegisterProc(u"SendTestMain", &MainProc);
    HWND hwnd = CreateWindowEx(0, mainClass, u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    g_mainHandledOn = 0;
    std::thread poster([hwnd] { PostMessage(hwnd, kAskMain, 1, 0); });
    poster.join();
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    DispatchMessage(&msg);
    EXPECT_EQ(g_mainHandledOn.load(), GetQueueThreadId());
    DestroyWindow(hwnd);
}

TEST(CrossThreadSend, WindowsOfAnEndedThreadAreGone)
{
    HWND left = nullptr;
    std::thread owner([&left] {
        left = CreateWindowEx(0, RegisterProc(u"SendTestMain", &MainProc), u"", WS_POPUP, 0, 0, 1, 1, nullptr,
                              nullptr, nullptr, nullptr);
    });
    owner.join();
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(IsWindow(left));
    EXPECT_FALSE(PostMessage(left, kAskMain, 0, 0));
}

} // namespace
