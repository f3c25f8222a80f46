#pragma once
// RefCount: the intrusive reference count of every shared album record (items, tags, commands).
// It counts as the outside libraries' counted objects do (Kernel::DropReference).
#include "outside/kernel/RefCount.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

#include <atomic>

class RefCount : public CountedObject {
public:
    RefCount() = default;
    RefCount(const RefCount&) : CountedObject(), m_count(0), m_shared(false) {}
    RefCount& operator=(const RefCount&) { return *this; }
    virtual ~RefCount() = default;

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
        const long count = Kernel::DropReference(m_count, last);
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
