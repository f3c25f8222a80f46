#pragma once
// HeldItems: an item list on whose items the holder keeps one reference each.
#include "platform/core/Collections.h"

class AlbumItem;

class HeldItems {
public:
    HeldItems() = default;
    ~HeldItems() { RemoveAll(); }
    HeldItems(const HeldItems&) = delete;
    HeldItems& operator=(const HeldItems&) = delete;

    // The new items are referenced before the old ones are released.
    void Assign(const CPtrArray& items);
    void Add(AlbumItem* item);
    void RemoveAll();

    const CPtrArray& Items() const { return m_items; }
    INT_PTR GetSize() const { return m_items.GetSize(); }
    bool IsEmpty() const { return m_items.IsEmpty(); }
    AlbumItem* At(INT_PTR index) const { return static_cast<AlbumItem*>(m_items[index]); }

private:
    CPtrArray m_items;
};

// Broadcasts an AlbumItemHint to every receiver, naming the items.
void SendItemsHint(int hintId, int step, const CPtrArray& items);
