// The per-thread queues and the message loop primitives.
#include "platform/ui/MessageQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/core/Threads.h"
#include "platform/ui/QueueCore.h"

namespace UiCore {
namespace {

// As many posted messages as a queue holds before PostMessage fails, so that a runaway poster
// cannot exhaust memory.
constexpr size_t kPostedMessageQuota = 10000;

struct QueueRegistry {
    std::mutex mutex;
    std::unordered_map<DWORD, std::weak_ptr<ThreadQueue>> queues;
};

QueueRegistry& Registry()
{
    static auto* registry = new QueueRegistry; // outlives every thread's queue
    return *registry;
}

void CompleteSend(SentMessage& sent, LRESULT result)
{
    {
        std::lock_guard lock(sent.sender->mutex);
        sent.result = result;
        sent.done = true;
    }
    sent.sender->Wake();
}

// Closes the queue when its thread ends: senders waiting on it get 0, posts fail from now on.
struct QueueOwner {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueOwner()
    {
        if (!queue)
            return;
        std::deque<std::shared_ptr<SentMessage>> pending;
        {
            std::lock_guard lock(queue->mutex);
            queue->closed = true;
            pending.swap(queue->incoming);
            queue->posted.clear();
            queue->timers.clear();
        }
        for (auto& sent : pending)
            CompleteSend(*sent, 0);
        ForgetThreadWindows(queue->threadId);
        std::lock_guard lock(Registry().mutex);
        auto found = Registry().queues.find(queue->threadId);
        if (found != Registry().queues.end() && found->second.lock() == queue)
            Registry().queues.erase(found);
    }
};

thread_local QueueOwner t_queueOwner;

} // namespace

void ThreadQueue::Wake()
{
    QueueWaiter* current;
    {
        std::lock_guard lock(mutex);
        ++wakeCount;
        current = waiter;
    }
    condition.notify_all();
    if (current != nullptr)
        current->Wake();
}

std::shared_ptr<ThreadQueue> CurrentQueue()
{
    if (!t_queueOwner.queue) {
        auto queue = std::make_shared<ThreadQueue>(GetQueueThreadId());
        std::lock_guard lock(Registry().mutex);
        Registry().queues[queue->threadId] = queue;
        t_queueOwner.queue = std::move(queue);
    }
    return t_queueOwner.queue;
}

std::shared_ptr<ThreadQueue> FindQueue(DWORD threadId)
{
    std::lock_guard lock(Registry().mutex);
    auto found = Registry().queues.find(threadId);
    return found == Registry().queues.end() ? nullptr : found->second.lock();
}

} // namespace UiCore

using namespace UiCore;

