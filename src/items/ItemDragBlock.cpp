/*
 * Packs album items into a global memory block for drag and clipboard, and unpacks such blocks
 * again. The writer also records the block's GUID and its items in a list private to the process.
 * The reader takes its items from that list: the references in the block are only compared with
 * it, never dereferenced. A mutex guards the list, which drops its oldest entry once it holds more
 * than sixteen.
 */
#include "src/items/ItemDragBlock.h"

#include "outside/kernel/RefCount.h"
#include "platform/ole/GlobalMemory.h"
#include "src/base/NewGuid.h"
#include "src/items/AlbumItem.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace {

// With 4 + 16 = 20 header bytes and 8-byte references, three items need 44 bytes. The references
// then start at an offset that is not a multiple of 8, hence memcpy instead of pointer casts.
constexpr SIZE_T kHeaderSize = sizeof(DWORD) + sizeof(GUID);
constexpr SIZE_T kReferenceSize = sizeof(std::uintptr_t);
// Drags still being read; older blocks are forgotten.
constexpr std::size_t kRememberedBlocks = 16;

struct WrittenBlock {
    GUID guid;
    std::vector<Kernel::CPtr<AlbumItem>> items;
};

std::mutex g_lock;
std::deque<WrittenBlock> g_written;

} // namespace

SIZE_T ItemDragBlockSize(INT_PTR count) { return kHeaderSize + static_cast<SIZE_T>(count) * kReferenceSize; }

HGLOBAL WriteItemDragBlock(const CPtrArray& items)
{
    if (items.IsEmpty())
        return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, ItemDragBlockSize(items.GetSize()));
    auto* bytes = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    // Covers a failed allocation as well as a failed lock; only the latter leaves a block to free.
    if (!bytes) {
        if (block)
            GlobalFree(block);
        return nullptr;
    }
    WrittenBlock written{NewGuid(), {}};
    const DWORD count = static_cast<DWORD>(items.GetSize());
    std::memcpy(bytes, &count, sizeof count);
    std::memcpy(bytes + sizeof count, &written.guid, sizeof(GUID));
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const auto reference = reinterpret_cast<std::uintptr_t>(items[i]);
        std::memcpy(bytes + kHeaderSize + static_cast<SIZE_T>(i) * kReferenceSize, &reference, kReferenceSize);
        written.items.emplace_back(static_cast<AlbumItem*>(items[i]));
    }
    GlobalUnlock(block);
    std::lock_guard<std::mutex> guard(g_lock);
    g_written.push_back(std::move(written));
    if (g_written.size() > kRememberedBlocks)
        g_written.pop_front();
    return block;
}

BOOL ReadAlbumItemDragData(HGLOBAL block, CPtrArray& items, GUID& guid)
{
    items.RemoveAll();
    const SIZE_T size = GlobalSize(block);
    const auto* bytes = size >= kHeaderSize ? static_cast<const BYTE*>(GlobalLock(block)) : nullptr;
    if (!bytes)
        return FALSE;
    DWORD count = 0;
    GUID blockGuid;
    std::memcpy(&count, bytes, sizeof count);
    std::memcpy(&blockGuid, bytes + sizeof count, sizeof(GUID));
    // Dividing the space avoids the overflow that multiplying an arbitrary count could cause.
    // Larger blocks pass, since GlobalSize may exceed the size requested.
    BOOL valid = count <= (size - kHeaderSize) / kReferenceSize;
    // Held until the items are copied out, because a concurrent write could drop the entry that
    // written points to.
    std::lock_guard<std::mutex> guard(g_lock);
    const WrittenBlock* written = nullptr;
    for (const WrittenBlock& entry : g_written)
        if (entry.guid == blockGuid)
            written = &entry;
    valid = valid && written && written->items.size() == count;
    for (DWORD i = 0; valid && i < count; ++i) {
        std::uintptr_t reference = 0;
        std::memcpy(&reference, bytes + kHeaderSize + i * kReferenceSize, kReferenceSize);
        valid = reference == reinterpret_cast<std::uintptr_t>(written->items[i].GetPtr());
    }
    // All or nothing: on failure items stays empty and guid keeps its old value.
    if (valid) {
        for (const auto& item : written->items)
            items.Add(item.GetPtr());
        guid = blockGuid;
    }
    GlobalUnlock(block);
    return valid;
}
