#pragma once
// Inside the message core: the queue of one thread, and what the window table and the queues
// ask of each other. Not for use outside platform/ui.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

namespace UiCore {

struct ThreadQueue;

// A message sent from another thread, waiting for the target thread to handle it.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false; // guarded by the sender's queue mutex
    std::shared_ptr<ThreadQueue> sender;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT intervalMs = 0;
    ULONGLONG due = 0;
    TIMERPROC proc = nullptr;
};

struct ThreadQueue {
    explicit ThreadQueue(DWORD id) : threadId(id) {}

    const DWORD threadId;
    std::mutex mutex;
    std::condition_variable condition;
    std::deque<MSG> posted; // posted and input messages, in arrival order
    std::deque<std::shared_ptr<SentMessage>> incoming;
    std::vector<Timer> timers;
    bool quitPending = false;
    int quitCode = 0;
    bool closed = false;
    ULONGLONG wakeCount = 0;
    QueueWaiter* waiter = nullptr;
    // Where the pointer went when it left the thread's windows, for the next timer to carry.
    bool pointerMoved = false;
    POINT restingPointer{0, 0};

    // Used only by the owning thread.
    MSG lastMessage;
    int inSend = 0;
    HWND focus = nullptr;
    HWND capture = nullptr;

    void Wake();
};

// The calling thread's queue, made on first use and closed when the thread ends.
std::shared_ptr<ThreadQueue> CurrentQueue();
std::shared_ptr<ThreadQueue> FindQueue(DWORD threadId);

// Window table services for the queues.
std::shared_ptr<ThreadQueue> WindowQueue(HWND hwnd);
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The first visible window of the thread with a non-empty update region that passes the filter.
HWND FindWindowToPaint(DWORD threadId, HWND filter);
// Drops the queued messages and timers of a window that is being destroyed.
void ForgetWindow(ThreadQueue& queue, HWND hwnd);
// Removes the windows of a thread that has ended without destroying them; no messages are sent,
// since their objects may be gone with the thread.
void ForgetThreadWindows(DWORD threadId);

// Set by CWnd::CreateEx so that the window's object sees WM_NCCREATE and WM_CREATE.
void SetWindowBeingCreated(CWnd* object);
// Defined beside CWnd: gives the object its handle, and runs a message through the object.
void AttachCreatedWindow(CWnd* object, HWND hwnd);
LRESULT CallObjectWindowProc(CWnd* object, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace UiCore