namespace {

struct ClockState {
    std::mutex mutex;
    std::function<ULONGLONG()> clock;
};

ClockState& Clock()
{
    static auto* state = new ClockState;
    return *state;
}

ULONGLONG RealClock()
{
    using namespace std::chrono;
    return static_cast<ULONGLONG>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

struct HookRecord {
    UINT_PTR id;
    HOOKPROC proc;
    DWORD threadId;
};

struct HookList {
    std::mutex mutex;
    std::vector<HookRecord> hooks; // newest first
    UINT_PTR nextId = 1;
};

HookList& Hooks()
{
    static auto* hooks = new HookList;
    return *hooks;
}

// The chain of hooks being called on this thread, for CallNextHookEx.
thread_local const std::vector<HookRecord>* t_hookChain = nullptr;

LRESULT CallHookAt(size_t index, int code, WPARAM wParam, LPARAM lParam)
{
    if (t_hookChain == nullptr || index >= t_hookChain->size())
        return 0;
    return (*t_hookChain)[index].proc(code, wParam, lParam);
}

void RunGetMessageHooks(UINT removeFlag, MSG* msg)
{
    std::vector<HookRecord> chain;
    {
        std::lock_guard lock(Hooks().mutex);
        const DWORD self = GetQueueThreadId();
        for (const auto& hook : Hooks().hooks)
            if (hook.threadId == 0 || hook.threadId == self)
                chain.push_back(hook);
    }
    if (chain.empty())
        return;
    const auto* saved = t_hookChain;
    t_hookChain = &chain;
    CallHookAt(0, HC_ACTION, removeFlag, reinterpret_cast<LPARAM>(msg));
    t_hookChain = saved;
}

UINT DefaultKeyTranslator(const MSG& keyDown)
{
    const UINT key = static_cast<UINT>(keyDown.wParam);
    if (key >= '0' && key <= '9')
        return key;
    if (key >= 'A' && key <= 'Z')
        return key - 'A' + 'a';
    switch (key) {
    case 0x08: // backspace
    case 0x09: // tab
    case 0x0D: // return
    case 0x1B: // escape
    case 0x20: // space
        return key;
    default:
        return 0;
    }
}

std::atomic<KeyTranslator> g_keyTranslator{&DefaultKeyTranslator};

bool InFilter(UINT message, UINT filterMin, UINT filterMax)
{
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool WindowMatches(HWND messageWindow, HWND filter)
{
    if (filter == nullptr)
        return true;
    if (filter == reinterpret_cast<HWND>(-1))
        return messageWindow == nullptr;
    return messageWindow == filter;
}

// Runs every message that other threads have sent to this one; true when it ran any.
bool ServiceIncomingSends(ThreadQueue& queue)
{
    bool any = false;
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.incoming.empty())
                return any;
            sent = std::move(queue.incoming.front());
            queue.incoming.pop_front();
        }
        any = true;
        ++queue.inSend;
        const LRESULT result =
            IsWindow(sent->hwnd) ? CallWindowProcedure(sent->hwnd, sent->message, sent->wParam, sent->lParam) : 0;
        --queue.inSend;
        CompleteSend(*sent, result);
    }
}

ULONGLONG WakeMark(ThreadQueue& queue)
{
    std::lock_guard lock(queue.mutex);
    return queue.wakeCount;
}

// Waits until the queue was woken after `mark`, or the timeout passes.
void WaitForWork(ThreadQueue& queue, ULONGLONG mark, DWORD timeoutMs)
{
    QueueWaiter* waiter;
    {
        std::unique_lock lock(queue.mutex);
        if (queue.wakeCount != mark)
            return;
        waiter = queue.waiter;
        if (waiter == nullptr) {
            auto woken = [&] { return queue.wakeCount != mark; };
            if (timeoutMs == INFINITE)
                queue.condition.wait(lock, woken);
            else
                queue.condition.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
            return;
        }
    }
    waiter->Wait(timeoutMs);
}

// Milliseconds until the thread's next timer is due, or INFINITE.
DWORD TimeToNextTimer(ThreadQueue& queue)
{
    std::lock_guard lock(queue.mutex);
    if (queue.timers.empty())
        return INFINITE;
    const ULONGLONG now = GetMessageClock();
    ULONGLONG next = ~0ull;
    for (const auto& timer : queue.timers)
        next = std::min(next, timer.due);
    return next <= now ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(next - now, 0x7FFFFFFF));
}

bool TakePosted(ThreadQueue& queue, MSG& found, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    std::lock_guard lock(queue.mutex);
    for (auto it = queue.posted.begin(); it != queue.posted.end();) {
        if (it->hwnd != nullptr && !IsWindow(it->hwnd)) {
            it = queue.posted.erase(it); // its window has gone
            continue;
        }
        if (WindowMatches(it->hwnd, filter) && InFilter(it->message, filterMin, filterMax)) {
            found = *it;
            if (remove)
                queue.posted.erase(it);
            return true;
        }
        ++it;
    }
    // A look for particular messages or one window's leaves the quit to the loops that take
    // everything: a caller purging its own notices would otherwise swallow it, and the program
    // would idle on with no window and no quit.
    if (queue.quitPending && InFilter(WM_QUIT, filterMin, filterMax) && WindowMatches(nullptr, filter)) {
        found = MSG{};
        found.message = WM_QUIT;
        found.wParam = static_cast<WPARAM>(queue.quitCode);
        if (remove)
            queue.quitPending = false;
        return true;
    }
    return false;
}

