/*
 * Copies and stores an item's GUID and path, the GUID as raw bytes ahead of the path. The
 * ownership mark is neither copied nor stored, since the session that takes the item sets it.
 */
#include "src/archive/ArchiveSessionItem.h"

#include "outside/common/SerializeSchema.h"

IMPLEMENT_SERIAL(ArchiveSessionItem, CObject, VERSIONABLE_SCHEMA | 1)

void ArchiveSessionItem::CopyFrom(const ArchiveSessionItem& other)
{
    m_itemId = other.m_itemId;
    m_path = other.m_path;
}

void ArchiveSessionItem::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, 1);
    if (ar.IsStoring()) {
        ar.Write(&m_itemId, sizeof m_itemId);
        ar << m_path;
        return;
    }
    if (ar.Read(&m_itemId, sizeof m_itemId) != sizeof m_itemId)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    ar >> m_path;
}
