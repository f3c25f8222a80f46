#pragma once
// GUID: the 128-bit identity of items, tags, sessions and classes, with one total order
// that every sorter and searcher uses.
#include <compare>
#include <cstring>
#include <functional>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

using UUID = GUID;
using CLSID = GUID;
using IID = GUID;
using REFGUID = const GUID&;
using REFCLSID = const GUID&;
using REFIID = const GUID&;

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

inline bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3
        && std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

// Field by field: Data1, Data2, Data3 as unsigned numbers, then the Data4 bytes in order.
inline std::strong_ordering operator<=>(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1)
        return a.Data1 <=> b.Data1;
    if (a.Data2 != b.Data2)
        return a.Data2 <=> b.Data2;
    if (a.Data3 != b.Data3)
        return a.Data3 <=> b.Data3;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return a.Data4[i] <=> b.Data4[i];
    }
    return std::strong_ordering::equal;
}

inline BOOL IsEqualGUID(REFGUID a, REFGUID b)
{
    return a == b ? TRUE : FALSE;
}
inline BOOL IsEqualIID(REFIID a, REFIID b)
{
    return IsEqualGUID(a, b);
}
inline BOOL IsEqualCLSID(REFCLSID a, REFCLSID b)
{
    return IsEqualGUID(a, b);
}

// A new random (version 4) GUID from the system's random source.
GUID CreateGuid();

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hexadecimal digits.
CString GuidToString(REFGUID guid);
// Reads that form (either case, braces required); false and GUID_NULL for anything else.
bool GuidFromString(LPCTSTR text, GUID& guid);

template <>
struct std::hash<GUID> {
    std::size_t operator()(const GUID& guid) const noexcept
    {
        std::uint64_t high = (std::uint64_t{guid.Data1} << 32) | (std::uint64_t{guid.Data2} << 16) | guid.Data3;
        std::uint64_t low = 0;
        std::memcpy(&low, guid.Data4, sizeof low);
        return std::hash<std::uint64_t>()(high * 0x9E3779B97F4A7C15ull ^ low);
    }
};