bool TakeTimer(ThreadQueue& queue, MSG& found, HWND filter, bool remove)
{
    std::lock_guard lock(queue.mutex);
    const ULONGLONG now = GetMessageClock();
    for (auto& timer : queue.timers) {
        if (timer.due > now || !WindowMatches(timer.hwnd, filter))
            continue;
        found = MSG{};
        found.hwnd = timer.hwnd;
        found.message = WM_TIMER;
        found.wParam = timer.id;
        found.lParam = reinterpret_cast<LPARAM>(timer.proc);
        if (remove)
            timer.due = now + timer.intervalMs;
        return true;
    }
    return false;
}

} // namespace

DWORD GetQueueThreadId()
{
    return GetCurrentThreadId();
}

ULONGLONG GetMessageClock()
{
    std::lock_guard lock(Clock().mutex);
    return Clock().clock ? Clock().clock() : RealClock();
}

void SetMessageClock(std::function<ULONGLONG()> clock)
{
    std::lock_guard lock(Clock().mutex);
    Clock().clock = std::move(clock);
}

namespace {

BOOL Enqueue(const std::shared_ptr<ThreadQueue>& queue, const MSG& msg)
{
    if (!queue)
        return FALSE;
    {
        std::lock_guard lock(queue->mutex);
        if (queue->closed || queue->posted.size() >= kPostedMessageQuota)
            return FALSE;
        queue->posted.push_back(msg);
    }
    queue->Wake();
    return TRUE;
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(GetMessageClock());
    return msg;
}

} // namespace

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto queue = threadId == GetQueueThreadId() ? CurrentQueue() : FindQueue(threadId);
    return Enqueue(queue, MakeMessage(nullptr, message, wParam, lParam));
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == nullptr)
        return PostThreadMessage(GetQueueThreadId(), message, wParam, lParam);
    return Enqueue(WindowQueue(hwnd), MakeMessage(hwnd, message, wParam, lParam));
}

BOOL PostInputMessage(const MSG& input)
{
    if (input.hwnd == nullptr)
        return FALSE;
    return Enqueue(WindowQueue(input.hwnd), input);
}

void SetRestingPointer(HWND hwnd, POINT screen)
{
    auto queue = WindowQueue(hwnd);
    if (!queue)
        return;
    std::lock_guard lock(queue->mutex);
    queue->pointerMoved = true;
    queue->restingPointer = screen;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeout(hwnd, message, wParam, lParam, SMTO_NORMAL, INFINITE, &result);
    return static_cast<LRESULT>(result);
}

LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeoutMs,
                           DWORD_PTR* result)
{
    auto target = WindowQueue(hwnd);
    if (!target)
        return 0;
    auto self = CurrentQueue();
    if (target == self) {
        const LRESULT answer = CallWindowProcedure(hwnd, message, wParam, lParam);
        if (result != nullptr)
            *result = static_cast<DWORD_PTR>(answer);
        return 1;
    }
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = hwnd;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    sent->sender = self;
    {
        std::lock_guard lock(target->mutex);
        if (target->closed)
            return 0;
        target->incoming.push_back(sent);
    }
    target->Wake();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs == INFINITE ? 0 : timeoutMs);
    for (;;) {
        const ULONGLONG mark = WakeMark(*self);
        {
            std::lock_guard lock(self->mutex);
            if (sent->done) {
                if (result != nullptr)
                    *result = static_cast<DWORD_PTR>(sent->result);
                return 1;
            }
        }
        if (ServiceIncomingSends(*self))
            continue;
        if (timeoutMs == INFINITE) {
            WaitForWork(*self, mark, INFINITE);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            // Withdraw the message unless the target is handling it already.
            std::lock_guard lock(target->mutex);
            auto& incoming = target->incoming;
            incoming.erase(std::remove(incoming.begin(), incoming.end(), sent), incoming.end());
            SetLastError(ERROR_TIMEOUT);
            return 0;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        WaitForWork(*self, mark, static_cast<DWORD>(left) + 1);
    }
}

