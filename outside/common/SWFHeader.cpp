#include "outside/common/SWFHeader.h"

#include <fstream>

BOOL OCSWFHeader::ParseFile(LPCTSTR path)
{
    if (path == nullptr)
        return FALSE;
    std::ifstream file(CString(path).ToUtf8(), std::ios::binary);
    unsigned char bytes[HeaderSize] = {};
    if (!file.read(reinterpret_cast<char*>(bytes), HeaderSize))
        return FALSE;
    return Parse(bytes, HeaderSize);
}

BOOL OCSWFHeader::Parse(const unsigned char* bytes, std::size_t length)
{
    if (bytes == nullptr || length < HeaderSize)
        return FALSE;
    const char first = static_cast<char>(bytes[0]);
    if ((first != 'F' && first != 'C' && first != 'Z') || bytes[1] != 'W' || bytes[2] != 'S')
        return FALSE;
    const std::uint32_t declared = static_cast<std::uint32_t>(bytes[4]) | (static_cast<std::uint32_t>(bytes[5]) << 8) |
                                   (static_cast<std::uint32_t>(bytes[6]) << 16) |
                                   (static_cast<std::uint32_t>(bytes[7]) << 24);
    // A movie holds at least its own header.
    if (bytes[3] == 0 || declared < HeaderSize)
        return FALSE;
    m_compression = first;
    m_version = bytes[3];
    m_length = declared;
    return TRUE;
}
