#include "platform/core/FixedBlockPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define LUMIVAULT_POOL_PASSTHROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMIVAULT_POOL_PASSTHROUGH 1
#endif
#endif

namespace {

constexpr std::size_t kBlockAlignment = alignof(std::max_align_t);

std::size_t RoundUp(std::size_t value, std::size_t step) { return (value + step - 1) / step * step; }

} // namespace

// The header at the start of each slab; a block finds its slab by rounding its address down.
struct FixedBlockPool::Slab {
    Slab* previous = nullptr;
    Slab* next = nullptr;
    bool linked = false;
    void* freed = nullptr; // blocks given back, each holding the next
    char* uncut;           // blocks never handed out start here
    char* end;
    std::size_t live = 0;
};

class FixedBlockPool::SpareMaker {
public:
    // Null where no thread could be started; pools then make every slab themselves.
    static SpareMaker* Instance()
    {
        // Never destroyed: its thread runs until the program ends.
        static SpareMaker* const maker = [] {
            auto* made = new SpareMaker;
            try {
                std::thread([made] { made->Run(); }).detach();
            } catch (const std::system_error&) {
                delete made;
                return static_cast<SpareMaker*>(nullptr);
            }
            return made;
        }();
        return maker;
    }

    void Ask(FixedBlockPool* pool)
    {
        {
            std::lock_guard guard(m_lock);
            if (std::find(m_asked.begin(), m_asked.end(), pool) != m_asked.end())
                return;
            m_asked.push_back(pool);
        }
        m_changed.notify_all();
    }