BOOL InSendMessage()
{
    return CurrentQueue()->inSend > 0 ? TRUE : FALSE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    auto queue = CurrentQueue();
    if (queue->waiter != nullptr)
        queue->waiter->Collect();
    ServiceIncomingSends(*queue);

    const bool remove = (removeFlags & PM_REMOVE) != 0;
    MSG found;
    bool have = TakePosted(*queue, found, hwnd, filterMin, filterMax, remove);
    // Pointer input that comes later tells where the pointer is again.
    if (have && remove && found.message >= WM_MOUSEFIRST && found.message <= WM_MOUSELAST) {
        std::lock_guard lock(queue->mutex);
        queue->pointerMoved = false;
    }
    if (!have && InFilter(WM_PAINT, filterMin, filterMax)) {
        if (HWND painted = FindWindowToPaint(queue->threadId, hwnd)) {
            found = MSG{};
            found.hwnd = painted;
            found.message = WM_PAINT;
            have = true;
        }
    }
    if (!have && InFilter(WM_TIMER, filterMin, filterMax)) {
        have = TakeTimer(*queue, found, hwnd, remove);
        // A timer carries the pointer where the last message left it, as a resting pointer stays,
        // or where it went when it left the thread's windows.
        if (have) {
            found.pt = queue->lastMessage.pt;
            std::lock_guard lock(queue->mutex);
            if (queue->pointerMoved) {
                found.pt = queue->restingPointer;
                if (remove)
                    queue->pointerMoved = false;
            }
        }
    }
    if (!have)
        return FALSE;
    // Only pointer input tells where the pointer is: any other message that names no place (a
    // posted notice, a key, a paint) carries it where the last message left it, as timers do, so
    // that a frame posted by a worker does not move the pointer to the screen's corner.
    if (found.message != WM_TIMER && (found.message < WM_MOUSEFIRST || found.message > WM_MOUSELAST) &&
        found.pt.x == 0 && found.pt.y == 0)
        found.pt = queue->lastMessage.pt;
    if (found.time == 0)
        found.time = static_cast<DWORD>(GetMessageClock());
    RunGetMessageHooks(remove ? PM_REMOVE : PM_NOREMOVE, &found);
    if (remove)
        queue->lastMessage = found;
    if (msg != nullptr)
        *msg = found;
    return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    auto queue = CurrentQueue();
    MSG found;
    for (;;) {
        const ULONGLONG mark = WakeMark(*queue);
        if (PeekMessage(&found, hwnd, filterMin, filterMax, PM_REMOVE))
            break;
        WaitForWork(*queue, mark, TimeToNextTimer(*queue));
    }
    if (msg != nullptr)
        *msg = found;
    return found.message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage()
{
    auto queue = CurrentQueue();
    const ULONGLONG mark = WakeMark(*queue);
    if (PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE))
        return TRUE;
    WaitForWork(*queue, mark, TimeToNextTimer(*queue));
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (msg == nullptr)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam,
                                                   static_cast<DWORD>(GetMessageClock()));
        return 0;
    }
    if (msg->hwnd == nullptr || !IsWindow(msg->hwnd))
        return 0;
    return CallWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg)
{
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    const UINT ch = g_keyTranslator.load()(*msg);
    if (ch == 0)
        return FALSE;
    auto queue = CurrentQueue();
    MSG charMsg = *msg;
    charMsg.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    charMsg.wParam = ch;
    {
        std::lock_guard lock(queue->mutex);
        queue->posted.push_front(charMsg); // the character comes next, before later input
    }
    queue->Wake();
    return TRUE;
}

void SetKeyTranslator(KeyTranslator translator)
{
    g_keyTranslator = translator != nullptr ? translator : &DefaultKeyTranslator;
}

void PostQuitMessage(int exitCode)
{
    auto queue = CurrentQueue();
    {
        std::lock_guard lock(queue->mutex);
        queue->quitPending = true;
        queue->quitCode = exitCode;
    }
    queue->Wake();
}

