/*
 * Keeps a backup file's two paths and joins the stored path anew at each call, so it follows any
 * later CopyFrom.
 */
#include "src/archive/ArchiveFile.h"

#include "platform/core/PathNames.h"
#include "src/archive/PathHelpers.h"

void ArchiveFile::CopyFrom(const ArchiveFile& other)
{
    m_sourcePath = other.m_sourcePath;
    m_storedFolder = other.m_storedFolder;
}

CString ArchiveFile::GetStoredPath() const
{
    if (m_storedFolder.IsEmpty())
        return CString();
    return AddTrailingBackslash(m_storedFolder) + PathFileName(m_sourcePath);
}
