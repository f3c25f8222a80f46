// The seams the display side plugs into: what a window host is told, and a queue waiter that
// takes over a thread's waiting.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

namespace {

// Writes one entry for each call, so the test can check the order of the calls as well as their
// content.
class RecordingHost : public WindowHost {
public:
    std::vector<std::string> log;

    void WindowCreated(HWND) override { log.push_back("created"); }
    void WindowDestroyed(HWND) override { log.push_back("destroyed"); }
    void WindowShown(HWND, BOOL visible) override { log.push_back(visible ? "shown" : "hidden"); }
    void WindowMoved(HWND, const RECT& r) override
    {
        // Right and bottom are edges, not sizes: moving to 1,2 with size 3 by 4 gives "moved
        // 1,2,4,6".
        log.push_back("moved " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                      "," + std::to_string(r.bottom));
    }
    void WindowEnabled(HWND, BOOL enabled) override { log.push_back(enabled ? "enabled" : "disabled"); }
    void WindowTextChanged(HWND) override { log.push_back("text"); }
    void WindowInvalidated(HWND, const RECT*, BOOL) override { log.push_back("invalidated"); }
    void PaintNow(HWND hwnd) override
    {
        log.push_back("paint");
        // The base class still has to do the painting; the test expects the second UpdateWindow to
        // find nothing left and log no further "paint".
        WindowHost::PaintNow(hwnd);
    }
};

TEST(WindowHost, IsToldWhatHappensToWindows)
{
    RecordingHost host;
    SetWindowHost(&host);
    HWND hwnd = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 10, 20, 30, 40, nullptr,
                               nullptr, nullptr, nullptr);
    MoveWindow(hwnd, 1, 2, 3, 4, TRUE);
    UpdateWindow(hwnd);
    UpdateWindow(hwnd); // nothing left to paint
    SetWindowText(hwnd, u"title");
    EnableWindow(hwnd, FALSE);
    DestroyWindow(hwnd);
    // The host is a local object, so it is taken out before it goes out of scope.
    SetWindowHost(nullptr);
    // WS_VISIBLE makes creation itself report "shown" and "invalidated", and destroying a visible
    // window reports "hidden" before "destroyed".
    const std::vector<std::string> expected{"created", "shown",    "invalidated", "moved 1,2,4,6", "invalidated",
                                            "paint",   "text",     "disabled",    "hidden",        "destroyed"};
    EXPECT_EQ(host.log, expected);
}

class RecordingWaiter : public QueueWaiter {
public:
    HWND target = nullptr;
    int waits = 0;
    int wakes = 0;
    int collects = 0;

    // Instead of blocking, the wait brings the message from another thread.
    void Wait(DWORD) override
    {
        ++waits;
        // Joining before the return means the message is already queued when GetMessage looks
        // again, so one wait is enough.
        std::thread([this] { PostMessage(target, WM_APP + 9, 0, 0); }).join();
    }
    void Wake() override { ++wakes; }
    void Collect() override { ++collects; }
};

TEST(QueueWaiter, TakesOverWaitingAndIsWokenByPosts)
{
    RecordingWaiter waiter;
    waiter.target = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                   nullptr);
    MSG msg;
    // Empties the queue first; a message left from creation would let GetMessage return without
    // waiting.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    SetQueueWaiter(&waiter);
    // Counting starts here, so the one wake expected below is that of the post made inside Wait.
    waiter.wakes = 0;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    // Removed before the window is destroyed and before the local waiter goes out of scope.
    SetQueueWaiter(nullptr);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 9));
    EXPECT_EQ(waiter.waits, 1);
    EXPECT_EQ(waiter.wakes, 1);
    // Waits and wakes are exact, while collecting has only a lower bound, since looking at the
    // queue more often does no harm.
    EXPECT_GE(waiter.collects, 2);
    DestroyWindow(waiter.target);
}

} // namespace
