/*
 * Copies and orders the records that RepairThread sorts and then searches by file name, so both
 * comparisons must rest on the same order.
 */
#include "src/dialogs/RepairFile.h"

#include "platform/core/PathNames.h"

RepairFile::RepairFile(const CString& path) : m_oldPath(path), m_fileName(PathFileName(path)) {}

RepairFile::RepairFile(const RepairFile& other)
    : m_oldPath(other.m_oldPath), m_fileName(other.m_fileName), m_newPath(other.m_newPath)
{
}

void RepairFile::CopyFrom(const RepairFile& other)
{
    m_oldPath = other.m_oldPath;
    m_fileName = other.m_fileName;
    m_newPath = other.m_newPath;
}

BOOL RepairFile::IsLess(const RepairFile& other) const
{
    // Equal names make this and IsGreater both FALSE, whatever their folders.
    return m_fileName.Compare(other.m_fileName) < 0 ? TRUE : FALSE;
}

BOOL RepairFile::IsGreater(const RepairFile& other) const
{
    return m_fileName.Compare(other.m_fileName) > 0 ? TRUE : FALSE;
}
