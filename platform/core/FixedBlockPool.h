#pragma once
// FixedBlockPool: blocks of one size for a class's own operator new and delete, cut from 2 MB
// slabs with no allocator header each, so a million small objects cost their size and no more.
// A slab that no longer holds a block goes back to the system (the last one with room stays).
// Any thread may allocate and free.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>

class FixedBlockPool {
public:
    explicit FixedBlockPool(std::size_t blockSize);
    // Blocks still out keep their slabs.
    ~FixedBlockPool();
    FixedBlockPool(const FixedBlockPool&) = delete;
    FixedBlockPool& operator=(const FixedBlockPool&) = delete;

    // Throws std::bad_alloc when the system gives no memory.
    void* Allocate();
    // A block this pool gave; null is ignored.
    void Free(void* block);

    std::size_t GetBlockSize() const { return m_blockSize; }
    // Blocks handed out and not freed, and the bytes of the slabs that hold them.
    std::size_t GetLiveBlockCount();
    std::size_t GetSlabBytes();

    static constexpr std::size_t SlabSize = std::size_t(2) << 20;

private:
    struct Slab;
    // Held for a few instructions at a time, so a waiter spins rather than sleeps; a mutex's
    // own cost was a large share of making a million objects.
    class SpinLock {
    public:
        void lock()
        {
            while (m_held.exchange(true, std::memory_order_acquire))
                Wait();
        }
        void unlock() { m_held.store(false, std::memory_order_release); }

    private:
        void Wait() const;
        std::atomic<bool> m_held{false};
    };

    // Makes pools' next slabs on a thread of its own: the system clears a slab's 2 MB on its
    // first touch, which would otherwise hold up whoever is filling the pool with a large album.
    class SpareMaker;

    // Null when the system gives no memory. Huge pages are asked for when given.
    static Slab* MapSlab(bool hugePages);
    void Link(Slab* slab);
    void Unlink(Slab* slab);

    const std::size_t m_blockSize;
    SpinLock m_lock;
    // Slabs with room for another block; the first is cut from first.
    Slab* m_withRoom = nullptr;
    std::size_t m_slabCount = 0;
    std::size_t m_liveCount = 0;
    // A slab made ahead, not yet linked; the pool has asked for one since its second slab.
    std::atomic<Slab*> m_spare{nullptr};
    bool m_spareAsked = false;
};

// A base that gives a class its own pool: class Item : public PooledObject<Item>. Objects of
// classes derived from it, of other sizes, still come from the heap; a class whose objects are
// deleted through a base pointer needs a virtual destructor, so that delete sees their size.
template <class T>
class PooledObject {
public:
    static void* operator new(std::size_t size) { return size == sizeof(T) ? Pool().Allocate() : ::operator new(size); }
    static void operator delete(void* block, std::size_t size)
    {
        if (size == sizeof(T))
            Pool().Free(block);
        else
            ::operator delete(block);
    }

private:
    static FixedBlockPool& Pool()
    {
        static_assert(sizeof(T) <= FixedBlockPool::SlabSize / 64, "a slab holds many objects");
        // Never destroyed: objects may outlive every static of the program.
        static FixedBlockPool* pool = new FixedBlockPool(sizeof(T));
        return *pool;
    }
};
