/*
 * Matches items by looking up their import session's id in a sorted list of GUIDs. Both ways of
 * filling the list, SetSessionIds and loading, end with the same sort, which the binary search in
 * Matches relies on.
 */
#include "src/tags/SmartImportSessionTag.h"

#include "outside/common/SerializeSchema.h"
#include "src/document/Hint.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/tags/RecordCount.h"

#include <algorithm>

IMPLEMENT_SERIAL(SmartImportSessionTag, SmartTag, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT ImportSessionTagSchema = 1;

// Must order ids by the same comparison the search uses; otherwise ids present in the list could
// be missed.
void SortIds(CArray<GUID>& ids)
{
    std::sort(ids.GetData(), ids.GetData() + ids.GetSize());
}

} // namespace

void SmartImportSessionTag::SetSessionIds(const CArray<GUID>& ids)
{
    m_sessionIds.Copy(ids);
    SortIds(m_sessionIds);
}

void SmartImportSessionTag::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, ImportSessionTagSchema);
    SerializeTag(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_sessionIds.GetSize());
        for (INT_PTR i = 0; i < m_sessionIds.GetSize(); ++i)
            ar << m_sessionIds[i];
        return;
    }
    // A GUID takes 16 bytes, so a count of 1000 needs 16000 bytes left. A refused count throws
    // before the old list is cleared.
    const int count = ReadRecordCount(ar, 16);
    m_sessionIds.RemoveAll();
    for (int i = 0; i < count; ++i) {
        GUID id;
        ar >> id;
        m_sessionIds.Add(id);
    }
    // Lists stored by older programs may follow another GUID order; searching needs ours.
    SortIds(m_sessionIds);
}

BOOL SmartImportSessionTag::Matches(AlbumItem* item)
{
    // An item without an import session matches no list, and an empty list finds nothing in the
    // search below.
    const ImportSession* session = item ? item->GetImportSession() : nullptr;
    if (!session)
        return FALSE;
    const GUID* first = m_sessionIds.GetData();
    return std::binary_search(first, first + m_sessionIds.GetSize(), session->GetID()) ? TRUE : FALSE;
}

BOOL SmartImportSessionTag::IsAffectedByHint(int hintId)
{
    return IsHintInList(hintId, {HintItemAdd, HintItemDelete, HintImportSessionTag});
}

SmartImportSessionTag* FindSmartImportSessionTag()
{
    return FindSmartTagOfClass<SmartImportSessionTag>();
}
