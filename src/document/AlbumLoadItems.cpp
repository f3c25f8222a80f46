/*
 * Keeps the claimed paths and keys in two ascending arrays under one lock. A claim searches for
 * the entry and, if it is missing, inserts it where the insertion search says, all while holding
 * the lock, so two threads cannot both get it. AlbumLoadClaim notes what one loader obtained, and
 * its Release gives back just that.
 */
#include "src/document/AlbumLoadItems.h"

#include "src/base/StringAndGuidSort.h"

AlbumLoadItems::~AlbumLoadItems()
{
    CSingleLock lock(&m_lock, TRUE);
    // The registry owns the CString copies that ClaimPaths allocated.
    for (INT_PTR i = 0; i < m_paths.GetSize(); ++i)
        delete m_paths[i];
    m_paths.RemoveAll();
}

void AlbumLoadItems::ClaimPaths(const CStringArray& paths, CStringArray& busy, CStringArray& claimed)
{
    CSingleLock lock(&m_lock, TRUE);
    CStringSearch search;
    CStringInsersionSearch insertion;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        const CString& path = paths[i];
        // Read again for each path, because the array grows inside the loop. A path given twice in
        // one call is claimed the first time and reported busy the second.
        const int count = static_cast<int>(m_paths.GetSize());
        int index = -1;
        if (search.FindKey(TRUE, m_paths.GetData(), path, count, &index)) {
            busy.Add(path);
            continue;
        }
        // The insertion index keeps the array ascending, which the searches depend on: with a and
        // c claimed, b goes in at 1.
        insertion.FindKey(TRUE, m_paths.GetData(), path, count, &index);
        m_paths.InsertAt(index, new CString(path));
        claimed.Add(path);
    }
}

void AlbumLoadItems::ReleasePaths(const CStringArray& paths)
{
    CSingleLock lock(&m_lock, TRUE);
    CStringSearch search;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        int index = -1;
        // A path that is not claimed is passed over.
        if (search.FindKey(TRUE, m_paths.GetData(), paths[i], static_cast<int>(m_paths.GetSize()), &index)) {
            // The string must be deleted before RemoveAt drops the only pointer to it.
            delete m_paths[index];
            m_paths.RemoveAt(index);
        }
    }
}

BOOL AlbumLoadItems::ClaimKey(DWORD key)
{
    CSingleLock lock(&m_lock, TRUE);
    const int count = static_cast<int>(m_keys.GetSize());
    int index = -1;
    if (DWORDSearch().Find(TRUE, m_keys.GetData(), key, count, &index))
        return FALSE;
    DWORDInsersionSearch().Find(TRUE, m_keys.GetData(), key, count, &index);
    m_keys.InsertAt(index, key);
    return TRUE;
}

void AlbumLoadItems::ReleaseKeys(const CDWordArray& keys)
{
    CSingleLock lock(&m_lock, TRUE);
    DWORDSearch search;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        int index = -1;
        if (search.Find(TRUE, m_keys.GetData(), keys[i], static_cast<int>(m_keys.GetSize()), &index))
            m_keys.RemoveAt(index);
    }
}

// The number can be out of date as soon as the lock is released.
int AlbumLoadItems::GetPathCount()
{
    CSingleLock lock(&m_lock, TRUE);
    return static_cast<int>(m_paths.GetSize());
}

int AlbumLoadItems::GetKeyCount()
{
    CSingleLock lock(&m_lock, TRUE);
    return static_cast<int>(m_keys.GetSize());
}

void AlbumLoadClaim::ClaimPaths(const CStringArray& paths, CStringArray& busy)
{
    // Granted paths are appended to this loader's list, so several calls add up. Without a
    // registry nothing is claimed and busy stays unchanged.
    if (m_registry)
        m_registry->ClaimPaths(paths, busy, m_paths);
}

BOOL AlbumLoadClaim::ClaimKey(DWORD key)
{
    if (!m_registry || !m_registry->ClaimKey(key))
        return FALSE;
    // Noted only once granted; otherwise Release would give back a key that another loader holds.
    m_keys.Add(key);
    return TRUE;
}

void AlbumLoadClaim::Release()
{
    if (!m_registry)
        return;
    m_registry->ReleasePaths(m_paths);
    m_registry->ReleaseKeys(m_keys);
    // With the lists emptied, the destructor's Release after an explicit one gives back nothing,
    // and so cannot drop a claim another loader has made since.
    m_paths.RemoveAll();
    m_keys.RemoveAll();
}