    // After this the maker no longer touches the pool.
    void Forget(FixedBlockPool* pool)
    {
        std::unique_lock guard(m_lock);
        m_asked.erase(std::remove(m_asked.begin(), m_asked.end(), pool), m_asked.end());
        m_changed.wait(guard, [&] { return m_making != pool; });
    }

private:
    void Run()
    {
        std::unique_lock guard(m_lock);
        for (;;) {
            m_changed.wait(guard, [&] { return !m_asked.empty(); });
            FixedBlockPool* pool = m_asked.front();
            m_asked.pop_front();
            if (pool->m_spare.load(std::memory_order_acquire))
                continue;
            m_making = pool;
            guard.unlock();
            Slab* slab = MapSlab(true);
            // Where the system gave small pages, each is touched so that its fault is taken here.
            if (slab) {
                for (char* page = slab->uncut; page < slab->end; page += 4096)
                    *reinterpret_cast<volatile char*>(page) = 0;
            }
            guard.lock();
            Slab* none = nullptr;
            if (slab && !pool->m_spare.compare_exchange_strong(none, slab, std::memory_order_acq_rel))
                ::munmap(slab, SlabSize);
            m_making = nullptr;
            m_changed.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<FixedBlockPool*> m_asked;
    FixedBlockPool* m_making = nullptr;
};

FixedBlockPool::FixedBlockPool(std::size_t blockSize)
    : m_blockSize(RoundUp(blockSize < sizeof(void*) ? sizeof(void*) : blockSize, kBlockAlignment))
{
}

FixedBlockPool::~FixedBlockPool()
{
    if (m_spareAsked) {
        if (SpareMaker* maker = SpareMaker::Instance())
            maker->Forget(this);
    }
    if (Slab* spare = m_spare.exchange(nullptr))
        ::munmap(spare, SlabSize);
    while (m_withRoom && m_withRoom->live == 0) {
        Slab* slab = m_withRoom;
        Unlink(slab);
        ::munmap(slab, SlabSize);
    }
}

void FixedBlockPool::SpinLock::Wait() const
{
    for (int spins = 0; m_held.load(std::memory_order_relaxed); ++spins) {
        if (spins >= 64)
            std::this_thread::yield();
    }
}

FixedBlockPool::Slab* FixedBlockPool::MapSlab(bool hugePages)
{
    // Twice the size is mapped so that an aligned slab lies inside it; the rest is given back.
    const std::size_t mapped = 2 * SlabSize;
    void* base = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(base);
    const std::uintptr_t aligned = RoundUp(start, SlabSize);
    if (aligned > start)
        ::munmap(base, aligned - start);
    if (const std::uintptr_t tail = start + mapped - (aligned + SlabSize); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + SlabSize), tail);
    // One fault fills a huge page where small pages take one each; where the system gives none,
    // the slab is made of small pages as before.
    if (hugePages)
        ::madvise(reinterpret_cast<void*>(aligned), SlabSize, MADV_HUGEPAGE);
    auto* slab = new (reinterpret_cast<void*>(aligned)) Slab;
    slab->uncut = reinterpret_cast<char*>(aligned + RoundUp(sizeof(Slab), kBlockAlignment));
    slab->end = reinterpret_cast<char*>(aligned + SlabSize);
    return slab;
}

void FixedBlockPool::Link(Slab* slab)
{
    slab->previous = nullptr;
    slab->next = m_withRoom;
    if (m_withRoom)
        m_withRoom->previous = slab;
    m_withRoom = slab;
    slab->linked = true;
}

void FixedBlockPool::Unlink(Slab* slab)
{
    if (slab->previous)
        slab->previous->next = slab->next;
    else
        m_withRoom = slab->next;
    if (slab->next)
        slab->next->previous = slab->previous;
    slab->previous = slab->next = nullptr;
    slab->linked = false;
}

void* FixedBlockPool::Allocate()
{
#ifdef LUMIVAULT_POOL_PASSTHROUGH
    // The address sanitizer sees each object's use after free only in blocks of its own.
    std::lock_guard guard(m_lock);
    ++m_liveCount;
    return ::operator new(m_blockSize);
#else
    std::lock_guard guard(m_lock);
    if (!m_withRoom) {
        // A pool past its first slab is filling with a large album; a small album's one slab
        // stays in small pages, so it holds only the memory it touched.
        Slab* slab = m_spare.exchange(nullptr, std::memory_order_acq_rel);
        if (!slab)
            slab = MapSlab(m_slabCount > 0);
        if (!slab)
            throw std::bad_alloc();
        ++m_slabCount;
        Link(slab);
        if (m_slabCount > 1) {
            if (SpareMaker* maker = SpareMaker::Instance()) {
                m_spareAsked = true;
                maker->Ask(this);
            }
        }
    }
    Slab* slab = m_withRoom;
    void* block;
    if (slab->freed) {
        block = slab->freed;
        slab->freed = *static_cast<void**>(block);
    } else {
        block = slab->uncut;
        slab->uncut += m_blockSize;
    }
    ++slab->live;
    ++m_liveCount;
    if (!slab->freed && slab->end - slab->uncut < static_cast<std::ptrdiff_t>(m_blockSize))
        Unlink(slab);
    return block;
#endif
}

void FixedBlockPool::Free(void* block)
{
    if (!block)
        return;
#ifdef LUMIVAULT_POOL_PASSTHROUGH
    std::lock_guard guard(m_lock);
    --m_liveCount;
    ::operator delete(block);
#else
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(SlabSize - 1));
    std::lock_guard guard(m_lock);
    *static_cast<void**>(block) = slab->freed;
    slab->freed = block;
    --slab->live;
    --m_liveCount;
    if (!slab->linked)
        Link(slab);
    // An empty slab goes unless it is the only one with room, which would only be mapped again.
    if (slab->live == 0 && (slab->previous || slab->next)) {
        Unlink(slab);
        --m_slabCount;
        ::munmap(slab, SlabSize);
    }
#endif
}

std::size_t FixedBlockPool::GetLiveBlockCount()
{
    std::lock_guard guard(m_lock);
    return m_liveCount;
}

std::size_t FixedBlockPool::GetSlabBytes()
{
    std::lock_guard guard(m_lock);
    return m_slabCount * SlabSize;
}
