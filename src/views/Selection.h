#pragma once
// Selection: the selected cells of a photowell-family mode, in the order they were set, with
// membership tests. It never owns the items nor holds references to them.
#include "platform/core/Collections.h"
#include "platform/core/Object.h"

template <class T>
class Selection : public CObject {
public:
    using ItemArray = CTypedPtrArray<CPtrArray, T*>;

    int GetCount() const { return static_cast<int>(m_items.GetSize()); }
    // nullptr for an index outside the list, negative ones included.
    T* GetAt(int index) const { return index >= 0 && index < GetCount() ? m_items.GetAt(index) : nullptr; }
    BOOL Contains(const T* item) const
    {
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
            if (m_items.GetAt(i) == item)
                return TRUE;
        return FALSE;
    }
    void SetItems(const ItemArray& items) { m_items.Copy(items); }
    void GetItems(ItemArray& items) const { items.Copy(m_items); }
    // The first entry, for block copies; not to be read when the list is empty.
    T* const* GetData() const { return m_items.GetData(); }
    // Removes the first entry that is the item.
    void Remove(const T* item)
    {
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
            if (m_items.GetAt(i) == item) {
                m_items.RemoveAt(i);
                return;
            }
    }
    void Clear() { m_items.RemoveAll(); }

private:
    ItemArray m_items;
};
