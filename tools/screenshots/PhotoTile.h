/*
 * Takes one source pixel for each tile pixel, stretching the photo to the given size without
 * keeping its proportions, and returns null when it cannot be loaded.
 */
#pragma once
// A photo fixture scaled to a tile of the sheets by nearest neighbours: 32 bits, opaque.
#include "platform/core/CString.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/LockedLTB.h"

#include <filesystem>

inline Kernel::CPtr<CMemoryBitmap> PhotoTile(const std::filesystem::path& path, int width, int height)
{
    LockedLTB photo;
    if (!photo.Load(CString::FromUtf8(path.string())) || photo.Width() < 1 || photo.Height() < 1)
        return nullptr;
    Kernel::CPtr<CMemoryBitmap> tile = new CMemoryBitmap;
    tile->Create(width, height, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division keeps the source inside the photo: from 960 pixels to 480, the last
            // x of 479 reads column 958.
            const DWORD pixel = photo.GetPixel(x * photo.Width() / width, y * photo.Height() / height);
            BYTE* p = tile->Row(y) + 4 * x;
            p[0] = BYTE(pixel >> 16);
            p[1] = BYTE(pixel >> 8);
            p[2] = BYTE(pixel);
            p[3] = 255;
        }
    return tile;
}
