/*
 * Emulates global memory handles with ordinary heap blocks kept in one process-wide table. A
 * handle is the address of its GlobalBlock but is used only as a key, and each public call takes
 * the table's mutex for its own lookup. GlobalAllocCopy and GlobalDuplicate are built from those
 * calls and hold no mutex themselves.
 */
#include "platform/ole/GlobalMemory.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

struct GlobalBlock {
    std::vector<BYTE> bytes;
    int locks = 0;
};

// Handles are looked up before use, so a stale or made-up handle is refused rather than followed.
struct GlobalTable {
    std::mutex lock;
    // The unique_ptr keeps each block at a fixed address when the map rehashes, so handles and
    // locked pointers stay valid.
    std::unordered_map<HGLOBAL, std::unique_ptr<GlobalBlock>> blocks;
};

GlobalTable& Table()
{
    static GlobalTable table;
    return table;
}

// The caller must hold the table's lock; taking it here would deadlock, as std::mutex is not
// recursive.
GlobalBlock* Find(HGLOBAL block)
{
    auto& table = Table();
    auto it = table.blocks.find(block);
    return it == table.blocks.end() ? nullptr : it->second.get();
}

} // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes)
{
    if (bytes > GlobalMemoryLimit)
        return nullptr;
    try {
        auto block = std::make_unique<GlobalBlock>();
        // resize zero-fills the bytes, whatever flags were passed.
        block->bytes.resize(bytes);
        HGLOBAL handle = block.get();
        auto& table = Table();
        std::lock_guard guard(table.lock);
        table.blocks.emplace(handle, std::move(block));
        return handle;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

LPVOID GlobalLock(HGLOBAL block)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    GlobalBlock* found = Find(block);
    if (!found)
        return nullptr;
    ++found->locks;
    // A zero-length block still locks to a valid address, one that holds nothing of ours.
    static BYTE nothing[1];
    return found->bytes.empty() ? static_cast<LPVOID>(nothing) : found->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    GlobalBlock* found = Find(block);
    if (!found || found->locks == 0)
        return FALSE;
    // With two locks the first unlock gives TRUE (one left) and the second FALSE.
    return --found->locks > 0;
}

SIZE_T GlobalSize(HGLOBAL block)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    GlobalBlock* found = Find(block);
    return found ? found->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (!block)
        return nullptr;
    // Declared before the guard so that it is destroyed after it: the bytes are released once the
    // mutex is free. The lock count is not consulted, so pointers from GlobalLock end here.
    std::unique_ptr<GlobalBlock> owned;
    auto& table = Table();
    std::lock_guard guard(table.lock);
    auto it = table.blocks.find(block);
    if (it == table.blocks.end())
        return block;
    owned = std::move(it->second);
    table.blocks.erase(it);
    return nullptr;
}

HGLOBAL GlobalAllocCopy(const void* bytes, SIZE_T size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block && size > 0) {
        std::memcpy(GlobalLock(block), bytes, size);
        GlobalUnlock(block);
    }
    return block;
}

HGLOBAL GlobalDuplicate(HGLOBAL block)
{
    const void* bytes = GlobalLock(block);
    // An empty block still locks to an address, so it is duplicated as an empty block and not
    // taken for a failure.
    if (!bytes)
        return nullptr;
    HGLOBAL copy = GlobalAllocCopy(bytes, GlobalSize(block));
    GlobalUnlock(block);
    return copy;
}
