/*
 * Converts the text to UTF-8 once, in Set, so that sizes and ranges count bytes and not
 * characters: a two-byte letter such as "é" adds 2 to the size.
 */
#include "src/actions/upload/HttpRequestStringData.h"

#include <algorithm>

BOOL HttpRequestStringData::Set(const CString& text)
{
    m_text = text.ToUtf8();
    return TRUE;
}

BOOL HttpRequestStringData::ReadRange(std::uint64_t first, std::uint64_t last, std::vector<char>& buffer)
{
    if (!IsValidRange(first, last))
        return FALSE;
    const size_t count = static_cast<size_t>(last - first + 1);
    if (buffer.size() != count)
        buffer.resize(count);
    std::copy_n(m_text.data() + first, count, buffer.data());
    return TRUE;
}