DWORD GetMessageTime()
{
    return CurrentQueue()->lastMessage.time;
}

DWORD GetMessagePos()
{
    const MSG& last = CurrentQueue()->lastMessage;
    return static_cast<DWORD>(MAKELONG(last.pt.x, last.pt.y));
}

UINT RegisterWindowMessage(LPCTSTR name)
{
    if (name == nullptr || *name == 0)
        return 0;
    static std::mutex mutex;
    static std::map<std::u16string, UINT> numbers;
    std::lock_guard lock(mutex);
    auto [it, added] = numbers.try_emplace(name, 0);
    if (added) {
        const size_t next = WM_REGISTERED_FIRST + numbers.size() - 1;
        if (next > 0xFFFF) {
            numbers.erase(it);
            return 0;
        }
        it->second = static_cast<UINT>(next);
    }
    return it->second;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    std::shared_ptr<ThreadQueue> queue = hwnd != nullptr ? WindowQueue(hwnd) : CurrentQueue();
    if (!queue)
        return 0;
    const UINT interval = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, 0x7FFFFFFF);
    const ULONGLONG due = GetMessageClock() + interval;
    {
        std::lock_guard lock(queue->mutex);
        if (hwnd == nullptr && id == 0) {
            // Thread timers get an id of their own, above the range windows usually use.
            UINT_PTR candidate = 0x8000;
            auto used = [&](UINT_PTR value) {
                return std::any_of(queue->timers.begin(), queue->timers.end(),
                                   [&](const Timer& t) { return t.hwnd == nullptr && t.id == value; });
            };
            while (used(candidate))
                ++candidate;
            id = candidate;
        }
        auto existing = std::find_if(queue->timers.begin(), queue->timers.end(),
                                     [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
        if (existing != queue->timers.end())
            *existing = Timer{hwnd, id, interval, due, proc};
        else
            queue->timers.push_back(Timer{hwnd, id, interval, due, proc});
    }
    queue->Wake();
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    std::shared_ptr<ThreadQueue> queue = hwnd != nullptr ? WindowQueue(hwnd) : CurrentQueue();
    if (!queue)
        return FALSE;
    std::lock_guard lock(queue->mutex);
    auto existing = std::find_if(queue->timers.begin(), queue->timers.end(),
                                 [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (existing == queue->timers.end())
        return FALSE;
    queue->timers.erase(existing);
    return TRUE;
}

HHOOK SetWindowsHookEx(int hookId, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    if (hookId != WH_GETMESSAGE || proc == nullptr)
        return nullptr;
    std::lock_guard lock(Hooks().mutex);
    const UINT_PTR id = Hooks().nextId++;
    Hooks().hooks.insert(Hooks().hooks.begin(), HookRecord{id, proc, threadId});
    return reinterpret_cast<HHOOK>(id);
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    std::lock_guard lock(Hooks().mutex);
    auto& hooks = Hooks().hooks;
    auto found = std::find_if(hooks.begin(), hooks.end(),
                              [&](const HookRecord& h) { return h.id == reinterpret_cast<UINT_PTR>(hook); });
    if (found == hooks.end())
        return FALSE;
    hooks.erase(found);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    if (t_hookChain == nullptr)
        return 0;
    const auto& chain = *t_hookChain;
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i].id == reinterpret_cast<UINT_PTR>(hook))
            return CallHookAt(i + 1, code, wParam, lParam);
    return 0;
}

void SetQueueWaiter(QueueWaiter* waiter)
{
    auto queue = CurrentQueue();
    {
        std::lock_guard lock(queue->mutex);
        queue->waiter = waiter;
    }
    queue->Wake();
}

namespace UiCore {

void ForgetWindow(ThreadQueue& queue, HWND hwnd)
{
    std::lock_guard lock(queue.mutex);
    std::erase_if(queue.posted, [&](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(queue.timers, [&](const Timer& t) { return t.hwnd == hwnd; });
    if (queue.focus == hwnd)
        queue.focus = nullptr;
    if (queue.capture == hwnd)
        queue.capture = nullptr;
}

} // namespace UiCore
