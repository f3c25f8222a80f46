#include "platform/imaging/RasterFile.h"

#include "platform/core/AtomicFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace Imaging {

int DetectFormat(const BYTE* bytes, std::size_t length)
{
    auto starts = [&](const char* magic, std::size_t size) {
        return length >= size && std::memcmp(bytes, magic, size) == 0;
    };
    if (starts("\xFF\xD8\xFF", 3))
        return kFormatJpeg;
    if (starts("\x89PNG\r\n\x1A\n", 8))
        return kFormatPng;
    if (starts("GIF87a", 6) || starts("GIF89a", 6))
        return kFormatGif;
    if (starts("II*\0", 4) || starts("MM\0*", 4))
        return kFormatTiff;
    if (starts("BM", 2))
        return kFormatBmp;
    return kFormatUnknown;
}

bool ReadFileBytes(const std::filesystem::path& path, std::vector<BYTE>& bytes)
{
    bytes.clear();
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::streamoff size = file.tellg();
    if (size <= 0 || static_cast<std::uintmax_t>(size) > kMaxFileBytes)
        return false;
    file.seekg(0);
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        bytes.clear();
        return false;
    }
    return true;
}

bool ReadRasterInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    info = RasterFileInfo{};
    if (!bytes)
        return false;
    switch (DetectFormat(bytes, length)) {
    case kFormatJpeg: return Detail::JpegInfo(bytes, length, info);
    case kFormatPng: return Detail::PngInfo(bytes, length, info);
    case kFormatGif: return Detail::GifInfo(bytes, length, info);
    case kFormatTiff: return Detail::TiffInfo(bytes, length, info);
    case kFormatBmp: return Detail::BmpInfo(bytes, length, info);
    default: return false;
    }
}

bool ReadRasterInfo(const std::filesystem::path& path, RasterFileInfo& info)
{
    std::vector<BYTE> bytes;
    info = RasterFileInfo{};
    return ReadFileBytes(path, bytes) && ReadRasterInfo(bytes.data(), bytes.size(), info);
}

std::vector<Page> DecodeRaster(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    if (!bytes)
        return {};
    switch (DetectFormat(bytes, length)) {
    case kFormatJpeg: return Detail::DecodeJpeg(bytes, length, request);
    case kFormatPng: return Detail::DecodePng(bytes, length, request);
    case kFormatGif: return Detail::DecodeGif(bytes, length, request);
    case kFormatTiff: return Detail::DecodeTiff(bytes, length, request);
    case kFormatBmp: return Detail::DecodeBmp(bytes, length, request);
    default: return {};
    }
}

std::vector<Page> DecodeRaster(const std::filesystem::path& path, const DecodeRequest& request)
{
    std::vector<BYTE> bytes;
    if (!ReadFileBytes(path, bytes))
        return {};
    return DecodeRaster(bytes.data(), bytes.size(), request);
}

bool SaveRaster(const std::filesystem::path& path, const LtBitmapHandle& bitmap, int format, int quality)
{
    std::vector<BYTE> encoded;
    bool ok = false;
    if (format == kFormatJpeg)
        ok = EncodeJpeg(bitmap, quality, encoded);
    else if (format == kFormatPng)
        ok = EncodePng(bitmap, encoded);
    else if (format == kFormatBmp)
        ok = EncodeBmp(bitmap, encoded);
    else if (format == kFormatTiff)
        ok = EncodeTiff(bitmap, encoded);
    if (!ok)
        return false;
    const std::string_view view(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    return AtomicFile::Replace(path, view) == 0;
}

namespace Detail {

bool IsWanted(const DecodeRequest& request, int page)
{
    return request.pages.empty() ||
           std::find(request.pages.begin(), request.pages.end(), page) != request.pages.end();
}

bool IsCancelled(const DecodeRequest& request)
{
    return request.cancelled && request.cancelled();
}

} // namespace Detail

} // namespace Imaging
