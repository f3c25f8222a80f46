#pragma once
// Kernel::CRefCount, the intrusive reference count of the outside libraries' shared objects, and
// Kernel::CPtr, the counted pointer that holds any object with AddRef and Release.
#include <atomic>
#include <cstddef>
#include <utility>

namespace Kernel {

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
    long AddRef() const noexcept { return ++m_count; }
    // Returns the new count; at zero the object is deleted and 0 returned. The count is set
    // back to 1 first, so that a reference taken and dropped during destruction cannot delete
    // the object a second time. A Release without a reference to drop does nothing.
    long Release() const noexcept
    {
        long count = m_count.load();
        do {
            if (count <= 0)
                return 0;
        } while (!m_count.compare_exchange_weak(count, count - 1));
        if (count - 1 != 0)
            return count - 1;
        m_count.store(1);
        delete this;
        return 0;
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
