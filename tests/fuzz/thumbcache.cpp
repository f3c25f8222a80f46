// Arbitrary bytes read as a thumbnail cache file, in the current and the older format, and as
// the index the cache keeps beside its file.
#include "src/imaging/CompressedBitmapCacheFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CompressedBitmapCacheHdr header;
    if (header.ReadBytes(data, size)) {
        for (const auto& item : header.m_items) {
            if (item->m_offset < 0 || item->m_length <= 0 || ULONGLONG(item->m_offset + item->m_length) > size)
                __builtin_trap();
        }
    }
    CompressedBitmapCacheHdr beside;
    if (beside.ReadTail(data, size)) {
        for (const auto& item : beside.m_items) {
            if (item->m_offset < 0 || item->m_length <= 0 ||
                ULONGLONG(item->m_offset + item->m_length) > beside.m_headerOffset)
                __builtin_trap();
        }
    }
    LegacyCompressedBitmapCacheHdr legacy;
    if (legacy.ReadBytes(data, size)) {
        for (const auto& range : legacy.m_ranges) {
            if (range.offset < 0 || range.length < 0 || ULONGLONG(range.offset + range.length) > size)
                __builtin_trap();
        }
    }
    return 0;
}
