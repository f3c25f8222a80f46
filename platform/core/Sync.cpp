/*
 * Builds events, mutexes and the waits on them from one state mutex and one condition variable
 * shared by the whole process. A handle is looked up in a registry of live objects, which yields a
 * counted reference; the object is then tested and changed under the state lock. A wait sleeps
 * until some state changes, then tests its own objects again. The registry has its own lock, which
 * may be taken while the state lock is held, so code holding the registry lock must not ask for
 * the state lock. The lock classes, interlocked calls and tick counters at the end are thin layers
 * over these calls and the standard library.
 */
#include "platform/core/Sync.h"

#include "platform/core/KernelObject.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <ctime>
#include <span>
#include <unordered_set>
#include <vector>

namespace Kernel {

namespace {

// These live until the process ends and are never destroyed: detached worker threads may still
// signal and release their objects while static destructors run at exit.
std::condition_variable& StateChanged()
{
    static auto* changed = new std::condition_variable;
    return *changed;
}

// Handles are checked against the set of live objects, so a stale or foreign handle fails
// the call instead of touching freed memory.
std::mutex& RegistryLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::unordered_set<const void*>& Registry()
{
    static auto* registry = new std::unordered_set<const void*>;
    return *registry;
}

} // namespace

std::mutex& StateLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

// Wakes every waiter, since they share one condition variable whatever object they wait for;
// waking just one could pick a thread waiting on something else and lose the signal.
void NotifyStateChanged()
{
    StateChanged().notify_all();
}

// The caller must hold the state lock and test its condition again afterwards: a return may mean
// an unrelated change, a spurious wake or the deadline. The largest time point stands for no
// deadline and takes the untimed wait.
void WaitStateChange(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline)
{
    if (deadline == std::chrono::steady_clock::time_point::max())
        StateChanged().wait(lock);
    else
        StateChanged().wait_until(lock, deadline);
}

Object::Object()
{
    std::lock_guard guard(RegistryLock());
    // The key is the address of the Object base, which is what Lookup casts a handle back to.
    Registry().insert(static_cast<const void*>(this));
}

void Object::AddRef()
{
    std::lock_guard guard(RegistryLock());
    ++m_references;
}

void Object::Release()
{
    {
        // Reaching zero and leaving the registry happen under one lock, so Lookup can't hand out a
        // new reference to an object about to be deleted.
        std::lock_guard guard(RegistryLock());
        if (--m_references > 0)
            return;
        Registry().erase(static_cast<const void*>(this));
    }
    // Outside the lock: a destructor may stop a helper thread that looks handles up.
    delete this;
}

Ref<Object> Lookup(HANDLE handle)
{
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return {};
    std::lock_guard guard(RegistryLock());
    if (!Registry().count(handle))
        return {};
    auto* object = static_cast<Object*>(handle);
    // Counted directly because AddRef would take the registry lock again, and that mutex is not
    // recursive. The returned Ref gives this reference back.
    ++object->m_references;
    return Ref<Object>(object);
}

namespace {

class EventObject : public Object {
public:
    EventObject(bool manualReset, bool signalled) : m_manualReset(manualReset), m_signalled(signalled) {}
    bool IsWaitable() const override { return true; }
    bool IsSignalled(std::thread::id) const override { return m_signalled; }
    // A successful wait uses up the signal of an auto-reset event, so other woken waiters find it
    // clear and sleep on. The result tells whether the object was abandoned, which an event never
    // is.
    bool Acquire(std::thread::id) override
    {
        if (!m_manualReset)
            m_signalled = false;
        return false;
    }
    void Set(bool signalled) { m_signalled = signalled; }

private:
    const bool m_manualReset;
    bool m_signalled; // guarded by StateLock
};

class MutexObject;

// The mutexes the current thread owns, given up as abandoned when the thread ends.
struct OwnedMutexes {
    // Each entry carries a reference taken in Acquire. The list belongs to the thread, but it is
    // changed with the state lock held.
    std::vector<MutexObject*> mutexes;
    ~OwnedMutexes() { AbandonOwnedMutexes(); }
};
thread_local OwnedMutexes t_owned;

class MutexObject : public Object {
public:
    bool IsWaitable() const override { return true; }
    // The owner passes at once, so waiting again on a mutex it holds does not block it.
    bool IsSignalled(std::thread::id thread) const override { return m_count == 0 || m_owner == thread; }
    bool Acquire(std::thread::id thread) override
    {
        // Only the step from 0 to 1 takes ownership, adds a reference and lists the mutex; later
        // waits just count up. The reference keeps a held mutex alive after its handle is closed.
        // As t_owned is the calling thread's list, the id passed in must be that of the caller.
        if (m_count++ == 0) {
            m_owner = thread;
            AddRef();
            t_owned.mutexes.push_back(this);
        }
        // Abandonment is reported to the first new owner and cleared in the same step.
        return std::exchange(m_abandoned, false);
    }
    // With the state lock held; false when the thread does not own the mutex.
    bool ReleaseBy(std::thread::id thread, std::vector<MutexObject*>& freed)
    {
        if (m_count == 0 || m_owner != thread)
            return false;
        // After two waits the count is 2: the first release leaves 1 and the thread still owns the
        // mutex, the second reaches 0 and frees it.
        if (--m_count == 0) {
            m_owner = {};
            auto& owned = t_owned.mutexes;
            owned.erase(std::find(owned.begin(), owned.end(), this));
            // The reference from Acquire is left to the caller, which drops it after leaving the
            // state lock, as that may destroy the object.
            freed.push_back(this);
        }
        return true;
    }
    void Abandon()
    {
        m_count = 0;
        m_owner = {};
        m_abandoned = true;
    }

private:
    std::thread::id m_owner;  // guarded by StateLock
    unsigned m_count = 0;
    bool m_abandoned = false;
};

} // namespace

void AbandonOwnedMutexes()
{
    std::vector<MutexObject*> mutexes;
    {
        std::lock_guard guard(StateLock());
        // The swap empties the thread's list, so when a thread calls this before it ends, the
        // later call from the OwnedMutexes destructor finds nothing to abandon.
        mutexes.swap(t_owned.mutexes);
        for (MutexObject* mutex : mutexes)
            mutex->Abandon();
        NotifyStateChanged();
    }
    for (MutexObject* mutex : mutexes)
        mutex->Release();
}

} // namespace Kernel

