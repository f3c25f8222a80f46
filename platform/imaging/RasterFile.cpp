/*
 * Recognises a picture's format from its bytes and hands the bytes to the codec for that format.
 * The path overloads read the whole file into memory and then call the byte overloads, which
 * switch on the code DetectFormat returns. Saving runs the other way: the bitmap is encoded
 * completely in memory and only then put in place of the file on disk. Nothing is kept between
 * calls, and failure comes back as false or an empty list.
 */
#include "platform/imaging/RasterFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/RegularFile.h"

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Imaging {

// The tests run in order and the first match wins, so the weaker ones, which check a few header
// fields, come after the longer signatures. Bytes must not be null when length is above zero;
// ReadRasterInfo and DecodeRaster check that before calling.
int DetectFormat(const BYTE* bytes, std::size_t length)
{
    // The size is passed by hand because several signatures contain zero bytes, where a string
    // length would stop short.
    auto starts = [&](const char* magic, std::size_t size) {
        return length >= size && std::memcmp(bytes, magic, size) == 0;
    };
    if (starts("\xFF\xD8\xFF", 3))
        return kFormatJpeg;
    if (starts("\x89PNG\r\n\x1A\n", 8))
        return kFormatPng;
    if (starts("GIF87a", 6) || starts("GIF89a", 6))
        return kFormatGif;
    if (starts("\0\0\0\x0CjP  \r\n\x87\n", 12))
        return kFormatJp2;
    if (starts("\xFF\x4F\xFF\x51", 4))
        return kFormatJ2k;
    // Camera raw files with signatures of their own, then those built on TIFF.
    if ((length >= 14 && std::memcmp(bytes + 6, "HEAPCCDR", 8) == 0) || starts("FUJIFILMCCD-RAW", 15) ||
        starts("\0MRM", 4) || starts("IIRO", 4) || starts("IIRS", 4) || starts("MMOR", 4) || starts("IIU\0", 4))
        return kFormatCameraRaw;
    // Not always a cheap test: a TIFF that names a camera or scanner maker may be opened with
    // LibRaw to decide.
    if (starts("II*\0", 4) || starts("MM\0*", 4))
        return Detail::IsTiffCameraRaw(bytes, length) ? kFormatCameraRaw : kFormatTiff;
    if (starts("BM", 2))
        return kFormatBmp;
    // 22 bytes are the 6-byte header and one 16-byte directory entry. The image count in bytes 4
    // and 5 must not be zero, and byte 9, reserved in the first entry, must be.
    if (starts("\0\0\1\0", 4) && length >= 22 && (bytes[4] | bytes[5]) != 0 && bytes[9] == 0)
        return kFormatIco;
    // Byte 0x0A alone is too common to go by, so version, encoding and bits per plane must fit
    // too, within a full 128-byte header.
    if (length >= 128 && bytes[0] == 0x0A && bytes[1] <= 5 && bytes[1] != 1 && bytes[2] == 1 &&
        (bytes[3] == 1 || bytes[3] == 2 || bytes[3] == 4 || bytes[3] == 8))
        return kFormatPcx;
    // The byte after the digit must be white space or open a comment: "P6\n" passes, "P65" does
    // not.
    if (length >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6' &&
        (bytes[2] == ' ' || bytes[2] == '\t' || bytes[2] == '\n' || bytes[2] == '\r' || bytes[2] == '#'))
        return kFormatPnm;
    // Targa files have no signature: their header is checked last.
    if (Detail::LooksLikeTga(bytes, length))
        return kFormatTga;
    return kFormatUnknown;
}

namespace {

// On failure bytes is left empty, never half filled. An empty file counts as a failure too.
template <class Bytes>
bool ReadWholeFile(const std::filesystem::path& path, Bytes& bytes)
{
    bytes.clear();
    const int fd = RegularFile::Open(path.string(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // The test for a size above zero comes before the cast, which would turn a negative size into
    // a huge one.
    bool read = ::fstat(fd, &info) == 0 && info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) <= kMaxFileBytes;
    try {
        if (read)
            bytes.resize(static_cast<std::size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        read = false;
    }
    std::size_t done = 0;
    // One read may deliver less than asked, so the loop goes on from done: for 100 bytes, a read
    // of 60 is followed by a request for 40. Bytes appended after fstat are not read.
    while (read && done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        // A file that shrank while being read is as damaged as one that cannot be read.
        read = got > 0;
        if (read)
            done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (!read)
        bytes.clear();
    return read;
}

} // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::vector<BYTE>& bytes)
{
    return ReadWholeFile(path, bytes);
}

bool ReadFileBytes(const std::filesystem::path& path, UnfilledBytes& bytes)
{
    return ReadWholeFile(path, bytes);
}

bool ReadRasterInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    // Reset first, so that fields a codec does not set, such as the resolution for camera raw
    // files, keep their defaults.
    info = RasterFileInfo{};
    if (!bytes)
        return false;
    switch (DetectFormat(bytes, length)) {
    case kFormatJpeg: return Detail::JpegInfo(bytes, length, info);
    case kFormatPng: return Detail::PngInfo(bytes, length, info);
    case kFormatGif: return Detail::GifInfo(bytes, length, info);
    case kFormatTiff: return Detail::TiffInfo(bytes, length, info);
    case kFormatBmp: return Detail::BmpInfo(bytes, length, info);
    case kFormatPcx: return Detail::PcxInfo(bytes, length, info);
    case kFormatTga: return Detail::TgaInfo(bytes, length, info);
    case kFormatIco: return Detail::IcoInfo(bytes, length, info);
    case kFormatPnm: return Detail::PnmInfo(bytes, length, info);
    case kFormatJp2:
    case kFormatJ2k: return Detail::Jp2Info(bytes, length, info);
    case kFormatCameraRaw: return Detail::RawInfo(bytes, length, info);
    default: return false;
    }
}

bool ReadRasterInfo(const std::filesystem::path& path, RasterFileInfo& info)
{
    std::vector<BYTE> bytes;
    // Needed here as well: when the read fails, the byte overload that resets info is not called.
    info = RasterFileInfo{};
    return ReadFileBytes(path, bytes) && ReadRasterInfo(bytes.data(), bytes.size(), info);
}

std::vector<Page> DecodeRaster(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    if (!bytes)
        return {};
    // A format needs a case here and in ReadRasterInfo; without one it ends in default as
    // undecodable.
    switch (DetectFormat(bytes, length)) {
    case kFormatJpeg: return Detail::DecodeJpeg(bytes, length, request);
    case kFormatPng: return Detail::DecodePng(bytes, length, request);
    case kFormatGif: return Detail::DecodeGif(bytes, length, request);
    case kFormatTiff: return Detail::DecodeTiff(bytes, length, request);
    case kFormatBmp: return Detail::DecodeBmp(bytes, length, request);
    case kFormatPcx: return Detail::DecodePcx(bytes, length, request);
    case kFormatTga: return Detail::DecodeTga(bytes, length, request);
    case kFormatIco: return Detail::DecodeIco(bytes, length, request);
    case kFormatPnm: return Detail::DecodePnm(bytes, length, request);
    case kFormatJp2:
    case kFormatJ2k: return Detail::DecodeJp2(bytes, length, request);
    case kFormatCameraRaw: return Detail::DecodeRaw(bytes, length, request);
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

bool EncodeRaster(const LtBitmapHandle& bitmap, int format, int quality, std::vector<BYTE>& out,
                  PngCompression compression, std::size_t metaDataRoom)
{
    // Cleared before the format is looked at, so an unsupported format leaves no old bytes behind.
    out.clear();
    if (format == kFormatJpeg)
        return EncodeJpeg(bitmap, quality, out);
    if (format == kFormatPng)
        return EncodePng(bitmap, out, compression);
    if (format == kFormatBmp)
        return EncodeBmp(bitmap, out);
    if (format == kFormatTiff)
        return EncodeTiff(bitmap, out, metaDataRoom);
    return false;
}

bool SaveRaster(const std::filesystem::path& path, const LtBitmapHandle& bitmap, int format, int quality)
{
    std::vector<BYTE> encoded;
    // Encoding comes first, so a failure here leaves an existing file at path untouched.
    if (!EncodeRaster(bitmap, format, quality, encoded))
        return false;
    // The view only borrows the bytes, so encoded must live until Replace returns.
    const std::string_view view(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    return AtomicFile::Replace(path, view) == 0;
}

namespace Detail {

// Pages count from 0: with pages {0, 2}, page 1 is skipped.
bool IsWanted(const DecodeRequest& request, int page)
{
    return request.pages.empty() ||
           std::find(request.pages.begin(), request.pages.end(), page) != request.pages.end();
}

bool IsCancelled(const DecodeRequest& request)
{
    // The callback is optional, and calling an empty std::function would throw.
    return request.cancelled && request.cancelled();
}

} // namespace Detail

} // namespace Imaging
