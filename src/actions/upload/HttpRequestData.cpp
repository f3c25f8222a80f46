/*
 * Checks an inclusive range against the part's size; an empty part has no valid range.
 */
#include "src/actions/upload/HttpRequestData.h"

BOOL HttpRequestData::IsValidRange(std::uint64_t first, std::uint64_t last)
{
    const std::uint64_t size = GetSize();
    return first <= last && first < size && last < size;
}
