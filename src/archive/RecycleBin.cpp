/*
 * Copies the trash listing into counted items once, so GetAt, Find and Restore work on that
 * snapshot and see later changes of the trash only after another Load. A remembered entry is found
 * again by its values, then handed to Restore by pointer.
 */
#include "src/archive/RecycleBin.h"

#include <algorithm>

void RecycleBin::Load()
{
    Clear();
    for (const Trash::Entry& entry : Trash::List()) {
        Kernel::CPtr<RecycleBinItem> item = new RecycleBinItem;
        item->Init(entry);
        m_items.push_back(item);
    }
}

Kernel::CPtr<RecycleBinItem> RecycleBin::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return Kernel::CPtr<RecycleBinItem>();
    return m_items[static_cast<std::size_t>(index)];
}

Kernel::CPtr<RecycleBinItem> RecycleBin::Find(const CString& name, const CString& folder, const COleDateTime& date,
                                              const CString& trashName) const
{
    for (const Kernel::CPtr<RecycleBinItem>& item : m_items)
        if (item->GetName() == name && item->GetOriginalFolder() == folder && item->GetDateDeleted() == date
            && item->GetTrashName() == trashName)
            return item;
    return Kernel::CPtr<RecycleBinItem>();
}

BOOL RecycleBin::Restore(RecycleBinItem* item)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const Kernel::CPtr<RecycleBinItem>& listed) { return listed.GetPtr() == item; });
    if (item == nullptr || found == m_items.end())
        return FALSE;
    // Erasing drops the list's reference, so this one keeps the item alive for the call below. The
    // entry stays out of the list even when that call fails.
    Kernel::CPtr<RecycleBinItem> keep = *found;
    m_items.erase(found);
    return keep->Restore();
}
