/*
 * Keeps owned sessions in the order they arrive and sorts them by date only when a caller needs
 * that order. Adding or loading a session sets m_unsorted; GetSession and FindLatestSessionWith
 * sort first, and IsNewOrChanged builds on the latter. Pointers handed out still belong to the
 * history and dangle after RemoveAll, after a full backup is added, or after a load.
 */
#include "src/archive/ArchiveHistory.h"

#include "outside/common/SerializeSchema.h"
#include "src/tags/RecordCount.h"
#include "src/document/AlbumSorts.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"

IMPLEMENT_SERIAL(ArchiveHistory, CObject, VERSIONABLE_SCHEMA | 1)

BOOL ArchiveSessionSort::IsLess(ArchiveSession* const* a, ArchiveSession* const* b)
{
    return CompareAlbumDates((*a)->GetDate(), (*b)->GetDate()) < 0 ? TRUE : FALSE;
}

ArchiveHistory::~ArchiveHistory()
{
    RemoveAll();
}

void ArchiveHistory::RemoveAll()
{
    for (INT_PTR i = 0; i < m_sessions.GetSize(); ++i)
        delete m_sessions[i];
    m_sessions.RemoveAll();
}

void ArchiveHistory::AddSession(ArchiveSession* session)
{
    if (!session)
        return;
    // The old sessions go before the new one is added; the other way round, RemoveAll would delete
    // the new one too.
    if (session->GetMethod() == ArchiveMethodFull)
        RemoveAll();
    session->m_owned = true;
    m_sessions.Add(session);
    m_unsorted = TRUE;
}

void ArchiveHistory::Sort()
{
    if (!m_unsorted)
        return;
    ArchiveSessionSort sort;
    sort.Sort(TRUE, m_sessions.GetData(), GetCount());
    m_unsorted = FALSE;
}

ArchiveSession* ArchiveHistory::GetSession(int index)
{
    Sort();
    return index >= 0 && index < GetCount() ? m_sessions[index] : nullptr;
}

ArchiveSession* ArchiveHistory::FindLatestSessionWith(const AlbumItem* item)
{
    Sort();
    // Searching from the newest end makes the first hit the latest session. FindItem may reorder
    // that session's own items.
    for (int i = GetCount() - 1; i >= 0; --i) {
        int index = -1;
        if (m_sessions[i]->FindItem(item, index))
            return m_sessions[i];
    }
    return nullptr;
}

BOOL ArchiveHistory::IsNewOrChanged(const AlbumItem* item)
{
    if (!item || !item->GetStatus())
        return FALSE;
    const ArchiveSession* latest = FindLatestSessionWith(item);
    if (!latest)
        return TRUE;
    const AlbumItemStatus* status = item->GetStatus();
    // With a session dated 12:00, a file modified at 12:00 counts as unchanged and one modified at
    // 12:01 as changed. An invalid date counts as unchanged.
    const COleDateTime modified = status->GetLocalDate(AlbumItemDateFileModified);
    // The date first: it is cheaper to read than the name, which is copied.
    if (modified.GetStatus() != COleDateTime::valid || !(latest->GetDate() < modified))
        return FALSE;
    return status->GetFileName(FALSE).IsEmpty() ? FALSE : TRUE;
}

void ArchiveHistory::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, 1);
    if (ar.IsStoring()) {
        ar << GetCount();
        // Sessions are written in list order, sorted or not, which is why loading sets m_unsorted.
        for (INT_PTR i = 0; i < m_sessions.GetSize(); ++i)
            ar.WriteObject(m_sessions[i]);
        return;
    }
    LoadOrDrop(
        [&] {
            RemoveAll();
            const int count = ReadRecordCount(ar, 2);
            for (int i = 0; i < count; ++i) {
                auto* session = dynamic_cast<ArchiveSession*>(ar.ReadObject(RUNTIME_CLASS(ArchiveSession)));
                // A session already owned here or elsewhere would be deleted twice.
                if (!session || session->m_owned)
                    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
                session->m_owned = true;
                m_sessions.Add(session);
            }
            m_unsorted = TRUE;
        },
        [&] { RemoveAll(); });
}
