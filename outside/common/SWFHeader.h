#pragma once
// OCSWFHeader: the eight-byte header a Flash movie file begins with: its signature ("FWS" plain,
// "CWS" or "ZWS" compressed), the format version and the movie's length once uncompressed.
#include "platform/core/CString.h"

#include <cstddef>
#include <cstdint>

class OCSWFHeader {
public:
    static constexpr std::size_t HeaderSize = 8;

    // Reads only the header; FALSE when the file cannot be read or does not begin as a movie.
    BOOL ParseFile(LPCTSTR path);
    // The same test on bytes already read; FALSE for fewer than HeaderSize.
    BOOL Parse(const unsigned char* bytes, std::size_t length);

    char GetCompression() const { return m_compression; }
    int GetVersion() const { return m_version; }
    std::uint32_t GetLength() const { return m_length; }

private:
    char m_compression = 0;
    int m_version = 0;
    std::uint32_t m_length = 0;
};
