// PNG decoding and encoding over libpng's simplified interface.
#include "platform/imaging/RasterFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <png.h>

namespace Imaging {
namespace {

struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
};

// Deflate shrinks data at most about 1032 times: a file too short to hold the picture it
// claims even so is refused before any buffer is made for it.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

bool Begin(PngImage& png, const BYTE* bytes, std::size_t length)
{
    if (png_image_begin_read_from_memory(&png.image, bytes, length) == 0 ||
        !IsAcceptableSize(png.image.width, png.image.height))
        return false;
    // The header chunk comes first: bit depth at byte 24, colour type at byte 25.
    static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    const int depth = bytes[24], colourType = bytes[25];
    const int channels = colourType <= 6 ? std::max(kChannels[colourType], 1) : 4;
    const std::uint64_t rowBytes = (std::uint64_t{png.image.width} * depth * channels + 7) / 8 + 1;
    return std::uint64_t{length} * kMaxDeflateRatio >= rowBytes * png.image.height;
}

} // namespace

namespace Detail {

bool PngInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    PngImage png;
    if (!Begin(png, bytes, length))
        return false;
    info.format = kFormatPng;
    info.width = static_cast<int>(png.image.width);
    info.height = static_cast<int>(png.image.height);
    const bool alpha = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const bool colour = (png.image.format & PNG_FORMAT_FLAG_COLOR) != 0;
    info.bitsPerPixel = alpha ? 32 : (colour ? 24 : 8);
    info.pageCount = 1;
    return true;
}

std::vector<Page> DecodePng(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    std::vector<Page> pages;
    PngImage png;
    if (!IsWanted(request, 0) || !Begin(png, bytes, length))
        return pages;
    const bool alpha = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    auto page = std::make_unique<LtBitmapHandle>();
    if (!page->Allocate(static_cast<int>(png.image.width), static_cast<int>(png.image.height), alpha ? 32 : 24))
        return pages;
    if (!png_image_finish_read(&png.image, nullptr, page->data, page->bytesPerLine, nullptr))
        return pages;
    pages.push_back(std::move(page));
    return pages;
}

} // namespace Detail

bool EncodePng(const LtBitmapHandle& bitmap, std::vector<BYTE>& out, PngCompression compression)
{
    out.clear();
    if (!bitmap.data || (bitmap.bitsPerPixel != 24 && bitmap.bitsPerPixel != 32))
        return false;
    PngImage png;
    png.image.width = static_cast<png_uint_32>(bitmap.width);
    png.image.height = static_cast<png_uint_32>(bitmap.height);
    const bool rgb = bitmap.colourOrder == kOrderRGB;
    if (bitmap.bitsPerPixel == 32)
        png.image.format = rgb ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA;
    else
        png.image.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_BGR;
    if (compression == PngCompression::Intermediate)
        png.image.flags |= PNG_IMAGE_FLAG_FAST;
    // A negative stride makes libpng take the image's first row from the end of the buffer.
    const png_int_32 stride = bitmap.viewPerspective == kBottomLeft ? -bitmap.bytesPerLine : bitmap.bytesPerLine;
    const void* buffer = bitmap.data;
    // Room for the largest file the picture can give, so that it is compressed once: asked for
    // its size first, libpng compresses it all to count the bytes. The room is left
    // uninitialised, and the pages past the file's end are never touched.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png.image);
    std::unique_ptr<BYTE[]> room(new (std::nothrow) BYTE[size]);
    if (!room || !png_image_write_to_memory(&png.image, room.get(), &size, 0, buffer, stride, nullptr))
        return false;
    out.assign(room.get(), room.get() + size);
    return true;
}

} // namespace Imaging
