/*
 * Pumps the calling thread's message queue until a condition turns false, and uses that loop to
 * wait for a worker thread while messages go on being dispatched.
 */
#include "platform/uihost/host/ModalPump.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinApp.h"

#include <atomic>
#include <thread>

ModalPumpResult PumpWhileModal(const std::function<bool()>& up, bool preTranslate)
{
    ModalPumpResult result;
    while (up()) {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            result.quit = true;
            result.quitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (!preTranslate || !AfxPreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return result;
}

bool RunBesideMessages(const std::function<bool()>& work)
{
    const DWORD caller = GetQueueThreadId();
    std::atomic<bool> done{false};
    bool answer = false;
    std::thread worker([&] {
        answer = work();
        // Set before the post: the other way round, the pump could take the message, still find
        // done false and wait again with no further wake to come.
        done = true;
        // Wakes the wait for messages.
        PostThreadMessage(caller, WM_NULL, 0, 0);
    });
    const ModalPumpResult pumped = PumpWhileModal([&] { return !done; }, false);
    // After a WM_QUIT the work may still be running; this waits for it, now without dispatching,
    // and makes the plain bool answer readable here.
    worker.join();
    if (pumped.quit)
        PostQuitMessage(pumped.quitCode);
    return answer;
}
