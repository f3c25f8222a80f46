/*
 * Fills an ImageFileInfo from a picture file through the raster reader, and unpacks an old bitmap
 * handle field by field so that a blank bitmap can be made from it. Read must succeed before
 * CreateBitmap, because the fields start at 0.
 */
#include "src/imaging/ImageFileInfo.h"

#include "platform/core/Sync.h"
#include "platform/imaging/RasterFile.h"

namespace {

// Builds the value low byte first, whatever the host's byte order or the pointer's alignment: 2C
// 01 00 00 gives 300.
int ReadInt32(const BYTE* p)
{
    return static_cast<int>(static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
                            (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24));
}

bool ReadInfo(const CString& path, ImageFileInfo& info)
{
    return Imaging::ReadRasterInfo(std::filesystem::path(path.ToUtf8()), info);
}

} // namespace

BOOL GetImageFileInfo(const CString& path, ImageFileInfo& info, int* pageCount, HANDLE stopEvent)
{
    if (stopEvent && WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0)
        return FALSE;
    // The flags are the caller's input, so they are carried over the reset that drops the values
    // of an earlier read.
    const DWORD flags = info.flags;
    info = ImageFileInfo{};
    info.flags = flags;
    if (!ReadInfo(path, info))
        return FALSE;
    // The caller's count is written on success only.
    if (pageCount)
        *pageCount = info.pageCount;
    return TRUE;
}

bool GetRasterFileInfo(const CString& path, DWORD flags, ImageFileInfo& info)
{
    info = ImageFileInfo{};
    info.flags = flags;
    return ReadInfo(path, info);
}

BOOL LegacyLeadTools::Read(const BYTE* bytes, std::size_t length)
{
    if (!bytes || length < kSize)
        return FALSE;
    width = ReadInt32(bytes + 8);
    height = ReadInt32(bytes + 12);
    bitsPerPixel = ReadInt32(bytes + 16);
    bytesPerLine = ReadInt32(bytes + 20);
    viewPerspective = ReadInt32(bytes + 44);
    colourOrder = ReadInt32(bytes + 48);
    field52 = ReadInt32(bytes + 52);
    field68 = ReadInt32(bytes + 68);
    field72 = ReadInt32(bytes + 72);
    return TRUE;
}

BOOL LegacyLeadTools::CreateBitmap(LtUserMemBitmap& bitmap) const
{
    return bitmap.Create(CSize(width, height), bitsPerPixel, colourOrder, viewPerspective);
}
