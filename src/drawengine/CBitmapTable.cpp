/*
 * Keeps named pictures in one process-wide table and counts the references to each. A CRefBitmap
 * takes its count when it is made or renamed and gives it back when it goes, while the picture is
 * read from the texture folder only when LoadBitmap asks for it. An entry whose count runs out
 * leaves an empty slot, so each walk over the slots must allow for null. Slot 0 doubles as the
 * fallback picture for names that have none.
 */
#include "src/drawengine/CBitmapTable.h"

#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileSystem.h"
#include "src/drawengine/LockedLTB.h"

#include <algorithm>

IMPLEMENT_SERIAL(CBitmapTableEntry, CObject, 1)
IMPLEMENT_SERIAL(CBitmapTable, CObject, 1)
IMPLEMENT_SERIAL(CRefBitmap, CObject, 0)

namespace {

constexpr int kGrowStep = 10;

CString& TextureFolder()
{
    static CString folder;
    return folder;
}

// The picture a stored name stands for: its last path component inside the texture folder, or
// nothing for a name that has none (empty, "." or "..") or with no folder set.
CString TexturePath(const CString& name)
{
    const CString& folder = TextureFolder();
    // Either separator may end the folder part, so the later one counts: a\b/wood.bmp gives
    // wood.bmp. With neither present both searches return -1 and Mid(0) keeps the whole name.
    const int slash = std::max(name.ReverseFind(u'/'), name.ReverseFind(u'\\'));
    const CString leaf = name.Mid(slash + 1);
    if (folder.IsEmpty() || leaf.IsEmpty() || leaf == u"." || leaf == u"..")
        return CString();
    return folder + u"/" + leaf;
}

// A reference's own release: the table may have been reset under it, which must not make a
// destructor or a rename throw.
void ReleaseHeld(const CString& name)
{
    try {
        CBitmapTable::Instance().ReleaseRef(name);
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace

void CBitmapTableEntry::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << m_count;
        if (m_bitmap)
            m_bitmap->Serialize(ar);
        else
            LockedLTB().Serialize(ar);
        return;
    }
    // Reading goes through locals, so an exception halfway leaves the old name, count and bitmap
    // in place. m_flag is not part of the record.
    CString name;
    int count = 0;
    ar >> name >> count;
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->Serialize(ar);
    m_name = name;
    m_count = count;
    m_bitmap = bitmap;
}

std::unique_ptr<CBitmapTableEntry> CBitmapTableEntry::Clone() const
{
    auto clone = std::make_unique<CBitmapTableEntry>(m_name);
    clone->m_flag = m_flag;
    clone->m_bitmap = m_bitmap;
    return clone;
}

CBitmapTable& CBitmapTable::Instance()
{
    // A CRefBitmap of static lifetime calls this from its constructor, so the table is complete
    // before it and destroyed after it; the release in its destructor still finds a live table.
    static CBitmapTable table;
    return table;
}

void CBitmapTable::SetTextureFolder(const CString& folder)
{
    TextureFolder() = folder;
}

const CString& CBitmapTable::GetTextureFolder()
{
    return TextureFolder();
}

void CBitmapTable::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_entries.size()));
        for (const auto& entry : m_entries)
            ar.WriteObject(entry.get());
        return;
    }
    std::vector<std::unique_ptr<CBitmapTableEntry>> read;
    const DWORD_PTR count = ar.ReadCount();
    ar.RequireBytes(count, 2);
    for (DWORD_PTR i = 0; i < count; ++i)
        read.emplace_back(static_cast<CBitmapTableEntry*>(ar.ReadOwnedObject(RUNTIME_CLASS(CBitmapTableEntry))));
    m_entries.swap(read);
}

void CBitmapTable::CopyFrom(const CBitmapTable& other)
{
    if (&other == this)
        return;
    ResetTable();
    m_entries.resize(other.m_entries.size());
    for (std::size_t i = 0; i < other.m_entries.size(); ++i)
        if (other.m_entries[i])
            m_entries[i] = other.m_entries[i]->Clone();
}

CBitmapTableEntry* CBitmapTable::Find(const CString& name) const
{
    for (const auto& entry : m_entries)
        if (entry && entry->m_name == name)
            return entry.get();
    return nullptr;
}

