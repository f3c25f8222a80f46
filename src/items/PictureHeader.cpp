/*
 * Finds a picture's format, size and colour depth from its first bytes without decoding it.
 * ReadPictureHeader loads the start of the file, ParsePictureHeader picks a parser by signature,
 * and that parser checks the data before it fills the header. A failed parse therefore leaves the
 * caller's header unchanged. Only the JPEG parser sets the resolution; the others leave those
 * fields as they were.
 */
#include "src/items/PictureHeader.h"

#include "platform/core/FileSystem.h"
#include "platform/core/RegularFile.h"
#include "src/items/AlbumItemKinds.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// One megabyte bounds both the read and the JPEG marker walk; a JPEG whose frame header lies
// beyond it is not recognised.
constexpr std::size_t kHeaderLimit = 1u << 20;

// Building values byte by byte works at any alignment and on any host byte order: the bytes 01 02
// give 258 here and 513 in Little16.
unsigned Big16(const BYTE* p) { return (unsigned(p[0]) << 8) | p[1]; }
unsigned Big32(const BYTE* p) { return (Big16(p) << 16) | Big16(p + 2); }
unsigned Little16(const BYTE* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }
unsigned Little32(const BYTE* p) { return Little16(p) | (Little16(p + 2) << 16); }

bool ValidSize(long width, long height) { return width > 0 && height > 0 && width <= 65535 * 4 && height <= 65535 * 4; }

BOOL ParsePng(const BYTE* data, std::size_t length, PictureHeader& header)
{
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: length 4, type 4, data 13 and
    // checksum 4.
    if (length < 33 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return FALSE;
    const long width = static_cast<long>(Big32(data + 16));
    const long height = static_cast<long>(Big32(data + 20));
    if (!ValidSize(width, height))
        return FALSE;
    // Indexed by colour type: 8-bit RGB (type 2) gives 3 * 8 = 24 bits, and a palette picture
    // (type 3) has one index per pixel. The undefined types 1 and 5 give 0.
    static constexpr int channels[7] = {1, 0, 3, 1, 2, 0, 4};
    const int colourType = data[25];
    const int perChannel = data[24];
    header.fileInfoCode = FileInfoCode::Png;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.bitsPerPixel = colourType <= 6 ? channels[colourType] * perChannel : 0;
    header.frameCount = 1;
    return TRUE;
}

BOOL ParseGif(const BYTE* data, std::size_t length, PictureHeader& header)
{
    if (length < 13)
        return FALSE;
    const long width = Little16(data + 6), height = Little16(data + 8);
    if (!ValidSize(width, height))
        return FALSE;
    header.fileInfoCode = FileInfoCode::Gif;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    // Fixed at 8, whatever size of colour table the file declares.
    header.bitsPerPixel = 8;
    header.frameCount = 1;
    return TRUE;
}

BOOL ParseBmp(const BYTE* data, std::size_t length, PictureHeader& header)
{
    if (length < 30)
        return FALSE;
    const long width = static_cast<LONG>(Little32(data + 18));
    long height = static_cast<LONG>(Little32(data + 22));
    // A negative height marks a BMP whose rows are stored from the top down; the size is its
    // absolute value.
    if (height < 0)
        height = -height;
    if (!ValidSize(width, height))
        return FALSE;
    header.fileInfoCode = FileInfoCode::Bmp;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.bitsPerPixel = static_cast<int>(Little16(data + 28));
    header.frameCount = 1;
    return TRUE;
}

// Walks the markers to the first start-of-frame; JFIF densities give the resolution.
BOOL ParseJpeg(const BYTE* data, std::size_t length, PictureHeader& header)
{
    std::size_t pos = 2;
    int xDpi = 96, yDpi = 96;
    while (pos + 4 <= length) {
        if (data[pos] != 0xFF)
            return FALSE;
        const BYTE marker = data[pos + 1];
        // Extra FF bytes may pad the space before a marker, so step one byte and look again.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        // These markers stand alone; reading a length after them would misplace the walk.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            pos += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's: a segment of 16 at position 2
        // puts the next marker at 20.
        const std::size_t segment = Big16(data + pos + 2);
        if (segment < 2 || pos + 2 + segment > length)
            return FALSE;
        const BYTE* body = data + pos + 4;
        // Unit 1 means dots per inch; with other units the default of 96 stays.
        if (marker == 0xE0 && segment >= 16 && std::memcmp(body, "JFIF", 5) == 0 && body[7] == 1) {
            xDpi = static_cast<int>(Big16(body + 8));
            yDpi = static_cast<int>(Big16(body + 10));
        }
        // C4, C8 and CC lie in the same range but do not start a frame.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Two length bytes and six body bytes are the least that makes body[5], the component
            // count, readable.
            if (segment < 8)
                return FALSE;
            const long height = Big16(body + 1), width = Big16(body + 3);
            if (!ValidSize(width, height))
                return FALSE;
            header.fileInfoCode = marker == 0xC2 ? FileInfoCode::JpegProgressive
                                  : marker == 0xC3 ? FileInfoCode::JpegLossless
                                                   : FileInfoCode::Jpeg;
            header.width = static_cast<int>(width);
            header.height = static_cast<int>(height);
            // Sample precision times components: 8 * 3 = 24 for a usual colour photo.
            header.bitsPerPixel = body[0] * body[5];
            header.xResolution = xDpi > 0 ? xDpi : 96;
            header.yResolution = yDpi > 0 ? yDpi : 96;
            header.frameCount = 1;
            return TRUE;
        }
        pos += 2 + segment;
    }
    return FALSE;
}

} // namespace

BOOL ParsePictureHeader(const BYTE* data, std::size_t length, PictureHeader& header)
{
    // Four bytes are enough for the short signature tests below; the PNG test checks for its eight
    // itself.
    if (!data || length < 4)
        return FALSE;
    length = std::min(length, kHeaderLimit);
    if (data[0] == 0xFF && data[1] == 0xD8)
        return ParseJpeg(data, length, header);
    if (length >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        return ParsePng(data, length, header);
    if (std::memcmp(data, "GIF8", 4) == 0)
        return ParseGif(data, length, header);
    if (data[0] == 'B' && data[1] == 'M')
        return ParseBmp(data, length, header);
    return FALSE;
}

BOOL ReadPictureHeader(const CString& path, PictureHeader& header)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(RegularFile::OpenStream(FileSystem::NativePath(path), "rb"), std::fclose);
    if (!file)
        return FALSE;
    std::vector<BYTE> bytes(kHeaderLimit);
    // A file shorter than the buffer is normal; only the bytes actually read are passed on.
    const std::size_t length = std::fread(bytes.data(), 1, bytes.size(), file.get());
    return ParsePictureHeader(bytes.data(), length, header);
}
