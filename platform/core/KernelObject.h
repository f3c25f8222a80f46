#pragma once
// The objects behind the layer's HANDLEs: events, mutexes, threads, files, ports and change
// notifications share one base, one reference count and one lock that every wait sleeps on.
// Only the layer itself includes this; the program sees opaque HANDLEs.
#include "platform/core/WinTypes.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace Kernel {

// The one lock that guards the signal state of every waitable object.
std::mutex& StateLock();
// Wakes every waiter so it looks at the objects again; call after changing a signal state.
void NotifyStateChanged();
// Sleeps on the state lock until notified or until the deadline (nullopt-free: max() = forever).
void WaitStateChange(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline);

class Object;
template <class T>
class Ref;
Ref<Object> Lookup(HANDLE handle);

class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void AddRef();
    void Release();

    // Whether WaitForSingleObject accepts the object.
    virtual bool IsWaitable() const { return false; }
    // With the state lock held: would a wait by this thread be satisfied now?
    virtual bool IsSignalled(std::thread::id) const { return false; }
    // With the state lock held: the wait was satisfied; take what it takes (an auto-reset
    // event's signal, a mutex's ownership). Returns true when the mutex had been abandoned.
    virtual bool Acquire(std::thread::id) { return false; }

private:
    friend Ref<Object> Lookup(HANDLE handle);
    int m_references = 1; // guarded by the registry lock
};

// A counted reference, for holding an object across a wait or a call.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* adopted) : m_object(adopted) {}
    Ref(const Ref& other) : m_object(other.m_object) { if (m_object) m_object->AddRef(); }
    Ref(Ref&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    Ref& operator=(Ref other) { std::swap(m_object, other.m_object); return *this; }
    ~Ref() { if (m_object) m_object->Release(); }
    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    T* Detach() { T* object = m_object; m_object = nullptr; return object; }

private:
    T* m_object = nullptr;
};

// A new reference to the live object behind the handle, of the given kind, or an empty one
// (a closed, foreign or wrong-kind handle).
Ref<Object> Lookup(HANDLE handle);
template <class T>
Ref<T> LookupAs(HANDLE handle)
{
    Ref<Object> object = Lookup(handle);
    if (!dynamic_cast<T*>(object.Get()))
        return {};
    return Ref<T>(static_cast<T*>(object.Detach()));
}

// The handle that stands for an object; the handle owns the reference it is given.
inline HANDLE ToHandle(Object* object) { return static_cast<HANDLE>(object); }

// An open file or folder handle over a descriptor.
class FileObject : public Object {
public:
    FileObject(int descriptor, std::string filePath, bool directory)
        : fd(descriptor), path(std::move(filePath)), isDirectory(directory) {}
    ~FileObject() override;

    const int fd;
    const std::string path;
    const bool isDirectory;

    // State another part of the layer keeps with the handle (the folder watcher's), released
    // with it.
    struct Attachment {
        virtual ~Attachment() = default;
    };
    std::mutex attachmentLock;
    std::unique_ptr<Attachment> attachment;
};

// Marks the calling thread's mutexes abandoned; runs when a thread ends.
void AbandonOwnedMutexes();

} // namespace Kernel
