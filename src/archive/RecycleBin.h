#pragma once
// RecycleBin: what the trash holds, listed once, and the way one remembered entry is found again
// and put back.
#include "outside/kernel/RefCount.h"
#include "src/archive/RecycleBinItem.h"

#include <vector>

class RecycleBin {
public:
    RecycleBin() = default;
    virtual ~RecycleBin() = default;

    void Load();
    void Clear() { m_items.clear(); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    Kernel::CPtr<RecycleBinItem> GetAt(int index) const;
    // The entry with this trash name, name, original folder and deletion time, all compared
    // exactly: the time alone has one-second steps, the trash name is unique.
    Kernel::CPtr<RecycleBinItem> Find(const CString& name, const CString& folder, const COleDateTime& date,
                                      const CString& trashName) const;
    // Takes the entry out of the list and puts it back; FALSE when it is not listed or could not be restored.
    BOOL Restore(RecycleBinItem* item);

private:
    std::vector<Kernel::CPtr<RecycleBinItem>> m_items;
};
