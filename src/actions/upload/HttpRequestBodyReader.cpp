/*
 * Feeds a request body to the exchange on demand. Pull copies from the current slice and calls
 * NextSlice once it is used up; NextSlice walks the parts in order, opening each one, reading its
 * ranges and closing it. A failed read or a caught exception stays recorded, so a reader serves a
 * single pass over the parts.
 */
#include "src/actions/upload/HttpRequestBodyReader.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cstring>

HttpRequestBodyReader::HttpRequestBodyReader(const HttpRequestParts& parts) : m_parts(parts) {}

HttpRequestBodyReader::~HttpRequestBodyReader()
{
    // A part whose read failed or threw is still open at this point.
    ClosePart();
}

void HttpRequestBodyReader::ClosePart()
{
    if (m_partOpen)
        m_parts[m_part]->Close();
    m_partOpen = false;
}

bool HttpRequestBodyReader::NextSlice()
{
    while (m_part < m_parts.size()) {
        HttpRequestData& part = *m_parts[m_part];
        if (!m_partOpen) {
            part.Open(); // a part that cannot open fails its first read
            m_partOpen = true;
            const std::uint64_t size = part.GetSize();
            m_slice = 0;
            // Rounded up: 150,000 bytes make 3 slices, the last from 131,072 to 149,999. An empty
            // part makes 0 and is passed over.
            m_sliceCount = size / SliceBytes + (size % SliceBytes != 0 ? 1 : 0);
        }
        if (m_slice < m_sliceCount) {
            const std::uint64_t first = m_slice * SliceBytes;
            const std::uint64_t last = std::min(first + SliceBytes, part.GetSize()) - 1;
            ++m_slice;
            m_offset = 0;
            if (part.ReadRange(first, last, m_buffer))
                return true;
            m_failed = true;
            return false;
        }
        ClosePart();
        ++m_part;
    }
    return false;
}

size_t HttpRequestBodyReader::Pull(char* buffer, size_t room)
{
    size_t given = 0;
    try {
        while (given < room && !m_failed) {
            // Both are 0 at first, so the first call loads a slice. After the last part they stay
            // equal, and further calls give 0.
            if (m_offset == m_buffer.size() && !NextSlice())
                break;
            const size_t count = std::min(room - given, m_buffer.size() - m_offset);
            std::memcpy(buffer + given, m_buffer.data() + m_offset, count);
            m_offset += count;
            given += count;
        }
    } catch (CException* exception) {
        exception->Delete();
        m_failed = true;
        m_threw = true;
    }
    // On failure the bytes copied in this call do not count; the whole body is aborted.
    return m_failed ? HttpBodySource::Abort : given;
}
