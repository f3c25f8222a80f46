#pragma once
// What the tests of pictures the program writes read back: a file decoded as the program decodes
// it, and the mean of a bitmap's bytes, which a brightness change moves.
#include "src/imaging/ImageLoader.h"
#include "src/imaging/LtUserMemBitmap.h"

namespace TestSupport {

inline int MeanByte(const LtUserMemBitmap& bitmap)
{
    long long total = 0;
    const int rowBytes = bitmap.GetWidth() * bitmap.GetBitsPerPixel() / 8;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int i = 0; i < rowBytes; ++i)
            total += bitmap.GetScanLine(y)[i];
    return static_cast<int>(total / (static_cast<long long>(rowBytes) * bitmap.GetHeight()));
}

// Null when the file holds no picture.
inline LtUserMemBitmapPtr Decoded(const CString& path)
{
    ImageLoader loader;
    loader.SetFileName(path).SetUseFile(TRUE);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.IsEmpty())
        return LtUserMemBitmapPtr();
    return bitmaps[0];
}

} // namespace TestSupport
