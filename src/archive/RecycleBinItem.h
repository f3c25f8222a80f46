#pragma once
// RecycleBinItem: one entry of the trash (what was deleted, from where, when, and its own name
// inside the trash), which can be put back where it came from.
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/Trash.h"
#include "src/base/RefCount.h"

class RecycleBinItem : public RefCount {
public:
    RecycleBinItem() = default;

    void Init(const Trash::Entry& entry);
    void Clear();
    // Puts the entry back, first moving aside whatever took its place meanwhile; never replaces
    // anything. FALSE when it could not.
    BOOL Restore();
    // Renames what exists at the path to the first free "path-n"; TRUE when the place is free
    // afterwards.
    static BOOL MakeRoom(const CString& path);

    const CString& GetName() const { return m_entry.name; }
    const CString& GetOriginalFolder() const { return m_entry.originalFolder; }
    const CString& GetTrashName() const { return m_entry.trashName; }
    const COleDateTime& GetDateDeleted() const { return m_dateDeleted; }
    const Trash::Entry& GetEntry() const { return m_entry; }

private:
    Trash::Entry m_entry;
    COleDateTime m_dateDeleted;
};
