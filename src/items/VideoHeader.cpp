/*
 * Finds a video's picture size, duration and, where the format gives it, frame count.
 * ReadVideoHeader first parses the start of the file as AVI or as QuickTime boxes; in a file
 * larger than the read limit it then steps over the top-level boxes to a movie box further on. If
 * that fails, the media reader opens the file. A failed parse can leave some fields filled, so the
 * header is reset between attempts.
 */
#include "src/items/VideoHeader.h"

#include "platform/core/FileSystem.h"
#include "platform/core/RegularFile.h"
#include "platform/media/MediaReader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The movie header sits at the start or the end of a file; both ends are read, no more.
constexpr std::size_t kReadLimit = 4u << 20;
// Bounds the recursion in WalkBoxes, as the nesting depth comes from the file.
constexpr int kMaxDepth = 8;
// Bounds the seeks and reads spent on a file made up of many tiny boxes.
constexpr int kMaxTopLevelBoxes = 4096;
constexpr int kMaxDimension = 65535;

std::uint32_t Big32(const BYTE* p) { return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3]; }
std::uint64_t Big64(const BYTE* p) { return (std::uint64_t(Big32(p)) << 32) | Big32(p + 4); }
std::uint32_t Little32(const BYTE* p) { return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24); }

// Also refuses 32-bit sizes that turned negative when cast to int.
bool Fits(int width, int height) { return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension; }

struct MovieScan {
    VideoHeader& header;
    bool haveMovie = false;
};

void ReadMovieHeader(const BYTE* body, std::size_t length, MovieScan& scan)
{
    if (length < 4)
        return;
    // Version 1 stores its times and duration in 64 bits, which moves the timescale from offset 12
    // to 20 and lengthens the part needed from 20 to 32 bytes.
    const bool wide = body[0] == 1;
    if (length < (wide ? 32u : 20u))
        return;
    const std::uint32_t timescale = Big32(body + (wide ? 20 : 12));
    const std::uint64_t duration = wide ? Big64(body + 24) : Big32(body + 16);
    // A duration of 3000 at a timescale of 600 is 5 seconds. A zero timescale leaves the duration
    // unset, but the movie still counts as found.
    if (timescale != 0)
        scan.header.duration = double(duration) / timescale;
    scan.haveMovie = true;
}

// The track's display size is 16.16 fixed point at the end of its header; the first track
// with a size is the picture.
void ReadTrackHeader(const BYTE* body, std::size_t length, MovieScan& scan)
{
    if (length < 4 || scan.header.width != 0)
        return;
    // Version 1 widens three earlier fields by 4 bytes each, hence 12 bytes further on.
    const std::size_t sizeAt = body[0] == 1 ? 88 : 76;
    if (length < sizeAt + 8)
        return;
    // The upper 16 bits are the whole pixels: 0x07800000 gives 1920. A track without a picture has
    // size 0, fails Fits and leaves the place to a later track.
    const int width = static_cast<int>(Big32(body + sizeAt) >> 16);
    const int height = static_cast<int>(Big32(body + sizeAt + 4) >> 16);
    if (Fits(width, height)) {
        scan.header.width = width;
        scan.header.height = height;
    }
}

void WalkBoxes(const BYTE* data, std::size_t length, int depth, MovieScan& scan)
{
    std::size_t pos = 0;
    while (depth < kMaxDepth && pos + 8 <= length) {
        std::uint64_t size = Big32(data + pos);
        std::size_t headerSize = 8;
        // Size 1 means that a 64-bit size follows the type; size 0 means that the box runs to the
        // end of the data.
        if (size == 1) {
            if (pos + 16 > length)
                return;
            size = Big64(data + pos + 8);
            headerSize = 16;
        } else if (size == 0) {
            size = length - pos;
        }
        // A size below the header's would make bodyLength wrap around, and one past the end would
        // read outside the buffer. A box cut off by the read limit also ends the walk here.
        if (size < headerSize || size > length - pos)
            return;
        const BYTE* type = data + pos + 4;
        const BYTE* body = data + pos + headerSize;
        const std::size_t bodyLength = static_cast<std::size_t>(size) - headerSize;
        if (std::memcmp(type, "moov", 4) == 0 || std::memcmp(type, "trak", 4) == 0)
            WalkBoxes(body, bodyLength, depth + 1, scan);
        else if (std::memcmp(type, "mvhd", 4) == 0)
            ReadMovieHeader(body, bodyLength, scan);
        else if (std::memcmp(type, "tkhd", 4) == 0)
            ReadTrackHeader(body, bodyLength, scan);
        pos += static_cast<std::size_t>(size);
    }
}

BOOL ParseQuickTime(const BYTE* data, std::size_t length, VideoHeader& header)
{
    MovieScan scan{header};
    WalkBoxes(data, length, 0, scan);
    // The movie header alone decides success, so a movie with no sized track succeeds without a
    // width or height.
    return scan.haveMovie ? TRUE : FALSE;
}