using Kernel::EventObject;
using Kernel::MutexObject;

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCTSTR)
{
    return Kernel::ToHandle(new EventObject(manualReset != FALSE, initialState != FALSE));
}

static BOOL SetEventState(HANDLE event, bool signalled)
{
    auto object = Kernel::LookupAs<EventObject>(event);
    if (!object)
        return LastError::Fail(ERROR_INVALID_HANDLE);
    std::lock_guard guard(Kernel::StateLock());
    object->Set(signalled);
    // Clearing an event can't let a wait succeed, so only setting it wakes the waiters.
    if (signalled)
        Kernel::NotifyStateChanged();
    return TRUE;
}

BOOL SetEvent(HANDLE event)
{
    return SetEventState(event, true);
}

BOOL ResetEvent(HANDLE event)
{
    return SetEventState(event, false);
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCTSTR)
{
    auto* mutex = new MutexObject;
    if (initialOwner) {
        std::lock_guard guard(Kernel::StateLock());
        mutex->Acquire(std::this_thread::get_id());
    }
    return Kernel::ToHandle(mutex);
}

BOOL ReleaseMutex(HANDLE handle)
{
    auto mutex = Kernel::LookupAs<MutexObject>(handle);
    if (!mutex)
        return LastError::Fail(ERROR_INVALID_HANDLE);
    std::vector<MutexObject*> freed;
    {
        std::lock_guard guard(Kernel::StateLock());
        if (!mutex->ReleaseBy(std::this_thread::get_id(), freed))
            return LastError::Fail(ERROR_NOT_OWNER);
        Kernel::NotifyStateChanged();
    }
    for (MutexObject* object : freed)
        object->Release();
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    auto object = Kernel::Lookup(handle);
    if (!object)
        return LastError::Fail(ERROR_INVALID_HANDLE);
    object->Release(); // the handle's own reference; ours goes when `object` does
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // On the stack: a thread that waits for ever holds nothing of the heap while it waits. A leak
    // check that loses sight of such a thread (one given the id of a thread that has gone) then
    // has nothing of it to call lost.
    std::array<Kernel::Ref<Kernel::Object>, MAXIMUM_WAIT_OBJECTS> held;
    const auto objects = std::span(held).first(count);
    for (DWORD i = 0; i < count; ++i) {
        objects[i] = Kernel::Lookup(handles[i]);
        if (!objects[i] || !objects[i]->IsWaitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // Duplicates are refused only when waiting for all: an auto-reset event listed twice would
        // count as ready twice on one signal. With handles A, B, A the call fails at i = 2.
        if (waitAll && std::count(handles, handles + i, handles[i]) > 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = milliseconds == INFINITE ? Clock::time_point::max()
                                                   : Clock::now() + std::chrono::milliseconds(milliseconds);
    const auto self = std::this_thread::get_id();
    // Declared after the references, so it is unlocked before they are dropped on return.
    std::unique_lock lock(Kernel::StateLock());
    for (;;) {
        // Nothing is acquired until all objects are ready at the same moment, so a wait that times
        // out has taken none of them.
        if (waitAll) {
            const bool ready = std::all_of(objects.begin(), objects.end(),
                                           [&](const auto& object) { return object->IsSignalled(self); });
            if (ready) {
                DWORD result = WAIT_OBJECT_0;
                // Acquire stands first in the condition because it must run for every object, even
                // once an abandoned one is found. The first abandoned index is reported: if
                // objects 1 and 2 were abandoned, the result is 0x80 + 1 = 0x81.
                for (DWORD i = 0; i < count; ++i)
                    if (objects[i]->Acquire(self) && result == WAIT_OBJECT_0)
                        result = WAIT_ABANDONED_0 + i;
                return result;
            }
        } else {
            // The lowest signalled index wins and only that object is acquired; the others keep
            // their signals.
            for (DWORD i = 0; i < count; ++i)
                if (objects[i]->IsSignalled(self))
                    return objects[i]->Acquire(self) ? WAIT_ABANDONED_0 + i : WAIT_OBJECT_0 + i;
        }
        // Checked after the objects, so a timeout of 0 polls them once and a signal seen at the
        // deadline still counts.
        if (milliseconds == 0 || Clock::now() >= deadline)
            return WAIT_TIMEOUT;
        Kernel::WaitStateChange(lock, deadline);
    }
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ULONGLONG GetTickCount64()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 5 s and 250000000 ns give 5000 + 250 = 5250.
    return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec) / 1000000u;
}

DWORD GetTickCount()
{
    // Keeps the low 32 bits. Unsigned differences stay right across one wrap: from 0xFFFFFFF0 to
    // 0x10 is 0x20, or 32 ms.
    return static_cast<DWORD>(GetTickCount64());
}

static std::atomic_ref<LONG> Atomic(volatile LONG* value)
{
    // The interlocked calls take volatile pointers by contract; the object itself is a plain LONG.
    return std::atomic_ref<LONG>(*const_cast<LONG*>(value));
}

LONG InterlockedIncrement(volatile LONG* value)
{
    return Atomic(value).fetch_add(1) + 1;
}

LONG InterlockedDecrement(volatile LONG* value)
{
    return Atomic(value).fetch_sub(1) - 1;
}

LONG InterlockedExchange(volatile LONG* target, LONG value)
{
    return Atomic(target).exchange(value);
}

LONG InterlockedExchangeAdd(volatile LONG* addend, LONG value)
{
    return Atomic(addend).fetch_add(value);
}

LONG InterlockedCompareExchange(volatile LONG* destination, LONG exchange, LONG comparand)
{
    // On a mismatch this call writes the current value into comparand; on a match comparand
    // already equals the old value. Either way the old value is returned: with 7 stored, comparing
    // with 7 returns 7, comparing with 4 returns 7 and stores nothing.
    Atomic(destination).compare_exchange_strong(comparand, exchange);
    return comparand;
}

CSyncObject::~CSyncObject()
{
    if (m_hObject)
        CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeout)
{
    const DWORD result = WaitForSingleObject(m_hObject, timeout);
    // An abandoned mutex has been acquired too, so it counts as locked and must be unlocked.
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCTSTR name, LPSECURITY_ATTRIBUTES attributes)
{
    // For an event, initiallyOwn is the initial signalled state; note that CreateEvent takes the
    // two flags in the other order.
    m_hObject = CreateEvent(attributes, manualReset, initiallyOwn, name);
}

CMutex::CMutex(BOOL initiallyOwn, LPCTSTR name, LPSECURITY_ATTRIBUTES attributes)
{
    m_hObject = CreateMutex(attributes, initiallyOwn, name);
}

BOOL CCriticalSection::Lock(DWORD timeout)
{
    // INFINITE must not reach try_lock_for, which would treat it as a long but finite time.
    if (timeout == INFINITE) {
        m_mutex.lock();
        return TRUE;
    }
    return m_mutex.try_lock_for(std::chrono::milliseconds(timeout)) ? TRUE : FALSE;
}

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_object(object)
{
    if (initialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD timeout)
{
    if (!m_object)
        return FALSE;
    // A second call while locked does not lock the object again, so one Unlock is enough.
    if (!m_locked)
        m_locked = m_object->Lock(timeout);
    return m_locked;
}

BOOL CSingleLock::Unlock()
{
    // If the object refuses, as a mutex does when another thread owns it, m_locked stays set and
    // the result is FALSE. With nothing locked the result is TRUE.
    if (m_locked && m_object)
        m_locked = !m_object->Unlock();
    return !m_locked;
}