void CBitmapTable::AddRef(const CString& name)
{
    if (CBitmapTableEntry* entry = Find(name)) {
        ++entry->m_count;
        return;
    }
    auto entry = std::make_unique<CBitmapTableEntry>(name);
    entry->m_count = 1;
    m_entries.push_back(std::move(entry));
}

void CBitmapTable::ReleaseRef(const CString& name)
{
    if (name.IsEmpty())
        return;
    for (auto& entry : m_entries) {
        if (entry && entry->m_name == name) {
            // Only the slot's content goes: erasing the slot would shift the others and could put
            // another entry in slot 0. A clone starts at count 0, so without an AddRef its first
            // release drops it too.
            if (--entry->m_count <= 0)
                entry.reset();
            return;
        }
    }
    AfxThrowInvalidArgException();
}

BOOL CBitmapTable::LoadEntry(CBitmapTableEntry& entry)
{
    if (entry.m_bitmap)
        return TRUE;
    const CString path = TexturePath(entry.m_name);
    if (path.IsEmpty())
        return FALSE;
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    if (!bitmap->Load(path))
        return FALSE;
    entry.m_bitmap = bitmap;
    return TRUE;
}

BOOL CBitmapTable::LoadByName(const CString& name)
{
    CBitmapTableEntry* entry = Find(name);
    return entry != nullptr ? LoadEntry(*entry) : FALSE;
}

void CBitmapTable::UnloadByName(const CString& name)
{
    if (CBitmapTableEntry* entry = Find(name))
        entry->m_bitmap = nullptr;
}

LockedBitmap* CBitmapTable::GetBitmap(const CString& name) const
{
    if (m_entries.empty())
        AfxThrowInvalidArgException();
    // Slot 0 steps in both for a name without an entry and for an entry whose picture is not
    // loaded. The result is still null when slot 0 is empty or has no bitmap.
    const CBitmapTableEntry* first = m_entries[0].get();
    const CBitmapTableEntry* entry = Find(name);
    if (entry == nullptr)
        entry = first;
    if (entry != nullptr && entry->m_bitmap)
        return entry->m_bitmap.GetPtr();
    return first != nullptr ? first->m_bitmap.GetPtr() : nullptr;
}

void CBitmapTable::ResetTable()
{
    m_entries.clear();
    // AddRef appends and never fills an empty slot, so the first new name after a reset lands in
    // slot 10 and slot 0 stays null.
    m_entries.resize(kGrowStep);
}

CRefBitmap::CRefBitmap()
{
    CBitmapTable::Instance().AddRef(m_name);
}

CRefBitmap::CRefBitmap(const CRefBitmap& other) : CObject(), m_name(other.m_name)
{
    CBitmapTable::Instance().AddRef(m_name);
}

CRefBitmap& CRefBitmap::operator=(const CRefBitmap& other)
{
    CopyFrom(other);
    return *this;
}

CRefBitmap::~CRefBitmap()
{
    ReleaseHeld(m_name);
}

void CRefBitmap::SetName(const CString& name)
{
    // The new reference comes before the old release: setting the same name again at count 1 goes
    // 1, 2, 1, where the other order would reach 0 and drop the entry with its loaded picture.
    CBitmapTable::Instance().AddRef(name);
    ReleaseHeld(m_name);
    m_name = name;
}

void CRefBitmap::CopyFrom(const CRefBitmap& other)
{
    if (&other != this)
        SetName(other.m_name);
}

void CRefBitmap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name;
        return;
    }
    CString name;
    ar >> name;
    SetName(name);
}

int CRefBitmap::LoadBitmap()
{
    CBitmapTable& table = CBitmapTable::Instance();
    if (!table.LoadByName(m_name)) {
        ReleaseHeld(m_name);
        // The reference was given back just above, so the name must go empty: ReleaseRef ignores
        // the empty name, and the destructor then releases nothing a second time.
        m_name.Empty();
    }
    return 1;
}

void CRefBitmap::UnloadBitmap()
{
    CBitmapTable::Instance().UnloadByName(m_name);
}

LockedBitmap* CRefBitmap::GetBitmap() const
{
    return CBitmapTable::Instance().GetBitmap(m_name);
}
