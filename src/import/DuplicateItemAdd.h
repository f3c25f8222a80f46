#pragma once
// DuplicateItemAdd: one file an add left out because the album (or another running add) already
// has it, either by its path or by its picture's checksum.
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class AlbumItem;

// The checksum a path match carries: no picture was compared.
inline constexpr DWORD DuplicateNoCrc = 0xFFFFFFFFu;

class DuplicateItemAdd {
public:
    DuplicateItemAdd() = default;
    DuplicateItemAdd(const DuplicateItemAdd& other);
    DuplicateItemAdd& operator=(const DuplicateItemAdd& other);
    virtual ~DuplicateItemAdd();

    // Takes a reference on the new item and lets go of the previous one.
    void Set(AlbumItem* item, const CString& path, DWORD crc, BOOL byPath);

    // TRUE when the file was left out for its path, FALSE when for its picture.
    BOOL IsByPath() const { return m_byPath; }
    // The item made for the file, not the album's own item.
    AlbumItem* GetItem() const { return m_item; }
    DWORD GetCrc() const { return m_crc; }
    const CString& GetPath() const { return m_path; }

private:
    BOOL m_byPath = FALSE;
    Kernel::CPtr<AlbumItem> m_item;
    DWORD m_crc = DuplicateNoCrc;
    CString m_path;
};
