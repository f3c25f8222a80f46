#pragma once
// RefCount: the intrusive reference count of every shared album record (items, tags, commands).
#include "platform/core/WinTypes.h"

#include <atomic>

class RefCount {
public:
    RefCount() = default;
    RefCount(const RefCount&) : m_count(0) {}
    RefCount& operator=(const RefCount&) { return *this; }
    virtual ~RefCount() = default;

    long AddRef() { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }

    // At zero the count is set back to 1 first, so a reference taken and dropped again while
    // the destructor runs cannot start a second deletion.
    long Release()
    {
        const long count = m_count.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (count != 0)
            return count;
        m_count.store(1, std::memory_order_relaxed);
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
