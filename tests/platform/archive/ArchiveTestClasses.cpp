/*
 * Gives the tracked test classes their archive code. Each Serialize writes and reads its fields in
 * one fixed order, so its two branches must change together. The live set gains and loses entries
 * through the Tracked constructor and destructor, and DeleteAll drains it.
 */
#include "tests/platform/archive/ArchiveTestClasses.h"

#include <vector>

namespace ArchiveTest {

std::set<Tracked*>& Tracked::Live()
{
    static std::set<Tracked*> live;
    return live;
}

void Tracked::DeleteAll()
{
    // Deletes from a copy, because each destructor erases its object from the live set and would
    // invalidate an iterator over it.
    const std::vector<Tracked*> all(Live().begin(), Live().end());
    for (Tracked* pObject : all)
        delete pObject;
}

IMPLEMENT_SERIAL(Foo, CObject, 3)

void Foo::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}

IMPLEMENT_SERIAL(TagRecord, CObject, 1)

void TagRecord::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_name << m_pParent;
    else
        ar >> m_name >> m_pParent;
}

IMPLEMENT_SERIAL(ItemRecord, CObject, 8)

void ItemRecord::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_path << m_pTag << m_pOtherTag << m_date;
    else
        ar >> m_path >> m_pTag >> m_pOtherTag >> m_date;
}

IMPLEMENT_SERIAL(Versioned, CObject, VERSIONABLE_SCHEMA | 2)

void Versioned::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_first << m_second;
        return;
    }
    m_schemaSeen = ar.GetObjectSchema();
    ar >> m_first;
    // For a schema 1 object m_second keeps its initial -1.
    if (m_schemaSeen >= 2)
        ar >> m_second;
}

IMPLEMENT_SERIAL(Holder, CObject, 1)

void Holder::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_pChild;
    else
        ar >> m_pChild;
}

IMPLEMENT_SERIAL(SharedHolder, CObject, 1)

void SharedHolder::Serialize(CArchive& ar)
{
    int number = 7;
    if (ar.IsStoring()) {
        ar << m_pChild << number;
        return;
    }
    // The reference is taken before the number is read, so if that read throws, the destructor
    // releases a reference this object really holds.
    m_pChild = static_cast<SharedHolder*>(ar.ReadHeldObject(RUNTIME_CLASS(SharedHolder)));
    if (m_pChild)
        m_pChild->AddRef();
    ar >> number;
}

IMPLEMENT_DYNCREATE(Plain, CObject)

} // namespace ArchiveTest
