/*
 * Resolves a colour to its final value by following reference names through the installed table
 * and tinting the result on the way back. A colour stores names and not pointers, so a change to a
 * table entry shows the next time a colour that refers to it is resolved. The table owns copies of
 * its colours, and both classes store themselves in an archive.
 */
#include "src/drawengine/CRefColour.h"

#include "platform/archive/Archive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRefColour, CObject, 0)
IMPLEMENT_SERIAL(CColourTable, CObject, 1)

namespace {

CColourTable* g_currentTable = nullptr;

// References through a table that loops back on itself stop here, so resolution always ends.
constexpr int kMaxChain = 64;

} // namespace

bool CRefColour::IsEqual(const CRefColour& other) const
{
    // Compares what is stored, not what it resolves to: two colours that look the same but refer
    // to different names are unequal.
    return m_name == other.m_name && m_referenceName == other.m_referenceName && m_colour == other.m_colour &&
           m_tint == other.m_tint;
}

COLORREF CRefColour::Tint(COLORREF colour, int percent)
{
    if (percent == 0)
        return colour;
    COLORREF out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int c = int((colour >> shift) & 0xFF);
        // With a channel of 200, -50 gives 200 * 50 / 100 = 100 and 50 gives 255 - 55 * 50 / 100 =
        // 228, as the division truncates. The clamp below covers percentages beyond -100 and 100.
        const int tinted = percent < 0 ? c * (percent + 100) / 100 : 255 - (255 - c) * (100 - percent) / 100;
        out |= COLORREF(std::clamp(tinted, 0, 255)) << shift;
    }
    return out;
}

COLORREF CRefColour::GetColour() const
{
    return ResolveAtDepth(0);
}

COLORREF CRefColour::ResolveAtDepth(int depth) const
{
    const CColourTable* table = CColourTable::GetCurrent();
    // The chain ends here with the stored value when there is no reference, no table, or the depth
    // limit is reached.
    if (m_referenceName.IsEmpty() || table == nullptr || depth >= kMaxChain)
        return Tint(m_colour, m_tint);
    if (m_referenceName == m_name) {
        // The table's entry of this name gives the colour; an entry that names itself (a stored
        // table is outside input) holds it, and one that refers on is followed with the chain
        // counted, never started again.
        const int found = table->Find(m_referenceName);
        if (found < 0)
            return Tint(0, m_tint);
        const CRefColour& entry = table->GetAt(found);
        return Tint(&entry == this ? m_colour : entry.ResolveAtDepth(depth + 1), m_tint);
    }
    const int referred = table->Find(m_referenceName);
    // A name that is not in the table counts as black, and the tint still applies: at 40 it gives
    // 102 in each channel.
    if (referred < 0)
        return Tint(0, m_tint);
    // If the table has an entry under this colour's own name, that entry's tint replaces the one
    // held here. Tints add up along the chain: a referred 200 at -50 resolves to 100, and a
    // further -50 makes it 50.
    const int own = table->Find(m_name);
    const int tint = own >= 0 ? table->GetAt(own).GetTint() : m_tint;
    return Tint(table->GetAt(referred).ResolveAtDepth(depth + 1), tint);
}

void CRefColour::Detach()
{
    // The value must be resolved first, as GetColour still needs the tint and both names that are
    // cleared next.
    m_colour = GetColour();
    m_tint = 0;
    m_name.Empty();
    m_referenceName.Empty();
}

bool CRefColour::RefersTo(const CString& name) const
{
    if (m_name == name)
        return true;
    if (m_name.IsEmpty())
        return false;
    const CColourTable* table = CColourTable::GetCurrent();
    CString reference = m_referenceName;
    for (int depth = 0; !reference.IsEmpty() && depth < kMaxChain; ++depth) {
        // Comparing before the lookup finds a direct reference even when no table is installed.
        if (reference == name)
            return true;
        const int found = table != nullptr ? table->Find(reference) : -1;
        if (found < 0)
            return false;
        reference = table->GetAt(found).GetReferenceName();
    }
    return false;
}

void CRefColour::RenameColour(const CString& oldName, const CString& newName)
{
    if (newName.IsEmpty() && m_name == oldName && m_name != m_referenceName)
        m_name.Empty();
}

void CRefColour::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << m_referenceName << int(m_colour) << m_tint;
        return;
    }
    int colour = 0;
    ar >> m_name >> m_referenceName >> colour >> m_tint;
    m_colour = COLORREF(colour);
}

void CColourTable::CopyFrom(const CColourTable& other)
{
    // Copying a table onto itself would otherwise empty the source before it is read.
    if (&other == this)
        return;
    RemoveAll();
    for (const auto& colour : other.m_colours)
        Add(*colour);
}

int CColourTable::Find(const CString& name) const
{
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        if (m_colours[i]->GetName().CompareNoCase(name) == 0)
            return int(i);
    return -1;
}

COLORREF CColourTable::ColourOf(const CString& name) const
{
    const int found = Find(name);
    return found >= 0 ? m_colours[std::size_t(found)]->GetColour() : COLORREF(0);
}

void CColourTable::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_colours.size()));
        for (const auto& colour : m_colours)
            ar.WriteObject(colour.get());
        return;
    }
    // A table that cannot be read whole is refused whole, and keeps what it held.
    std::vector<std::unique_ptr<CRefColour>> read;
    const DWORD_PTR count = ar.ReadCount();
    ar.RequireBytes(count, 1);
    for (DWORD_PTR i = 0; i < count; ++i) {
        auto* colour = static_cast<CRefColour*>(ar.ReadOwnedObject(RUNTIME_CLASS(CRefColour)));
        if (colour == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        read.emplace_back(colour);
    }
    // The only change to m_colours when reading. An exception before it frees the entries gathered
    // so far; after it, the old ones go with the local list.
    m_colours.swap(read);
}

CColourTable* CColourTable::GetCurrent()
{
    return g_currentTable;
}

void CColourTable::SetCurrent(CColourTable* table)
{
    // The pointer is kept as it is, so a table has to be replaced here, or cleared with null,
    // before it is destroyed.
    g_currentTable = table;
}
