#pragma once
// The bitmaps of bitmap fills and transparencies, shared by name: the one process-wide
// CBitmapTable holds a counted CBitmapTableEntry a name, which loads and keeps the picture, and
// every CRefBitmap holds one reference on the entry of its name. Names come from archives, so a
// picture is looked for only by its file-name part, in the program's texture folder.
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/Object.h"
#include "src/drawengine/LockedBitmap.h"

#include <memory>
#include <vector>

class CArchive;

class CBitmapTableEntry : public CObject {
    DECLARE_SERIAL(CBitmapTableEntry)
public:
    CBitmapTableEntry() = default;
    explicit CBitmapTableEntry(const CString& name) : m_name(name) {}

    // Name and count, then the bitmap's own record (an empty one when none is loaded).
    void Serialize(CArchive& ar) override;
    // Same name, flag and bitmap (one more reference on it), count 0.
    std::unique_ptr<CBitmapTableEntry> Clone() const;

    const CString& GetName() const { return m_name; }
    int GetCount() const { return m_count; }
    LockedBitmap* GetBitmap() const { return m_bitmap.GetPtr(); }

private:
    friend class CBitmapTable;

    int m_count = 0;
    Kernel::CPtr<LockedBitmap> m_bitmap;
    CString m_name;
    int m_flag = 1;
};

class CBitmapTable : public CObject {
    DECLARE_SERIAL(CBitmapTable)
public:
    CBitmapTable() = default;
    CBitmapTable(const CBitmapTable&) = delete;
    CBitmapTable& operator=(const CBitmapTable&) = delete;

    // The process's table.
    static CBitmapTable& Instance();
    // Where pictures are looked for; empty (as until start-up sets it) loads none.
    static void SetTextureFolder(const CString& folder);
    static const CString& GetTextureFolder();

    // The entries as an object array, empty slots as null objects; a damaged record leaves the
    // table as it was.
    void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CBitmapTable& other);

    // One more reference on the entry of name (case-sensitive), appended when there is none.
    void AddRef(const CString& name);
    // One reference fewer; at none the entry goes. The empty name is ignored; a name with no
    // entry raises the invalid-argument exception.
    void ReleaseRef(const CString& name);
    BOOL LoadEntry(CBitmapTableEntry& entry);
    // FALSE also for a name with no entry.
    BOOL LoadByName(const CString& name);
    void UnloadByName(const CString& name);
    // The name's bitmap, else that of the entry in slot 0, else none; an empty table raises the
    // invalid-argument exception.
    LockedBitmap* GetBitmap(const CString& name) const;
    // No entries, ten empty slots.
    void ResetTable();

    CBitmapTableEntry* Find(const CString& name) const;
    int GetSlotCount() const { return int(m_entries.size()); }
    CBitmapTableEntry* GetSlot(int index) const { return m_entries[std::size_t(index)].get(); }

private:
    std::vector<std::unique_ptr<CBitmapTableEntry>> m_entries;
};

class CRefBitmap : public CObject {
    DECLARE_SERIAL(CRefBitmap)
public:
    CRefBitmap();
    CRefBitmap(const CRefBitmap& other);
    CRefBitmap& operator=(const CRefBitmap& other);
    ~CRefBitmap() override;

    // The name; reading references the new name in place of the old.
    void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CRefBitmap& other);
    virtual bool IsNamed(const CRefBitmap& other) const { return m_name == other.m_name; }

    // A picture that cannot be loaded leaves this the empty name; returns 1 in every case.
    int LoadBitmap();
    void UnloadBitmap();
    LockedBitmap* GetBitmap() const;
    const CString& GetName() const { return m_name; }
    // Moves the reference to another name.
    void SetName(const CString& name);

private:
    CString m_name;
};
