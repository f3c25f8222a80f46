#pragma once
// RevertHistory: the kept originals ("_BAK_" files) of an edited photo, in the order they were kept.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "outside/kernel/RefCount.h"
#include "src/base/RefCount.h"

#include <vector>

class CArchive;

class RevertItem : public RefCount {
public:
    const CString& GetPath() const { return m_path; }
    // Sets the path when it is not empty and, with checkExists, the file exists.
    BOOL SetPath(const CString& path, BOOL checkExists);
    BOOL IsValidPath(BOOL checkExists) const;
    BOOL IsValid(BOOL checkExists) const { return IsValidPath(checkExists); }

private:
    CString m_path;
};

class RevertHistory {
public:
    RevertHistory() = default;
    RevertHistory(const RevertHistory& other);
    RevertHistory& operator=(const RevertHistory& other);

    int GetCount() const { return static_cast<int>(m_items.size()); }
    Kernel::CPtr<RevertItem> GetRevertItem(int index) const;
    BOOL AddPath(const CString& path, BOOL checkExists);
    // At that position (the end when past it), so an undone deletion puts the record back in its
    // place in the order the originals were kept.
    BOOL InsertPath(int index, const CString& path);
    // The position of the record of the path, -1 when there is none.
    int IndexOf(const CString& path) const;
    // Paths are compared exactly.
    Kernel::CPtr<RevertItem> FindRevertItem(const CString& path) const;
    BOOL RemovePath(const CString& path);
    void Serialize(CArchive& ar);

private:
    std::vector<Kernel::CPtr<RevertItem>> m_items;
};