// The main AVI header: microseconds a frame, total frames, then the size at offsets 32 and 36.
BOOL ParseAvi(const BYTE* data, std::size_t length, VideoHeader& header)
{
    // The chunk is searched for byte by byte from behind the 12-byte file header, not by walking
    // the lists. The 8 bytes are its name and length, and the 40 reach the end of the height at
    // offset 36.
    for (std::size_t pos = 12; pos + 8 + 40 <= length; ++pos) {
        if (std::memcmp(data + pos, "avih", 4) != 0)
            continue;
        const BYTE* body = data + pos + 8;
        const std::uint32_t microseconds = Little32(body);
        const std::uint32_t frames = Little32(body + 16);
        const int width = static_cast<int>(Little32(body + 32));
        const int height = static_cast<int>(Little32(body + 36));
        if (!Fits(width, height))
            return FALSE;
        header.width = width;
        header.height = height;
        // A count too large for int is stored as 0, while the duration still uses the full value:
        // 40000 microseconds and 250 frames give 10 seconds.
        header.frameCount = frames > 0x7FFFFFFFu ? 0 : static_cast<int>(frames);
        header.duration = double(microseconds) * frames / 1e6;
        return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL ParseVideoHeader(const BYTE* data, std::size_t length, VideoHeader& header)
{
    header = VideoHeader{};
    // Twelve bytes cover both signatures compared below.
    if (!data || length < 12)
        return FALSE;
    if (std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "AVI ", 4) == 0)
        return ParseAvi(data, length, header);
    return ParseQuickTime(data, length, header);
}

namespace {

BOOL ReadContainerHeader(const CString& path, VideoHeader& header)
{
    header = VideoHeader{};
    std::unique_ptr<FILE, int (*)(FILE*)> file(RegularFile::OpenStream(FileSystem::NativePath(path), "rb"), std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return FALSE;
    const long size = std::ftell(file.get());
    // An empty file, or one whose size ftell cannot give, is left to the media reader.
    if (size <= 0)
        return FALSE;
    std::vector<BYTE> bytes(std::min<std::size_t>(static_cast<std::size_t>(size), kReadLimit));
    std::rewind(file.get());
    std::size_t length = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (ParseVideoHeader(bytes.data(), length, header))
        return TRUE;
    // The whole file has been parsed by now, so there is nothing further to look for.
    if (static_cast<std::size_t>(size) <= kReadLimit)
        return FALSE;
    // A movie header written after the media data: walk the top-level boxes to it.
    std::vector<BYTE> box(16);
    long pos = 0;
    for (int boxes = 0; boxes < kMaxTopLevelBoxes && pos + 8 <= size; ++boxes) {
        // Eight bytes are enough for size and type, as a small last box may end before 16.
        if (std::fseek(file.get(), pos, SEEK_SET) != 0 || std::fread(box.data(), 1, 16, file.get()) < 8)
            return FALSE;
        std::uint64_t boxSize = Big32(box.data());
        if (boxSize == 1)
            boxSize = Big64(box.data() + 8);
        else if (boxSize == 0)
            boxSize = static_cast<std::uint64_t>(size - pos);
        // A size below 8 could keep the walk from moving forward, and one past the end of the file
        // leads nowhere.
        if (boxSize < 8 || boxSize > static_cast<std::uint64_t>(size - pos))
            return FALSE;
        if (std::memcmp(box.data() + 4, "moov", 4) == 0) {
            if (boxSize > kReadLimit)
                return FALSE;
            bytes.resize(static_cast<std::size_t>(boxSize));
            // Goes back to the start of the box, since the parser expects its size and type in
            // front of the contents.
            if (std::fseek(file.get(), pos, SEEK_SET) != 0)
                return FALSE;
            length = std::fread(bytes.data(), 1, bytes.size(), file.get());
            return ParseVideoHeader(bytes.data(), length, header);
        }
        // Moves on by seeking, so the media data is not read.
        pos += static_cast<long>(boxSize);
    }
    return FALSE;
}

// The other containers (ASF, MPEG, Matroska...) are opened by the media reader, which reads
// their stream headers.
BOOL ReadStreamHeader(const CString& path, VideoHeader& header)
{
    Media::ReadOptions options;
    options.audio = false;
    Media::MediaReader reader;
    if (!reader.Open(path.ToUtf8(), options) || !reader.HasVideo())
        return FALSE;
    const Media::StreamInfo info = reader.GetStreamInfo();
    if (info.width <= 0 || info.height <= 0)
        return FALSE;
    header.width = info.width;
    header.height = info.height;
    header.duration = info.videoSeconds;
    header.frameCount = static_cast<int>(std::min<long long>(info.frameCount, INT_MAX));
    return TRUE;
}

} // namespace

BOOL ReadVideoHeader(const CString& path, VideoHeader& header)
{
    if (ReadContainerHeader(path, header))
        return TRUE;
    // The first attempt may have found a track size but no movie header; that must not mix with
    // the media reader's figures.
    header = VideoHeader{};
    return ReadStreamHeader(path, header);
}
