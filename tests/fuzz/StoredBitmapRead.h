#pragma once
// Reads arbitrary bytes as the stored form of one locked-bitmap class, touching the last byte of
// what was read so that a bitmap claiming more than it holds shows.
#include "platform/archive/Archive.h"
#include "src/drawengine/LockedBitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace FuzzStoredBitmap {

template <class Bitmap>
void Read(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    Bitmap bitmap;
    try {
        CArchive ar(&file, CArchive::load);
        bitmap.Serialize(ar);
        if (bitmap.GetBits() && bitmap.Height() > 0) {
            volatile BYTE last = bitmap.Row(bitmap.Height() - 1)[bitmap.Width() * bitmap.GetBytesPerPixel() - 1];
            (void)last;
        }
    } catch (CException* e) {
        e->Delete();
    }
    file.Detach();
}

} // namespace FuzzStoredBitmap
