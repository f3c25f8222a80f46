/*
 * A map from name to writer count, in which an entry with count 0 still holds its name until
 * Settle erases it. There is no lock in here; WatchFolder makes its calls under m_changeLock.
 */
#include "src/archive/WatchFolderHolds.h"

#include <algorithm>

void WatchFolderHolds::Hold(const CString& name)
{
    // A name held again before the settle goes from 0 back to 1, so Settle leaves it.
    ++m_writers[name];
}

BOOL WatchFolderHolds::Release(const CString& name)
{
    const auto found = m_writers.find(name);
    if (found == m_writers.end() || found->second == 0)
        return FALSE;
    --found->second;
    return TRUE;
}

// The presence of an entry decides, not its count. For "a/b/c.jpg" the full name and the empty
// name are tried first, then "a" and "a/b".
BOOL WatchFolderHolds::IsHeld(const CString& name) const
{
    if (m_writers.empty())
        return FALSE;
    if (m_writers.count(name) != 0 || m_writers.count(CString()) != 0)
        return TRUE;
    // Names compare exactly, as the folder's file system does: "a.JPG" is another file.
    for (int slash = name.Find(u'/'); slash >= 0; slash = name.Find(u'/', slash + 1))
        if (m_writers.count(name.Left(slash)) != 0)
            return TRUE;
    return FALSE;
}

void WatchFolderHolds::DropHeld(std::vector<CString>& names) const
{
    if (m_writers.empty())
        return;
    names.erase(std::remove_if(names.begin(), names.end(), [this](const CString& name) { return IsHeld(name) != FALSE; }),
                names.end());
}

void WatchFolderHolds::Settle()
{
    std::erase_if(m_writers, [](const auto& entry) { return entry.second == 0; });
}

void WatchFolderHolds::Clear()
{
    m_writers.clear();
}
