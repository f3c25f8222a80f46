#include "platform/imaging/RasterBitmap.h"

#include <cstring>
#include <new>

namespace Imaging {

bool IsAcceptableSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
           width * height <= kMaxPixels;
}

int RowBytes(int width, int bitsPerPixel)
{
    const std::int64_t bits = std::int64_t{width} * bitsPerPixel;
    return static_cast<int>(((bits + 31) / 32) * 4);
}

namespace {

bool IsAcceptableDepth(int bitsPerPixel)
{
    return bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32 || bitsPerPixel == 64;
}

} // namespace

bool LtBitmapHandle::Allocate(int newWidth, int newHeight, int newBitsPerPixel)
{
    return MakeBuffer(newWidth, newHeight, newBitsPerPixel, true);
}

bool LtBitmapHandle::MakeBuffer(int newWidth, int newHeight, int newBitsPerPixel, bool zeroed)
{
    Clear();
    if (!IsAcceptableSize(newWidth, newHeight) || !IsAcceptableDepth(newBitsPerPixel))
        return false;
    const int stride = RowBytes(newWidth, newBitsPerPixel);
    const std::size_t length = static_cast<std::size_t>(stride) * newHeight;
    try {
        if (zeroed)
            storage.assign(length, 0);
        else
            storage.resize(length);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width = newWidth;
    height = newHeight;
    bitsPerPixel = newBitsPerPixel;
    bytesPerLine = stride;
    data = storage.data();
    bufferLength = storage.size();
    ownsPixels = true;
    return true;
}

bool LtBitmapHandle::Reshape(int newWidth, int newHeight, int newBitsPerPixel)
{
    if (!ownsPixels || !IsAcceptableSize(newWidth, newHeight) || !IsAcceptableDepth(newBitsPerPixel))
        return MakeBuffer(newWidth, newHeight, newBitsPerPixel, false);
    const int stride = RowBytes(newWidth, newBitsPerPixel);
    const std::size_t length = static_cast<std::size_t>(stride) * newHeight;
    if (length > storage.size())
        return MakeBuffer(newWidth, newHeight, newBitsPerPixel, false);
    palette.clear();
    hasTransparentColour = false;
    transparentColour = 0;
    incomplete = false;
    xResolution = yResolution = 96;
    width = newWidth;
    height = newHeight;
    bitsPerPixel = newBitsPerPixel;
    bytesPerLine = stride;
    data = storage.data();
    bufferLength = length;
    return true;
}

bool LtBitmapHandle::CopyFrom(const LtBitmapHandle& other)
{
    if (&other == this)
        return true;
    Clear();
    if (!other.data)
        return false;
    try {
        storage.assign(other.data, other.data + other.bufferLength);
        palette = other.palette;
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    width = other.width;
    height = other.height;
    bitsPerPixel = other.bitsPerPixel;
    bytesPerLine = other.bytesPerLine;
    colourOrder = other.colourOrder;
    viewPerspective = other.viewPerspective;
    data = storage.data();
    bufferLength = storage.size();
    ownsPixels = true;
    hasTransparentColour = other.hasTransparentColour;
    transparentColour = other.transparentColour;
    xResolution = other.xResolution;
    yResolution = other.yResolution;
    incomplete = other.incomplete;
    return true;
}

void LtBitmapHandle::TakeFrom(LtBitmapHandle& other)
{
    if (&other == this)
        return;
    Clear();
    width = other.width;
    height = other.height;
    bitsPerPixel = other.bitsPerPixel;
    bytesPerLine = other.bytesPerLine;
    colourOrder = other.colourOrder;
    viewPerspective = other.viewPerspective;
    ownsPixels = other.ownsPixels;
    hasTransparentColour = other.hasTransparentColour;
    transparentColour = other.transparentColour;
    palette.swap(other.palette);
    xResolution = other.xResolution;
    yResolution = other.yResolution;
    incomplete = other.incomplete;
    bufferLength = other.bufferLength;
    if (other.ownsPixels) {
        storage.swap(other.storage);
        data = storage.data();
    } else {
        data = other.data;
    }
    other.Clear();
}

void LtBitmapHandle::Clear()
{
    width = height = bitsPerPixel = bytesPerLine = 0;
    colourOrder = kOrderBGR;
    viewPerspective = kTopLeft;
    data = nullptr;
    bufferLength = 0;
    ownsPixels = false;
    hasTransparentColour = false;
    transparentColour = 0;
    palette.clear();
    storage.clear();
    storage.shrink_to_fit();
    xResolution = yResolution = 96;
    incomplete = false;
}

} // namespace Imaging
