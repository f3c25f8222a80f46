#pragma once
// Kernel::CSharedRefCount: the reference count of shared objects that archives read, which lets
// an archive hold the first reference while the read that made the object goes on.
#include "outside/kernel/RefCount.h"
#include "platform/core/Object.h"

#include <atomic>

namespace Kernel {

class CSharedRefCount : public CountedObject {
public:
    CSharedRefCount() = default;
    // A copy is a new object with references of its own.
    CSharedRefCount(const CSharedRefCount&) : CountedObject(), m_count(0), m_shared(false) {}
    CSharedRefCount& operator=(const CSharedRefCount&) { return *this; }
    virtual ~CSharedRefCount() = default;

    long AddRef() final
    {
        const long count = m_count.fetch_add(1, std::memory_order_relaxed) + 1;
        if (count > 1 && !m_shared.load(std::memory_order_relaxed))
            m_shared.store(true, std::memory_order_relaxed);
        return count;
    }

    // The new count; the last reference deletes the object once, whatever its destructor does
    // with references of its own. A release without a reference is caught in debug builds.
    long Release() final
    {
        bool last = false;
        const long count = DropReference(m_count, last);
        if (!last)
            return count;
        // The virtual deleting destructor frees the whole object from this secondary base; GCC
        // cannot see that once it inlines the call and warns of a freed interior pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
        delete this;
#pragma GCC diagnostic pop
        return 0;
    }

    // Gives back the first reference: at zero the object is deleted when a second holder had
    // taken and released it, and otherwise stays for its next holder.
    void ReleaseHold() final
    {
        long count = m_count.load(std::memory_order_relaxed);
        while (count > 0 && !m_count.compare_exchange_weak(count, count - 1, std::memory_order_relaxed)) {
        }
        if (count == 1 && m_shared.load(std::memory_order_relaxed))
            delete this;
    }

    long GetRefCount() const { return m_count.load(std::memory_order_relaxed); }

private:
    std::atomic<long> m_count{0};
    std::atomic<bool> m_shared{false}; // held by two at once at some time
};

} // namespace Kernel
