/*
 * Adds a block to a running checksum with zlib's crc32; a null or empty block returns the running
 * value, where zlib would answer null with its starting value.
 */
#include "platform/core/Crc32.h"

#include <zlib.h>

DWORD RtlComputeCrc32(DWORD initial, const BYTE* data, INT length)
{
    if (!data || length <= 0)
        return initial;
    return static_cast<DWORD>(crc32(initial, data, static_cast<uInt>(length)));
}
