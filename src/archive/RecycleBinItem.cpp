/*
 * Holds one trash entry with its deletion time converted once, and puts it back in two steps:
 * MakeRoom renames whatever stands at the original path, then Trash::Restore gets the freed place.
 */
#include "src/archive/RecycleBinItem.h"

#include "platform/core/FileSystem.h"
#include "src/archive/PathHelpers.h"
#include "src/base/FileHelpers.h"
#include "src/commands/FileCommandSupport.h"

void RecycleBinItem::Init(const Trash::Entry& entry)
{
    m_entry = entry;
    m_dateDeleted = COleDateTime(entry.deleted);
}

void RecycleBinItem::Clear()
{
    m_entry = Trash::Entry();
    m_dateDeleted = COleDateTime();
}

BOOL RecycleBinItem::MakeRoom(const CString& path)
{
    if (GetFileAttributesNormalised(path) == INVALID_FILE_ATTRIBUTES)
        return TRUE;
    for (long n = 1; n < 100000; ++n) {
        CString candidate;
        candidate.Format(u"%s-%li", static_cast<LPCTSTR>(path), n);
        if (GetFileAttributesNormalised(candidate) != INVALID_FILE_ATTRIBUTES)
            continue;
        // Another writer may take the name first: then the next one is tried.
        if (RenameNoReplace(path, candidate))
            return TRUE;
        // The rename failed and the candidate is still free, so no other writer took the name and
        // a further number would not help.
        if (GetFileAttributesNormalised(candidate) == INVALID_FILE_ATTRIBUTES)
            return FALSE;
    }
    return FALSE;
}

BOOL RecycleBinItem::Restore()
{
    if (m_entry.trashName.IsEmpty())
        return FALSE;
    const CString target = RemoveTrailingBackslash(m_entry.originalFolder + u"/" + m_entry.name);
    // Created before MakeRoom so that the guard spans both the rename and the restore.
    SuspendedFileWatch quiet(target);
    return MakeRoom(target) && Trash::Restore(m_entry) ? TRUE : FALSE;
}
