#pragma once
// NewGuid: a fresh random GUID (version 4), as item, tag and session identities need.
#include "platform/core/Guid.h"

#include <cstring>
#include <random>

inline GUID NewGuid()
{
    thread_local std::random_device device;
    thread_local std::mt19937_64 generator(
        (static_cast<std::uint64_t>(device()) << 32) ^ device());
    std::uint64_t halves[2] = {generator(), generator()};
    GUID guid;
    static_assert(sizeof guid == sizeof halves);
    std::memcpy(&guid, halves, sizeof guid);
    guid.Data3 = static_cast<WORD>((guid.Data3 & 0x0FFF) | 0x4000);
    guid.Data4[0] = static_cast<BYTE>((guid.Data4[0] & 0x3F) | 0x80);
    return guid;
}
