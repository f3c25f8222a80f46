#pragma once
// Kernel::CRefCount, the intrusive reference count of the outside libraries' shared objects, and
// Kernel::CPtr, the counted pointer that holds any object with AddRef and Release.
#include <atomic>
#include <cassert>
#include <cstddef>
#include <utility>

namespace Kernel {

// Drops one reference from a count that never goes below zero and returns the new count. last
// tells the caller that it dropped the last reference and must delete the object; the count is
// then 1 again, so that a reference taken and dropped during destruction cannot delete it a
// second time. A release without a reference to drop is the caller's fault: debug builds stop
// there, others leave the count at zero.
inline long DropReference(std::atomic<long>& count, bool& last) noexcept
{
    last = false;
    long current = count.load(std::memory_order_relaxed);
    do {
        if (current <= 0) {
            assert(!"Release without a reference");
            return 0;
        }
    } while (!count.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel, std::memory_order_relaxed));
    if (current != 1)
        return current - 1;
    count.store(1, std::memory_order_relaxed);
    last = true;
    return 0;
}

// Base of a counted object. A new object has no reference yet: whoever keeps it (a CPtr or an
// explicit AddRef) takes one, and the last Release deletes it.
class CRefCount {
public:
    CRefCount() noexcept = default;
    // A copy is a new object with references of its own.
    CRefCount(const CRefCount&) noexcept {}
    CRefCount& operator=(const CRefCount&) noexcept { return *this; }
    virtual ~CRefCount() = default;

    // Returns the new count.
    long AddRef() const noexcept { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Returns the new count; at zero the object is deleted and 0 returned (see DropReference).
    long Release() const noexcept
    {
        bool last = false;
        const long count = DropReference(m_count, last);
        // The virtual deleting destructor frees the whole object from this secondary base; GCC
        // cannot see that once it inlines the call and warns of a freed interior pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
        if (last)
            delete this;
#pragma GCC diagnostic pop
        return count;
    }
    long GetRefCount() const noexcept { return m_count.load(); }

private:
    mutable std::atomic<long> m_count{0};
};

// Holds one reference to a counted object: copying adds a reference, destruction or
// reassignment releases it.
template <typename T>
class CPtr {
public:
    CPtr() noexcept = default;
    CPtr(std::nullptr_t) noexcept {}
    CPtr(T* object) noexcept : m_object(object) { AddRefObject(); }
    CPtr(const CPtr& other) noexcept : m_object(other.m_object) { AddRefObject(); }
    CPtr(CPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U>
    CPtr(const CPtr<U>& other) noexcept : m_object(other.GetPtr())
    {
        AddRefObject();
    }
    ~CPtr() { ReleaseObject(); }

    CPtr& operator=(const CPtr& other) noexcept { return *this = other.m_object; }
    CPtr& operator=(CPtr&& other) noexcept
    {
        if (this != &other) {
            ReleaseObject();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    CPtr& operator=(T* object) noexcept
    {
        // Take the new reference before dropping the old one: they may be the same object.
        if (object)
            object->AddRef();
        ReleaseObject();
        m_object = object;
        return *this;
    }

    T* GetPtr() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    operator T*() const noexcept { return m_object; }

    // Takes over a reference the caller already holds, without adding one.
    void Attach(T* object) noexcept
    {
        ReleaseObject();
        m_object = object;
    }
    // Gives the held reference to the caller, who must release it.
    T* Detach() noexcept { return std::exchange(m_object, nullptr); }

private:
    void AddRefObject() const noexcept
    {
        if (m_object)
            m_object->AddRef();
    }
    void ReleaseObject() noexcept
    {
        if (T* object = std::exchange(m_object, nullptr))
            object->Release();
    }

    T* m_object = nullptr;
};

} // namespace Kernel
