#pragma once
// What a picture file holds (format, size, depth, pages), and the older bitmap-handle layout
// found in old thumbnail caches.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/imaging/RasterFile.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <cstddef>

// Flags word bit: the file's transparent colour becomes alpha 0.
constexpr DWORD FILEINFO_TRANSPARENT_TO_ALPHA = 0x800;

struct ImageFileInfo : Imaging::RasterFileInfo {
    DWORD flags = 0;
};

// FALSE when the file cannot be read or identified, or when the stop event is already set.
BOOL GetImageFileInfo(const CString& path, ImageFileInfo& info, int* pageCount = nullptr,
                      HANDLE stopEvent = nullptr);
bool GetRasterFileInfo(const CString& path, DWORD flags, ImageFileInfo& info);

// The five geometry values of a 156-byte bitmap handle of the older layout, plus the three
// fields that play no part in decoding.
class LegacyLeadTools {
public:
    static constexpr std::size_t kSize = 156;

    // FALSE when fewer than kSize bytes are given.
    BOOL Read(const BYTE* bytes, std::size_t length);
    // Makes bitmap a zeroed bitmap of that geometry.
    BOOL CreateBitmap(LtUserMemBitmap& bitmap) const;

    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int bytesPerLine = 0;
    int viewPerspective = 0;
    int colourOrder = 0;
    int field52 = 0;
    int field68 = 0;
    int field72 = 0;
};
