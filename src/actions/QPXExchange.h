#pragma once
// QPXExchange: what the album and the outside panorama program hand each other. A request is an
// exchange file (the photo list: the count, each photo's path with the six coefficients a, b, c,
// d, e, f of its 2 x 3 display transform, then the request's 16-byte id) named in a copy-data
// block; the reply's exchange file holds the one finished panorama's path and the id. The block
// is 20,500 bytes: the exchange file's path (UTF-16, zero-terminated, in 20,480 bytes), the
// layout's kind tag (16 bytes) and the sender's 32-bit number, which names its endpoint.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Guid.h"

#include <array>
#include <vector>

namespace QPXExchange {

constexpr DWORD BlockSize = 20500;
constexpr DWORD PathFieldSize = 20480;
constexpr DWORD KindOffset = 20480;
constexpr DWORD SenderOffset = 20496;

// The tags of the two layouts, the same on both sides.
constexpr GUID PhotoListKind = {0x5C1F3A70, 0x2D4B, 0x4E8A, {0x9B, 0x61, 0x0C, 0x7E, 0x52, 0xA4, 0x13, 0xD9}};
constexpr GUID SingleFileKind = {0x8E02B6C4, 0x71F3, 0x4A5D, {0xA2, 0x3C, 0xE9, 0x14, 0x6B, 0x0F, 0x85, 0x27}};

using Coefficients = std::array<double, 6>;

struct Block {
    CString path;
    GUID kind{};
    DWORD sender = 0;
};

// The endpoint of a sender's number.
CString EndpointName(DWORD sender);

// The block naming the exchange file; empty when the path does not fit its field.
std::vector<BYTE> MakeBlock(const CString& path, const GUID& kind, DWORD sender);
// FALSE for a block shorter than BlockSize or whose path field holds no terminating zero.
BOOL ReadBlock(const void* data, DWORD size, Block& block);

Coefficients CoefficientsOf(const O2DLtBase& transform);

// The request's file: as many records as the shorter of the two lists has entries.
BOOL WritePhotoList(const CString& file, const CStringArray& paths, const std::vector<Coefficients>& transforms,
                    const GUID& id);
BOOL ReadPhotoList(const CString& file, CStringArray& paths, std::vector<Coefficients>& transforms, GUID& id);
BOOL WriteSingleFile(const CString& file, const CString& path, const GUID& id);
BOOL ReadSingleFile(const CString& file, CString& path, GUID& id);

} // namespace QPXExchange
