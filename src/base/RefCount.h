#pragma once
// RefCount: the intrusive reference count of every shared album record (items, tags, commands).
// It counts as the outside libraries' counted objects do (Kernel::DropReference).
#include "outside/kernel/RefCount.h"
#include "platform/core/WinTypes.h"

#include <atomic>

class RefCount {
public:
    RefCount() = default;
    RefCount(const RefCount&) : m_count(0) {}
    RefCount& operator=(const RefCount&) { return *this; }
    virtual ~RefCount() = default;

    long AddRef() { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }

    // The new count; the last reference deletes the object once, whatever its destructor does
    // with references of its own. A release without a reference is caught in debug builds.
    long Release()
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

    long GetRefCount() const { return m_count.load(std::memory_order_relaxed); }

private:
    std::atomic<long> m_count{0};
};
