// Sends with a time limit: the answer of a thread that handles in time, and a bounded wait
// (with the message withdrawn) when the target thread is busy elsewhere.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/core/LastError.h"
#include "platform/core/Sync.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

namespace {

constexpr UINT kAsk = WM_USER + 20;
constexpr UINT kStop = WM_USER + 21;
std::atomic<int> g_asked{0};

LRESULT AnswerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAsk) {
        ++g_asked;
        return static_cast<LRESULT>(wParam) + 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A thread with one window that waits on `busy` before it starts pumping messages.
struct BusyWindowThread {
    HANDLE busy = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::promise<HWND> started;
    std::thread thread;

    BusyWindowThread()
    {
        static const bool registered = [] {
            WNDCLASS info;
            info.lpfnWndProc = AnswerProc;
            info.lpszClassName = u"SendTimeoutAnswer";
            return RegisterClass(&info) != 0;
        }();
        (void)registered;
        thread = std::thread([this] {
            HWND hwnd = CreateWindowEx(0, u"SendTimeoutAnswer", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                       nullptr);
            started.set_value(hwnd);
            WaitForSingleObject(busy, 10000);
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0) && msg.message != kStop)
                DispatchMessage(&msg);
            DestroyWindow(hwnd);
        });
    }
    ~BusyWindowThread()
    {
        SetEvent(busy);
        thread.join();
        CloseHandle(busy);
    }
};

TEST(SendMessageTimeoutTest, AnswerInTimeAndWithdrawnWhenTheTargetIsBusy)
{
    g_asked = 0;
    BusyWindowThread target;
    HWND hwnd = target.started.get_future().get();
    DWORD_PTR answer = 0;

    // Busy: the sender comes back after its limit, not when the target is free.
    const DWORD before = GetTickCount();
    EXPECT_EQ(SendMessageTimeout(hwnd, kAsk, 1, 0, SMTO_NORMAL, 100, &answer), 0);
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    EXPECT_LT(GetTickCount() - before, 5000u);

    SetEvent(target.busy);
    EXPECT_NE(SendMessageTimeout(hwnd, kAsk, 41, 0, SMTO_NORMAL, 10000, &answer), 0);
    EXPECT_EQ(answer, 42u);
    EXPECT_EQ(g_asked, 1) << "the timed-out message was handled after all";
    PostMessage(hwnd, kStop, 0, 0);
}

TEST(SendMessageTimeoutTest, OwnThreadRunsAtOnce)
{
    static const bool registered = [] {
        WNDCLASS info;
        info.lpfnWndProc = AnswerProc;
        info.lpszClassName = u"SendTimeoutOwn";
        return RegisterClass(&info) != 0;
    }();
    (void)registered;
    HWND hwnd = CreateWindowEx(0, u"SendTimeoutOwn", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeout(hwnd, kAsk, 6, 0, SMTO_NORMAL, 0, &answer), 0);
    EXPECT_EQ(answer, 7u);
    DestroyWindow(hwnd);
}

} // namespace
