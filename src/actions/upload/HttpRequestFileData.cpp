/*
 * Serves ranges of a file on disk: Set checks the file and notes its size, Open and Close bracket
 * the reading, and ReadRange fills the caller's buffer.
 */
#include "src/actions/upload/HttpRequestFileData.h"

#include "outside/common/FileName.h"

#include <limits>

HttpRequestFileData::~HttpRequestFileData()
{
    Close();
}

BOOL HttpRequestFileData::Set(const CString& path)
{
    Reset();
    CFileStatus status;
    if (!OCFileName::Exists(path) || !CFile::GetStatus(path, status))
        return FALSE;
    m_path = path;
    // Noted once: slice counts and range checks go by this value, not by the file's length at
    // reading time.
    m_size = static_cast<std::uint64_t>(status.m_size);
    return TRUE;
}

void HttpRequestFileData::Reset()
{
    Close();
    m_path.Empty();
    m_size = 0;
}

BOOL HttpRequestFileData::Open()
{
    Close();
    if (!OCFileName::Exists(m_path))
        return FALSE;
    m_open = m_file.Open(m_path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary) != FALSE;
    return m_open ? TRUE : FALSE;
}

BOOL HttpRequestFileData::Close()
{
    if (m_open)
        m_file.Close();
    m_open = false;
    return TRUE;
}

BOOL HttpRequestFileData::ReadRange(std::uint64_t first, std::uint64_t last, std::vector<char>& buffer)
{
    if (!m_open || !IsValidRange(first, last))
        return FALSE;
    const std::uint64_t count = last - first + 1;
    // CFile::Read takes its count as a UINT, so a larger range would be cut by the cast.
    if (count > std::numeric_limits<UINT>::max())
        return FALSE;
    // Ranges read in order find the file already in place and need no seek.
    if (m_file.GetPosition() != first)
        m_file.Seek(static_cast<LONGLONG>(first), CFile::begin);
    if (buffer.size() != count)
        buffer.resize(static_cast<size_t>(count));
    // A short read, as from a file that has shrunk since Set, counts as a failure.
    return m_file.Read(buffer.data(), static_cast<UINT>(count)) == count ? TRUE : FALSE;
}
