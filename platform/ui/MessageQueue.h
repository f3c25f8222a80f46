#pragma once
// The per-thread message queues: posting, sending, peeking and retrieving, timers, hooks,
// WM_QUIT, and the clock that stamps messages and drives timers.
#include <functional>

#include "platform/ui/Messages.h"

// The id of the calling thread, as PostThreadMessage and GetWindowThreadProcessId give it.
DWORD GetQueueThreadId();

// Safe from any thread; FALSE when the window is gone. A null window posts to the calling thread.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues input that the display side converted, keeping its time and position; the message
// goes to the queue of the window's thread, in arrival order with posted messages.
BOOL PostInputMessage(const MSG& input);
// The display side tells where the pointer went as it left the window, which sends no input:
// the next timers of the window's thread carry that position as their message position.
void SetRestingPointer(HWND hwnd, POINT screen);
// FALSE when the thread has no queue (it never used one, or it has ended).
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// On the window's own thread the window procedure runs at once. From another thread the caller
// waits, running messages sent to its own thread meanwhile, until the target thread has handled
// it. Worker threads must never send to a window of the UI thread: that would block a worker on
// the UI thread.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// SendMessageTimeout flags; the layer's send always services messages sent to the caller.
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002
// As SendMessage, giving up after `timeoutMs`: then 0 with ERROR_TIMEOUT, and a message that
// the target has not begun is withdrawn. Nonzero once handled, with its answer in *result.
LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           DWORD_PTR* result);
// TRUE while the calling thread handles a message sent from another thread.
BOOL InSendMessage();

// Runs pending sent messages, then looks for a posted or input message in range (min = max = 0
// takes all), then WM_QUIT, WM_PAINT and WM_TIMER, in that order. `hwnd` (HWND)-1 takes only
// thread messages. WM_QUIT comes only to a look whose range holds it and that names no window:
// a look for some messages of one window leaves it for the loop.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message; 0 for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Waits until something arrives in the calling thread's queue.
BOOL WaitMessage();
LRESULT DispatchMessage(const MSG* msg);
// Posts WM_CHAR for key presses that give a character.
BOOL TranslateMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
DWORD GetMessageTime();
DWORD GetMessagePos();

// Gives the number of a message name, the same for the same name; from WM_REGISTERED_FIRST up.
UINT RegisterWindowMessage(LPCTSTR name);

// A running id on the same window is replaced. With a null window the id is chosen and returned.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// WH_GETMESSAGE hooks see every message that PeekMessage or GetMessage returns; wParam is the
// removal flag and lParam the MSG*, which the hook may change. Thread 0 hooks every thread.
HHOOK SetWindowsHookEx(int hookId, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Milliseconds since start. Tests replace the clock; an empty function restores the real one.
ULONGLONG GetMessageClock();
void SetMessageClock(std::function<ULONGLONG()> clock);

// How a thread waits for its queue. The default waits on a condition variable; the visible host
// replaces it for the UI thread so that waiting keeps the display's own events flowing.
class QueueWaiter {
public:
    virtual ~QueueWaiter() = default;
    // Returns when woken or after `timeoutMs` (INFINITE: no limit); may return early.
    virtual void Wait(DWORD timeoutMs) = 0;
    // Called from any thread when the queue gains work.
    virtual void Wake() = 0;
    // Called before each look into the queue, to bring in input from elsewhere.
    virtual void Collect() {}
};
// For the calling thread; nullptr brings back the default.
void SetQueueWaiter(QueueWaiter* waiter);

// The character that a key press gives; the default knows digits, letters (lower case) and the
// control keys. The visible host replaces it with the keyboard layout's answer.
using KeyTranslator = UINT (*)(const MSG& keyDown);
void SetKeyTranslator(KeyTranslator translator);
