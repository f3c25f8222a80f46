/*
 * Copies, orders and stores fixed print sizes. The sort and the insertion search share one
 * comparison, so a position found by the search fits a list the sort has ordered. The array owns
 * its prints: it deletes them when emptied, and a load replaces what it held. Storing a list
 * writes the prints as objects, which brings in FixedSizePrint::Serialize for the fields.
 */
#include "src/settings/FixedSizePrint.h"

#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"

IMPLEMENT_SERIAL(FixedSizePrint, CObject, 1)

FixedSizePrint::FixedSizePrint(const FixedSizePrint& other) : CObject() { Assign(other); }

FixedSizePrint& FixedSizePrint::operator=(const FixedSizePrint& other)
{
    Assign(other);
    return *this;
}

void FixedSizePrint::Assign(const FixedSizePrint& other)
{
    m_name = other.m_name;
    m_size = other.m_size;
    m_userDefined = other.m_userDefined;
}

namespace {

// Width decides and height breaks ties: 10 x 15 comes before 10 x 20, and both before 13 x 9.
// Callers swap the arguments for "greater", so equal sizes are neither less nor greater.
bool SizeBefore(const O2DDblSize& a, const O2DDblSize& b) { return a.cx < b.cx || (a.cx == b.cx && a.cy < b.cy); }

} // namespace

BOOL FixedSizePrintSort::IsLess(FixedSizePrint* const* a, FixedSizePrint* const* b)
{
    return SizeBefore((*a)->GetSize(), (*b)->GetSize());
}

BOOL FixedSizePrintSort::IsGreater(FixedSizePrint* const* a, FixedSizePrint* const* b)
{
    return SizeBefore((*b)->GetSize(), (*a)->GetSize());
}

int FixedSizePrintInsersionSearch::Search(const O2DDblSize& size, FixedSizePrint* const* array, int count)
{
    int index = 0;
    // TRUE asks for ascending order, so the array must already be sorted that way.
    Find(TRUE, array, size, count, &index);
    return index;
}

BOOL FixedSizePrintInsersionSearch::IsLess(FixedSizePrint* const* element, const O2DDblSize& key)
{
    return SizeBefore((*element)->GetSize(), key);
}

BOOL FixedSizePrintInsersionSearch::IsGreater(FixedSizePrint* const* element, const O2DDblSize& key)
{
    return SizeBefore(key, (*element)->GetSize());
}

// Both branches must keep the same field order, because the archive holds the values one after
// another without names.
void FixedSizePrint::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, 1);
    if (ar.IsStoring())
        ar << m_name << m_size.cx << m_size.cy << m_userDefined;
    else
        ar >> m_name >> m_size.cx >> m_size.cy >> m_userDefined;
}

IMPLEMENT_SERIAL(FixedSizePrintArray, CObject, 0)

void FixedSizePrintArray::DeleteAll()
{
    for (INT_PTR i = 0; i < m_prints.GetSize(); ++i)
        delete m_prints[i];
    m_prints.RemoveAll();
}

// Only pointers move. The temporary array does not delete its elements, so each print ends up with
// exactly one owner.
void FixedSizePrintArray::Swap(FixedSizePrintArray& other) noexcept
{
    CTypedPtrArray<CObArray, FixedSizePrint*> held;
    held.Copy(m_prints);
    m_prints.Copy(other.m_prints);
    other.m_prints.Copy(held);
}

void FixedSizePrintArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_prints.GetSize()));
        for (INT_PTR i = 0; i < m_prints.GetSize(); ++i)
            ar << static_cast<const CObject*>(m_prints[i]);
        return;
    }
    DeleteAll();
    // A list that cannot be read whole is refused whole.
    try {
        const DWORD_PTR count = ar.ReadCount();
        ar.RequireBytes(count, 1);
        for (DWORD_PTR i = 0; i < count; ++i) {
            // The list deletes its prints, so each must be a print of its own: a reference back
            // to one read before would be deleted twice.
            auto* print = static_cast<FixedSizePrint*>(ar.ReadOwnedObject(RUNTIME_CLASS(FixedSizePrint)));
            // A stored null is refused, because the comparisons above dereference list elements
            // without a check.
            if (print == nullptr)
                AfxThrowArchiveException(CArchiveException::badClass);
            m_prints.Add(print);
        }
    } catch (...) {
        DeleteAll();
        throw;
    }
}
